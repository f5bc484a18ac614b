#pragma once
// The scrollable list of level buttons. It sets scaled time outright instead of saving it:
// every show stops time and every hide, even of a hidden list, lets it run at normal speed.

#include "menus/menu_user_interface.h"
#include "platform/ui/scroll_rect.h"

namespace tw {

class MenuLevelSelection : public MenuUserInterface {
  TW_COMPONENT(MenuLevelSelection, MenuUserInterface)
 public:
  // Acts on every call: shown, time scale 0 and the list at its top; hidden, time scale 1.
  void ShowMenu(bool tgt) override;

  void Fields(FieldVisitor& v) override;

  // Editor-set.
  Ref<ScrollRect> scrollRect;
};

}  // namespace tw
