#include "platform/ui/button.h"

namespace tw {

void Button::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("onClick", onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  // Listeners may destroy this button's object; nothing of it is touched after the call.
  onClick.Invoke();
}

}  // namespace tw
