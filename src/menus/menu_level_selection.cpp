/*
 * Couples the level list's visibility to the clock and rewinds the list on each show.
 */
#include "menus/menu_level_selection.h"

#include "platform/core/runtime.h"

namespace tw {

void MenuLevelSelection::ShowMenu(bool tgt) {
  MenuUserInterface::ShowMenu(tgt);
  if (tgt) {
    HoldTime();
  } else {
    // Set before the release, so time does not resume at an older scale.
    GetRuntime().Time().SetTimeScale(1);
    ReleaseTime();
  }
  if (tgt && scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void MenuLevelSelection::Fields(FieldVisitor& v) {
  v.Field("scrollRect", scrollRect);
}

}  // namespace tw
