#pragma once
// What the widgets ask of the input layer, which sits above them and so cannot be included here:
// the text focus, the keyboard focus while it is shown, and a word when the set of pressable
// controls or the layout changed. Input implements it and registers it as a service (InstallUi).

#include "platform/core/runtime.h"

namespace tw {

class Component;
class Selectable;

class FocusState : public Service {
 public:
  // The field that takes typed text, if any.
  virtual Component* TextFocus() const = 0;
  // nullptr ends the text focus.
  virtual void SetTextFocus(Component* component) = 0;
  // The control the focus ring is drawn around: the keyboard focus while it is shown.
  virtual Selectable* ShownKeyboardFocus() const = 0;
  // A control became pressable or stopped being so.
  virtual void ControlsChanged() = 0;
  // The frame's layout step is done: the focus follows what it moved or hid.
  virtual void LaidOut() = 0;
};

}  // namespace tw
