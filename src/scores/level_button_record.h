#pragma once
// On a level button of the level selection: what the player has done on that level. The button's
// record line shows the level's best time (rank 1 of the board ranked by time) and fewest moves
// (rank 1 of the board ranked by moves), or that it has not been played yet; the level chosen last
// (kept in the store, so also after a restart) shows its mark and is where the keyboard focus
// enters the list.
//
// Everything is redrawn each time the list is shown. The boards are the high-score menu's live
// ones, which it loads when it is created: before the game controller's start opens the list.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scores/score_tarnwell.h"

namespace tw {

class LevelButtonRecord final : public Component {
  TW_COMPONENT(LevelButtonRecord, Component)
 public:
  // The store's key of the level chosen last: an int, absent before the first choice.
  static inline const std::string kLastPlayedLevelKey = "LAST_PLAYED_LEVEL";
  // The level chosen last, or −1.
  static int LastPlayedLevel(Runtime& runtime);

  void Fields(FieldVisitor& v) override;
  void OnVisible() override { Redraw(); }

  // The level is chosen: it is the one played last from now on. Bound to the button's click.
  void Remember();
  // The record line, the mark and the focus entry as the boards and the store hold them now.
  void Redraw();

  // Editor-set.
  int level = -1;
  Ref<ScoreTarnwell> boardByTime;
  Ref<ScoreTarnwell> boardByMoves;
  Ref<Text> txtRecord;
  // The record line's colour with a result and without one.
  Color resultColor{1, 1, 1, 1};
  Color noResultColor{1, 1, 1, 1};
  Ref<Image> imgLastPlayed;
  Ref<Selectable> button;
  Ref<FocusGroup> focusGroup;  // the list's: its focus enters at the level played last
};

}  // namespace tw
