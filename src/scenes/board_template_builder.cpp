#include "scenes/board_template_builder.h"

#include <algorithm>

#include "board/board_manager.h"
#include "board/card_grid_fit.h"
#include "board/photo_frame_container.h"
#include "effects/card_feedback.h"
#include "layout/auto_rotate_dynamic_grid_layout_group.h"
#include "layout/dynamic_grid_layout_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/particles/particle_system.h"
#include "platform/text/format.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_building.h"

namespace tw {

namespace {

// Columns and rows that fill a grid of `count` cards `across` wide, filled from `normal` in the
// normal orientations and from `reverse` in the reverse ones.
DynamicGridLayoutGroupSettings GridOf(int across, int count, StartSettings normal,
                                      StartSettings reverse) {
  DynamicGridLayoutGroupSettings settings;
  settings.nCol = across;
  settings.nRow = (count + across - 1) / across;
  settings.normalTypeStart = normal;
  settings.reverseTypeStart = reverse;
  return settings;
}

void FitTurningGrid(SceneObject& group, GridLayoutGroup& grid, const BoardDescription& d) {
  const int count = int(d.cards.size());
  const int spacing = int(d.cardSpacing);
  grid.SetPadding({spacing / 2, spacing / 2, spacing / 2, spacing / 2});
  grid.SetSpacing({d.cardSpacing, d.cardSpacing});
  grid.SetConstraint(GridConstraint::Flexible);
  DynamicGridLayoutController& fit = group.AddComponent<DynamicGridLayoutController>();
  // The cards stay where they are on the device as it turns, each picture turned upright: the
  // upright board fills rows from the upper left, and every other orientation fills from the
  // corner the upper left has turned to, along the axis the rows have turned to. With as many
  // rows in landscape as columns in portrait, neighbours stay neighbours.
  constexpr Axis kRows = Axis::Horizontal, kColumns = Axis::Vertical;
  const DynamicGridLayoutGroupSettings portrait =
      GridOf(d.columns, count, {kRows, GridCorner::UpperLeft}, {kRows, GridCorner::LowerRight});
  fit.nCol = portrait.nCol;
  fit.nRow = portrait.nRow;
  AutoRotateDynamicGridLayoutGroup& turn = group.AddComponent<AutoRotateDynamicGridLayoutGroup>();
  turn.portraitDynamicGridLayoutGroupSettings = portrait;
  // Landscape left: the device's top to the left; landscape right: to the right.
  turn.landscapeDynamicGridLayoutGroupSettings =
      GridOf(d.landscapeColumns, count, {kColumns, GridCorner::LowerLeft},
             {kColumns, GridCorner::UpperRight});
  turn.considerReverse = true;
  turn.setColRow = true;
}

}  // namespace

BuiltBoard BuildBoard(SceneObject& object, const BoardDescription& d) {
  BuiltBoard built;
  if (d.sounds.music) {
    AudioSource& music = object.AddComponent<AudioSource>();
    music.clip = d.sounds.music;
    music.loop = true;
  }
  BoardManager& board = object.AddComponent<BoardManager>();
  built.board = &board;

  SceneObject& label =
      Anchor(object.AddChild("Instructions"), {0, 1}, {1, 1}, {0, -d.instructionsHeight}, {0, 0});
  built.instructions = &Label(label, "", d.instructionsFontSize, d.instructionsColor,
                              FontStyle::Normal, TextAnchor::MiddleCenter);
  // One line that shrinks to the board's width: broken, the congratulation ran onto the cards.
  built.instructions->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  built.instructions->SetResizeTextForBestFit(true);
  built.instructions->SetResizeTextSizes(std::max(1, d.instructionsFontSize / 2),
                                         d.instructionsFontSize);
  SceneObject& group =
      Anchor(object.AddChild("Cards"), {0, 0}, {1, 1}, {0, 0}, {0, -d.instructionsHeight});
  built.cardGroup = &group;
  GridLayoutGroup& grid = group.AddComponent<GridLayoutGroup>();
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  const bool turning = d.landscapeColumns > 0 && d.columns > 0 && !d.cards.empty();
  if (d.cellSize.x > 0 && d.cellSize.y > 0) {
    grid.SetCellSize(d.cellSize);
  } else if (turning) {
    FitTurningGrid(group, grid, d);
  } else {
    CardGridFit& fit = group.AddComponent<CardGridFit>();
    fit.grid = &grid;
    fit.columns = d.columns;
    fit.cells = int(d.cards.size());
    fit.aspect = d.cardAspect;
    fit.spacing = d.cardSpacing;
  }

  for (size_t i = 0; i < d.cards.size(); ++i) {
    const CardFace& face = d.cards[i];
    SceneObject& cardObject = group.AddChild(Format("Card{0:D2}", int(i)));
    Image& image = Picture(cardObject, d.back);
    if (turning) image.SetPreserveAspect(d.cardAspect);
    Button& button = cardObject.AddComponent<Button>();
    button.selectedColor =
        button.normalColor;  // the focus ring marks it; the face keeps its colours
    PhotoFrameContainer& card = cardObject.AddComponent<PhotoFrameContainer>();
    card.SetNameID(face.name);
    card.SetHideOnMatched(d.hideOnMatched);
    card.photo = &image;
    card.closedImage = d.back;
    card.normalImage = face.normal;
    card.matchedImage = face.matched;
    button.onClick.AddPersistentListener(
        TW_BIND(&card, MatchElementContainer::SubscribeForMatching));
    board.matchElementContainers.emplace_back(&card);
    built.cards.push_back(&card);
    if (d.cardFeedback) {
      CardFeedback& feedback = AttachCardFeedback(cardObject);
      feedback.flipSeconds = d.cardFlipSeconds;
      feedback.glideSeconds = d.cardGlideSeconds;
      feedback.mismatchFrame = d.missedFrame;
    }
  }

  board.matchingItemsNeeded = d.groupSize;
  board.SetBoardName(d.boardName);
  board.SetTrialDurationLimit(d.trialLimit);
  board.SetShufflingPeriod(d.shufflePeriod);
  board.delaySoundEffect = d.delaySoundEffect;
  board.delayCheckCompletion = d.delayCheckCompletion;
  board.delayClosingCandidates = d.delayClosingCandidates;
  board.shufflingMessageSeconds = d.shufflingMessageSeconds;
  board.containerGroup = &group;
  board.txtInstructions = built.instructions;
  board.addCandidateSound = d.sounds.addCandidate;
  board.matchingSound = d.sounds.matching;
  board.nonMatchingSound = d.sounds.nonMatching;
  board.shuffleSound = d.sounds.shuffle;
  board.closeAllSound = d.sounds.closeAll;
  board.addCandidateEffect = d.cues.addCandidate;
  board.matchingEffect = d.cues.matching;
  board.nonMatchingEffect = d.cues.nonMatching;
  board.shuffleEffect = d.cues.shuffle;
  board.closeAllEffect = d.cues.closeAll;
  return built;
}

// The list comes out in groups, not shuffled. With faces A, B, C, groups of 2 and a count of 8 it
// is A A B B C C A A: at i = 6, 6 / 2 = 3 and 3 % 3 is face 0 again. A count that is no multiple
// of groupSize ends in a part group; no faces, or a groupSize below 1, give an empty list.
std::vector<CardFace> DealFaces(const std::vector<CardFace>& faces, int count, int groupSize) {
  std::vector<CardFace> cards;
  if (faces.empty() || groupSize < 1) return cards;
  for (int i = 0; i < count; ++i) cards.push_back(faces[size_t(i / groupSize) % faces.size()]);
  return cards;
}

BoardCues MakeBoardCues(Runtime& rt) {
  BoardCues cues;
  cues.addCandidate = &ParticleCue(rt, "TapCue", 8, 0.35f, 160, {1, 0.95f, 0.8f, 1}, 10);
  cues.matching = &ParticleCue(rt, "MatchCue", 18, 0.7f, 230, {1, 0.82f, 0.25f, 1}, 14, 0, "star");
  // None for a miss: its cards' frames are marked instead, and lights over its faces would
  // change their colours while the player tries to remember them.
  cues.shuffle = &ParticleCue(rt, "ShuffleCue", 36, 0.8f, 420, {0.55f, 0.8f, 1, 1}, 16);
  cues.closeAll = &ParticleCue(rt, "CloseAllCue", 28, 0.7f, 340, {0.75f, 0.5f, 1, 1}, 14);
  return cues;
}

}  // namespace tw
