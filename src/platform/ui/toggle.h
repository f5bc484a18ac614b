#pragma once
// Toggle: an on/off switch. A click flips it while interactable.
//
// onValueChanged is a ValueEvent<bool>: every change of isOn notifies it with the new value,
// whether a click or code made it (SetIsOn); setting the value it already has notifies nothing.
// Its scene-set listeners are an ordinary Event (onValueChanged.Persistent()), listed by the driver
// like any other; bind one with ValueEvent<bool>::BindDynamic to receive the new value.
//
// The check mark `graphic` is drawn only while the toggle is on.

#include "platform/ui/selectable.h"
#include "platform/ui/value_event.h"

namespace tw {

class Toggle final : public Selectable {
  TW_COMPONENT(Toggle, Selectable)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnPointerClick(const PointerEvent& e) override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ValueEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

 private:
  void UpdateCheckMark();

  bool isOn_ = true;
};

}  // namespace tw
