#pragma once
// The scrollable list of level buttons. It holds scaled time while shown without saving a scale:
// every hide, even of a hidden list, sets normal speed, which time runs at unless another menu
// still holds it.

#include "menus/menu_user_interface.h"
#include "platform/ui/scroll_rect.h"

namespace tw {

class MenuLevelSelection : public MenuUserInterface {
  TW_COMPONENT(MenuLevelSelection, MenuUserInterface)
 public:
  // Acts on every call: shown, time held and the list at its top; hidden, time let go at scale 1.
  void ShowMenu(bool tgt) override;

  void Fields(FieldVisitor& v) override;

  // Editor-set.
  Ref<ScrollRect> scrollRect;
};

}  // namespace tw
