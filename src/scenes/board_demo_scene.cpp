/*
 * Builds a small scene around a single board and keeps its status line current. The build function
 * lays out a header, the board and a command bar under one canvas, then binds the bar's controls
 * to the board and to a director component. Each frame the director polls the board's timers and
 * move count, closes all cards when the trial timer reads 0, and rewrites the status text if what
 * it shows has changed. Creation order matters: the controls bind to the address of the board or
 * director, so each must exist before its button.
 */
#include "scenes/board_demo_scene.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/board_sounds.h"
#include "board/card_sprites.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/text/format.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/board_template_builder.h"
#include "scenes/scene_building.h"

namespace tw {

// ---- the stand-in controller ----

void BoardDemoDirector::Fields(FieldVisitor& v) {
  v.Field("board", board);
  v.Field("txtStatus", txtStatus);
  v.Field("statusFormatString", statusFormatString);
}

void BoardDemoDirector::OnStart() {
  if (board) board->SetMusic(true);
}

void BoardDemoDirector::OnFrame() {
  if (!board) return;
  // As the game controller does: an attempt that has run out is closed.
  if (board->GetTrialTimer() == 0) board->CloseAll();
  // Checked only after the close-all, which must still run when no status text is set.
  if (!txtStatus) return;
  // A timer below zero is shown as 0.
  const float trial = std::max(0.0f, board->GetTrialTimer());
  const float shuffle = std::max(0.0f, board->GetShullfeTimer());
  // Compared at the precision the line shows, tenths here and whole seconds for the shuffle: 4.98
  // and 4.96 both give 50, so the text stays, while 4.94 gives 49 and rewrites it.
  const long trialTenths = std::lround(trial * 10);
  const long shuffleSeconds = std::lround(shuffle);
  // The shown values start at -1, which the clamped timers never reach, so the first frame always
  // writes the line.
  if (board->NumMoves() == shownMoves_ && trialTenths == shownTrialTenths_ &&
      shuffleSeconds == shownShuffleSeconds_)
    return;
  shownMoves_ = board->NumMoves();
  shownTrialTenths_ = trialTenths;
  shownShuffleSeconds_ = shuffleSeconds;
  txtStatus->SetText(Format(statusFormatString, shownMoves_, trial, shuffle));
}

void BoardDemoDirector::Restart() {
  GetRuntime().OpenScene(kBoardDemoSceneName);
}

// ---- the scene ----

void BuildBoardDemoScene(Runtime& rt) {
  using namespace palette;
  const CardSprites art = MakeCardSprites(Application::Get(rt).DataPath());

  SceneObject& root = rt.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Picture(Filling(root, "Background"), nullptr, kBackground);

  SceneObject& header = Anchor(root.AddChild("Header"), {0, 1}, {1, 1}, {16, -140}, {-16, -16});
  Text& title = Label(Filling(header, "Title"), "Tarnwell Match · board demo", 36, kInk,
                      FontStyle::Bold, TextAnchor::MiddleCenter);
  // Replaces the full stretch from Filling: the title takes the header's top 56 units and the
  // status its bottom 44, out of 124.
  Anchor(title.Object(), {0, 1}, {1, 1}, {0, -56}, {0, 0});
  Text& status = Caption(Filling(header, "Status"), "", 22, TextAnchor::MiddleCenter, kInk);
  Anchor(status.Object(), {0, 0}, {1, 0}, {0, 0}, {0, 44});

  // The board, as a board template builds it, with its instructions along its top.
  SceneObject& boardObject = Anchor(root.AddChild("Board"), {0, 0}, {1, 1}, {16, 150}, {-16, -152});
  BoardDescription d;
  d.columns = 4;
  // 20 cards in 4 columns make 5 full rows of 10 pairs; another count should divide by both 4 and
  // 2.
  d.cards = DealFaces(art.faces, 20, 2);
  d.back = art.back;
  d.boardName = "Demo";
  d.trialLimit = 5;
  d.shufflePeriod = 30;
  d.sounds = MakeBoardSounds();
  d.cues = MakeBoardCues(rt);
  d.instructionsHeight = 60;
  d.instructionsFontSize = 34;
  d.cardFeedback = true;
  d.missedFrame = art.missedFrame;
  // Reads the description's flip time, so a different cardFlipSeconds has to be set above this
  // line; the same goes for cardGlideSeconds below.
  d.delayClosingCandidates = d.cardFlipSeconds + kMissHoldSeconds;
  d.shufflingMessageSeconds = d.cardGlideSeconds;
  BoardManager& board = *BuildBoard(boardObject, d).board;

  // The player's commands.
  SceneObject& bar = Anchor(root.AddChild("Commands"), {0, 0}, {1, 0}, {16, 24}, {-16, 124});
  // Takes a share of the bar's width, inset by 4 units on each side, which leaves 8 between
  // neighbours.
  auto span = [&](std::string name, float from, float to) -> SceneObject& {
    return Anchor(bar.AddChild(std::move(name)), {from, 0}, {to, 1}, {4, 0}, {-4, 0});
  };
  LabelledButton(span("btnShuffle", 0, 0.23f), "Shuffle", 24,
                 TW_BIND(&board, BoardManager::Shuffle));
  LabelledButton(span("btnCloseAll", 0.23f, 0.48f), "Close all", 24,
                 TW_BIND(&board, BoardManager::CloseAll));
  SceneObject& musicObject = span("tglMusic", 0.48f, 0.72f);
  Picture(musicObject, nullptr, kButton);
  Toggle& toggle = musicObject.AddComponent<Toggle>();
  SceneObject& check =
      Anchor(musicObject.AddChild("Checkmark"), {0, 0.5f}, {0, 0.5f}, {14, -14}, {42, 14});
  Image& checkImage = Picture(check, nullptr, kGold);
  checkImage.SetRaycastTarget(false);
  toggle.graphic = &checkImage;
  toggle.onValueChanged.AddPersistentListener(TW_BIND_VALUE(bool, &board, BoardManager::SetMusic));
  Text& musicLabel = Label(Filling(musicObject, "Label"), "Music", 24, kInk, FontStyle::Bold,
                           TextAnchor::MiddleCenter);
  musicLabel.SetRaycastTarget(true);
  // The mark ends at 42 units from the left, so starting the label at 48 keeps them apart.
  Anchor(musicLabel.Object(), {0, 0}, {1, 1}, {48, 0}, {0, 0});

  BoardDemoDirector& director = root.AddChild("Director").AddComponent<BoardDemoDirector>();
  director.board = &board;
  director.txtStatus = &status;
  LabelledButton(span("btnAgain", 0.72f, 1), "New board", 24,
                 TW_BIND(&director, BoardDemoDirector::Restart));
}

}  // namespace tw
