/*
 * Keeps the scroll state as one normalized number and derives the content's place from it. Drag
 * and wheel only change that number and mark the layout dirty; AfterLayout, run once the
 * rectangles are known, does the actual move.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer_event.h"

namespace tw {

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("vertical", vertical);
  v.Field("scrollSensitivity", scrollSensitivity);
  v.Field("verticalNormalizedPosition", position_);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.get()) return v;
  return HostObject() ? &Object().Rect() : nullptr;
}

float ScrollRect::ScrollRange() const {
  RectTransform* c = content.get();
  RectTransform* v = Viewport();
  if (!c || !v) return 0;
  return std::max(0.0f, c->CanvasRect().height - v->CanvasRect().height);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  position = std::clamp(position, 0.0f, 1.0f);
  if (position == position_) return;
  position_ = position;
  if (HostObject()) GetRuntime().MarkLayoutDirty();
}

void ScrollRect::ScrollBy(float units) {
  float range = ScrollRange();
  if (range <= 0) return;
  // With a range of 200, a drag of 50 units up takes the position from 1 to 0.75. The range is
  // above zero here, so the division holds.
  SetVerticalNormalizedPosition(position_ - units / range);
}

void ScrollRect::OnPointerDrag(const PointerEvent& e) {
  // Content follows the finger: moving up shows what lies further down.
  if (vertical) ScrollBy(e.canvasDelta.y);
}

bool ScrollRect::OnScroll(const PointerEvent& e) {
  if (!vertical) return false;
  ScrollBy(-e.scrollDelta.y * scrollSensitivity);
  return true;
}

void ScrollRect::AfterLayout() {
  RectTransform* c = content.get();
  RectTransform* v = Viewport();
  if (!c || !v || c == v) return;
  Rect view = v->CanvasRect();
  Rect box = c->CanvasRect();
  // With a viewport from 0 to 100, content 300 high and position 0.25, the range is 200 and the
  // content's top belongs at 100 + 0.75 * 200 = 250.
  float wantedTop = view.y + view.height + (1 - position_) * ScrollRange();
  float shift = wantedTop - (box.y + box.height);
  if (std::fabs(shift) < 1e-3f) return;
  Vec2 at = c->AnchoredPosition();
  c->SetAnchoredPosition({at.x, at.y + shift});
}

}  // namespace tw
