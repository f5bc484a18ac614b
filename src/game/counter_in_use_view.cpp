/*
 * Compares the current board's configured timer value with the state last drawn, and writes to the
 * cell's parts only when the two differ, each part being optional.
 */
#include "game/counter_in_use_view.h"

#include "board/board_manager.h"
#include "game/matcher_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

void CounterInUseView::Fields(FieldVisitor& v) {
  v.Enum("timer", timer, {"Shuffle", "Trial"});
  v.Field("matcherManager", matcherManager);
  v.Field("background", background);
  v.Field("caption", caption);
  v.Field("unusedState", unusedState);
  v.Field("usedColor", usedColor);
  v.Field("unusedColor", unusedColor);
  v.Field("usedCaptionColor", usedCaptionColor);
  v.Field("unusedCaptionColor", unusedCaptionColor);
  v.Field("shownInUse", shownInUse);
}

bool CounterInUseView::ReadInUse() const {
  const BoardManager* board = matcherManager ? matcherManager->CurrentBoard() : nullptr;
  if (!board) return false;
  // Level 102, with a trial limit of 30 and a shuffle period of 0, reads true for Trial and false
  // for Shuffle.
  return timer == CounterTimer::Shuffle ? board->ShufflingPeriod() > 0
                                        : board->TrialDurationLimit() > 0;
}

void CounterInUseView::Refresh() {
  const bool inUse = ReadInUse();
  // shownInUse starts false, so without shownOnce a first reading of false would return here and
  // leave the cell as the scene set it.
  if (shownOnce && inUse == shownInUse) return;
  shownOnce = true;
  shownInUse = inUse;
  if (background) background->SetColor(inUse ? usedColor : unusedColor);
  if (caption) caption->SetColor(inUse ? usedCaptionColor : unusedCaptionColor);
  if (unusedState) unusedState->SetActive(!inUse);
}

}  // namespace tw
