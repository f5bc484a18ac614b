#include "scenes/board_demo_scene.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/board_sounds.h"
#include "board/card_sprites.h"
#include "board/photo_frame_container.h"
#include "effects/card_feedback.h"
#include "platform/audio/audio_source.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/particles/particle_system.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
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
  if (!txtStatus) return;
  const float trial = std::max(0.0f, board->GetTrialTimer());
  const float shuffle = std::max(0.0f, board->GetShullfeTimer());
  const long trialTenths = std::lround(trial * 10);
  const long shuffleSeconds = std::lround(shuffle);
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

// ---- the grid fit ----

void BoardDemoGridFit::Fields(FieldVisitor& v) {
  v.Field("grid", grid);
  v.Field("columns", columns);
  v.Field("cells", cells);
  v.Field("aspect", aspect);
  v.Field("spacing", spacing);
}

void BoardDemoGridFit::Apply() {
  const Rect box = Object().Rect().LocalRect();
  if (!grid || box.width <= 0 || box.height <= 0 || columns < 1 || cells < 1) return;
  const bool upright = box.height >= box.width;
  const int across = upright ? columns : (cells + columns - 1) / columns;
  const int down = (cells + across - 1) / across;
  const float byWidth = (box.width - float(across - 1) * spacing) / float(across);
  const float byHeight = (box.height - float(down - 1) * spacing) / float(down) * aspect;
  const float width = std::floor(std::max(1.0f, std::min(byWidth, byHeight)));
  grid->SetConstraint(upright ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount);
  grid->SetConstraintCount(columns);
  grid->SetSpacing({spacing, spacing});
  grid->SetCellSize({width, std::floor(width / aspect)});
}

// ---- the scene ----

namespace {

constexpr Color kBackground{0.10f, 0.15f, 0.22f, 1};
constexpr Color kButton{0.20f, 0.33f, 0.55f, 1};
constexpr Color kToggleOn{1.0f, 0.82f, 0.25f, 1};
constexpr Color kLabel{0.96f, 0.93f, 0.85f, 1};

// A centred label filling `parent`. It takes presses, as a text does unless told otherwise: a press
// on a command's label reaches the command's button all the same.
Text& AddLabel(SceneObject& parent, std::string name, const std::string& text, int fontSize,
               FontStyle style = FontStyle::Normal) {
  Text& label = Label(Filling(parent, std::move(name)), text, fontSize, kLabel, style,
                      TextAnchor::MiddleCenter);
  label.SetRaycastTarget(true);
  return label;
}

// A labelled button spanning [from, to] of the bar's width.
template <class T>
Button& AddButton(SceneObject& bar, std::string name, std::string text, float from, float to,
                  T* target, std::string method, void (T::*fn)()) {
  SceneObject& object = Anchor(bar.AddChild(std::move(name)), {from, 0}, {to, 1}, {4, 0}, {-4, 0});
  Picture(object, nullptr, kButton);
  Button& button = object.AddComponent<Button>();
  button.onClick.AddPersistentListener(Bind(target, std::move(method), fn));
  AddLabel(object, "Label", text, 28, FontStyle::Bold);
  return button;
}

}  // namespace

void BuildBoardDemoScene(Runtime& rt) {
  const CardSprites art = MakeCardSprites(Application::Get(rt).DataPath());
  const BoardSounds sounds = MakeBoardSounds();

  SceneObject& root = rt.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Picture(Filling(root, "Background"), nullptr, kBackground);

  SceneObject& header = Anchor(root.AddChild("Header"), {0, 1}, {1, 1}, {16, -200}, {-16, -16});
  Text& title = AddLabel(header, "Title", "Tarnwell Match · board demo", 36, FontStyle::Bold);
  Anchor(title.Object(), {0, 1}, {1, 1}, {0, -56}, {0, 0});
  Text& instructions = AddLabel(header, "Instructions", "", 34);
  Anchor(instructions.Object(), {0, 0}, {1, 1}, {0, 48}, {0, -64});
  Text& status = AddLabel(header, "Status", "", 22);
  Anchor(status.Object(), {0, 0}, {1, 0}, {0, 0}, {0, 44});

  // The board, as a board template builds it.
  SceneObject& boardObject = Anchor(root.AddChild("Board"), {0, 0}, {1, 1}, {16, 150}, {-16, -212});
  AudioSource& music = boardObject.AddComponent<AudioSource>();
  music.clip = sounds.music;
  music.loop = true;
  BoardManager& board = boardObject.AddComponent<BoardManager>();
  SceneObject& cards = Filling(boardObject, "Cards");
  GridLayoutGroup& grid = cards.AddComponent<GridLayoutGroup>();
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  BoardDemoGridFit& fit = cards.AddComponent<BoardDemoGridFit>();
  fit.grid = &grid;
  fit.columns = 4;
  fit.cells = 20;
  fit.aspect = 0.8f;  // the card art is 200 x 250
  fit.spacing = 12;

  for (int i = 0; i < 20; ++i) {
    const CardFace& face = art.faces[size_t(i / 2)];
    SceneObject& object = cards.AddChild(Format("Card{0:D2}", i));
    Image& image = Picture(object, art.back);
    Button& button = object.AddComponent<Button>();
    PhotoFrameContainer& card = object.AddComponent<PhotoFrameContainer>();
    card.SetNameID(face.name);
    card.photo = &image;
    card.closedImage = art.back;
    card.normalImage = face.normal;
    card.matchedImage = face.matched;
    auto* tapped = static_cast<MatchElementContainer*>(&card);
    button.onClick.AddPersistentListener(
        Bind(tapped, "SubscribeForMatching", &MatchElementContainer::SubscribeForMatching));
    board.matchElementContainers.emplace_back(&card);
    AttachCardFeedback(object);
  }

  board.SetBoardName("Demo");
  board.SetTrialDurationLimit(5);
  board.SetShufflingPeriod(30);
  board.matchingItemsNeeded = 2;
  board.containerGroup = &cards;
  board.txtInstructions = &instructions;
  board.addCandidateSound = sounds.addCandidate;
  board.matchingSound = sounds.matching;
  board.nonMatchingSound = sounds.nonMatching;
  board.shuffleSound = sounds.shuffle;
  board.closeAllSound = sounds.closeAll;
  board.addCandidateEffect = &ParticleCue(rt, "TapCue", 8, 0.35f, 160, {1, 0.95f, 0.8f, 1}, 10);
  board.matchingEffect = &ParticleCue(rt, "MatchCue", 18, 0.7f, 230, {1, 0.82f, 0.25f, 1}, 14);
  board.nonMatchingEffect =
      &ParticleCue(rt, "NoMatchCue", 10, 0.45f, 120, {0.9f, 0.4f, 0.4f, 1}, 10, 300);
  board.shuffleEffect = &ParticleCue(rt, "ShuffleCue", 36, 0.8f, 420, {0.55f, 0.8f, 1, 1}, 16);
  board.closeAllEffect = &ParticleCue(rt, "CloseAllCue", 28, 0.7f, 340, {0.75f, 0.5f, 1, 1}, 14);

  // The player's commands.
  SceneObject& bar = Anchor(root.AddChild("Commands"), {0, 0}, {1, 0}, {16, 24}, {-16, 124});
  AddButton(bar, "btnShuffle", "Shuffle", 0, 0.27f, &board, "Shuffle", &BoardManager::Shuffle);
  AddButton(bar, "btnCloseAll", "Close all", 0.27f, 0.54f, &board, "CloseAll",
            &BoardManager::CloseAll);
  SceneObject& musicObject =
      Anchor(bar.AddChild("tglMusic"), {0.54f, 0}, {0.78f, 1}, {4, 0}, {-4, 0});
  Picture(musicObject, nullptr, kButton);
  Toggle& toggle = musicObject.AddComponent<Toggle>();
  SceneObject& check =
      Anchor(musicObject.AddChild("Checkmark"), {0, 0.5f}, {0, 0.5f}, {14, -14}, {42, 14});
  Image& checkImage = Picture(check, nullptr, kToggleOn);
  checkImage.SetRaycastTarget(false);
  toggle.graphic = &checkImage;
  toggle.onValueChanged.AddPersistentListener(
      ValueEvent<bool>::BindDynamic(&board, "SetMusic", &BoardManager::SetMusic));
  Text& musicLabel = AddLabel(musicObject, "Label", "Music", 28, FontStyle::Bold);
  Anchor(musicLabel.Object(), {0, 0}, {1, 1}, {48, 0}, {0, 0});

  BoardDemoDirector& director = root.AddChild("Director").AddComponent<BoardDemoDirector>();
  director.board = &board;
  director.txtStatus = &status;
  AddButton(bar, "btnAgain", "New board", 0.78f, 1, &director, "Restart",
            &BoardDemoDirector::Restart);
}

}  // namespace tw
