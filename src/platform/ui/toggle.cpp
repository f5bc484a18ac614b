/*
 * Keeps an on/off flag and shows it through the alpha of the check mark graphic.
 */
#include "platform/ui/toggle.h"

namespace tw {

void Toggle::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
  v.Field("onValueChanged", onValueChanged.Persistent());
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  UpdateCheckMark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // The flag and the mark change before the listeners run, so a listener reading isOn sees the new
  // value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateCheckMark();
}

void Toggle::UpdateCheckMark() {
  if (Graphic* g = graphic.get()) g->SetRenderColor({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

}  // namespace tw
