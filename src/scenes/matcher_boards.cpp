// The three board templates of the play scene: 5 x 4 cards in pairs, 6 x 5 in pairs and 6 x 5 in
// threes, on one board description each.

#include "board/board_sounds.h"
#include "board/card_sprites.h"
#include "game/matcher_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "scenes/board_template_builder.h"
#include "scenes/matcher_parts.h"
#include "scenes/matcher_scene.h"

namespace tw::matcher {

using namespace palette;

namespace {

BoardManager& BoardTemplate(Runtime& rt, std::string name, int columns, int landscapeColumns,
                            int cards, int groupSize, const CardSprites& art,
                            const BoardSounds& sounds, const BoardCues& cues, bool cardFeedback) {
  SceneObject& object = rt.CreateTemplate(std::move(name));
  object.Rect().Stretch();  // the copy fills the board area
  BoardDescription d;
  d.columns = columns;
  d.landscapeColumns = landscapeColumns;
  d.groupSize = groupSize;
  d.cards = DealFaces(art.faces, cards, groupSize);
  d.back = art.back;
  d.sounds = sounds;
  d.cues = cues;
  d.instructionsHeight = 52;
  d.instructionsFontSize = 30;
  d.cardSpacing = 10;
  d.cardFeedback = cardFeedback;
  d.cardFlipSeconds = 0.15f;
  d.missedFrame = art.missedFrame;
  // The group is evaluated while its last card still turns; the hold starts once it is face up.
  d.delayClosingCandidates = d.cardFlipSeconds + kMissHoldSeconds;
  d.shufflingMessageSeconds = d.cardGlideSeconds;  // "Shuffling ..." while the cards glide
  return *BuildBoard(object, d).board;
}

}  // namespace

void BuildBoardTemplates(Runtime& rt, MatcherManager& manager, const MatcherSceneOptions& options) {
  const CardSprites art = MakeCardSprites(Application::Get(rt).DataPath());
  const BoardSounds sounds = MakeBoardSounds();
  const BoardCues cues = MakeBoardCues(rt);
  manager.board_5x4_2pc_Template =
      &BoardTemplate(rt, "Board_5x4_2pc", 4, 5, 20, 2, art, sounds, cues, options.cardFeedback);
  manager.board_6x5_2pc_Template =
      &BoardTemplate(rt, "Board_6x5_2pc", 5, 6, 30, 2, art, sounds, cues, options.cardFeedback);
  manager.board_6x5_3pc_Template =
      &BoardTemplate(rt, "Board_6x5_3pc", 5, 6, 30, 3, art, sounds, cues, options.cardFeedback);
}

}  // namespace tw::matcher
