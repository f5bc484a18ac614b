/*
 * Keeps a designed colour and a separate tint, and asks the UI system for a redraw when either
 * really changes.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace tw {

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetDirty();
}

void Graphic::SetRaycastTarget(bool target) {
  // No redraw is requested, since this flag does not enter the drawn colour.
  raycastTarget_ = target;
}

void Graphic::SetRenderColor(Color tint) {
  if (tint == renderColor_) return;
  renderColor_ = tint;
  SetDirty();
}

Color Graphic::DrawColor() const {
  return {color_.r * renderColor_.r, color_.g * renderColor_.g, color_.b * renderColor_.b,
          color_.a * renderColor_.a};
}

void Graphic::GraphicFields(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
}

void Graphic::SetDirty() const {
  // Before the graphic has a host object, a change is only stored.
  if (!HostObject()) return;
  if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->MarkRedraw();
}

}  // namespace tw
