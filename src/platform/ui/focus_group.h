#pragma once
// FocusGroup: marks a container whose controls the keyboard focus treats as one group.
//
// Arrow keys move the focus among the controls of one group (those whose nearest FocusGroup is
// this one); Tab moves it to the next group. A `modal` group is a menu: while it is the topmost
// shown one it holds the focus (arrows and Tab stay inside it), the focus moves into it when it
// opens and back to where it was when it closes, and the Cancel button (Escape, Back) presses its
// `cancelControl`, as a click would, instead of reaching the game. See FocusNavigator.

#include "platform/core/component.h"
#include "platform/ui/selectable.h"

namespace tw {

class FocusGroup final : public Component {
  TW_COMPONENT(FocusGroup, Component)
 public:
  void Fields(FieldVisitor& v) override;

  bool modal = false;
  // Where the focus enters the group; none: its first control in reading order.
  Ref<Selectable> firstSelected;
  // The menu's back control, pressed by Cancel while the menu is the topmost shown.
  Ref<Selectable> cancelControl;
  // State: the control that last held the focus in this group; Tab comes back to it.
  Ref<Selectable> lastSelected;
};

}  // namespace tw
