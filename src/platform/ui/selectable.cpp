#include "platform/ui/selectable.h"

#include "platform/core/scene_object.h"
#include "platform/input/pointer_event.h"

namespace tw {

namespace {
constexpr Color kNormalTint{1, 1, 1, 1};
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

void Selectable::SelectableFields(FieldVisitor& v) {
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  if (!interactable_) pressed_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && HostObject() && Object().IsShown();
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

void Selectable::OnVisible() {
  pressed_ = false;
  UpdateTint();
}

bool Selectable::OnPointerDown(const PointerEvent& e) {
  if (e.probe) return true;
  if (interactable_) {
    pressed_ = true;
    UpdateTint();
  }
  return true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  UpdateTint();
}

void Selectable::UpdateTint() {
  if (Graphic* g = targetGraphic.get())
    g->SetRenderColor(!interactable_ ? kDisabledTint : pressed_ ? kPressedTint : kNormalTint);
}

}  // namespace tw
