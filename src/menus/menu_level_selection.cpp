/*
 * Switches the level list on or off, with the time scale following the flag and the scroll
 * position reset on show.
 */
#include "menus/menu_level_selection.h"

#include "platform/core/runtime.h"

namespace tw {

void MenuLevelSelection::ShowMenu(bool tgt) {
  MenuUserInterface::ShowMenu(tgt);
  GetRuntime().Time().SetTimeScale(tgt ? 0.0f : 1.0f);
  if (tgt && scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void MenuLevelSelection::Fields(FieldVisitor& v) {
  v.Field("scrollRect", scrollRect);
}

}  // namespace tw
