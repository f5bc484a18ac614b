/*
 * Gathers what a level button shows from two places: rank 1 of each score board and the last
 * chosen level kept in the preferences. Remember only writes the choice, so the mark, the text and
 * the focus entry follow at the next Redraw. Redraw changes nothing in the boards or the store, so
 * it can run as often as the list is shown.
 */
#include "scores/level_button_record.h"

#include <vector>

#include "localisation/localization_manager.h"
#include "platform/core/preference_store.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/text/format.h"

namespace tw {

namespace {

// A localised text, or the English one where the table lacks the key or there is no table.
std::string Localized(const char* key, const char* english) {
  LocalizationManager* manager = LocalizationManager::instance.get();
  return manager && manager->ContainLocalizedValue(key) ? manager->GetLocalizedValue(key) : english;
}

}  // namespace

int LevelButtonRecord::LastPlayedLevel(Runtime& runtime) {
  return runtime.Prefs().GetInt(kLastPlayedLevelKey, -1);
}

void LevelButtonRecord::Fields(FieldVisitor& v) {
  v.Field("level", level);
  v.Field("boardByTime", boardByTime);
  v.Field("boardByMoves", boardByMoves);
  v.Field("txtRecord", txtRecord);
  v.Field("resultColor", resultColor);
  v.Field("noResultColor", noResultColor);
  v.Field("imgLastPlayed", imgLastPlayed);
  v.Field("button", button);
  v.Field("focusGroup", focusGroup);
}

void LevelButtonRecord::Remember() {
  GetRuntime().Prefs().SetInt(kLastPlayedLevelKey, level);
}

void LevelButtonRecord::Redraw() {
  float time = -1, unusedTime = -1;
  int moves = -1, unusedMoves = -1;
  std::string dateTime;
  // Check fills both measures, but only the one its board ranks by is wanted, so the other goes to
  // a throwaway variable. A button without a board is treated like a board without a result.
  const bool timed = boardByTime && boardByTime->Check(level, 1, time, unusedMoves, dateTime);
  const bool counted = boardByMoves && boardByMoves->Check(level, 1, unusedTime, moves, dateTime);
  const bool last = LastPlayedLevel(GetRuntime()) == level;

  if (txtRecord) {
    std::string text;
    // One result is enough for this line: a best time of 12.34 with no moves result gives "Best
    // 12.3 s · --- moves" in the English text.
    if (timed || counted) {
      // The two bests may come from different boards' rounds; a board without one shows "---".
      std::vector<FormatArg> args{timed ? Format("{0:F1}", time) : std::string("---"),
                                  counted ? Format("{0:D}", moves) : std::string("---")};
      text = Format(Localized("LEVEL_BEST_FORMAT", "Best {0} s · {1} moves"), args);
    } else if (last) {
      // Chosen, left before the end: played, but with no result.
      text = Localized("LEVEL_NOT_COMPLETED", "Not completed yet");
    } else {
      text = Localized("LEVEL_NOT_PLAYED", "Not played yet");
    }
    txtRecord->SetText(text);
    txtRecord->SetColor(timed || counted ? resultColor : noResultColor);
  }
  if (imgLastPlayed) imgLastPlayed->Object().SetActive(last);
  // The group is shared by the list's buttons. One that is not the last played clears the entry
  // only where it points to itself; clearing it regardless would wipe out what another button had
  // just set.
  if (FocusGroup* group = focusGroup.get()) {
    if (last)
      group->firstSelected = button;
    else if (group->firstSelected.get() == button.get())
      group->firstSelected = nullptr;
  }
}

}  // namespace tw
