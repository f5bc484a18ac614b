#pragma once
// ScrollRect: scrolls its content vertically inside its viewport.
//
// verticalNormalizedPosition is 1 with the content's top at the viewport's top and 0 with its
// bottom at the viewport's bottom; it is clamped to 0 ... 1 and kept when the content changes size.
// Content no taller than the viewport sits at the top. Dragging moves the content with the
// pointer; the wheel moves it `scrollSensitivity` layout units per notch. What the content draws is
// clipped to the viewport (the ScrollRect's own rectangle when no viewport is set), and presses
// outside the viewport do not reach it.

#include "platform/core/rect_transform.h"

namespace tw {

class ScrollRect final : public Component {
  TW_COMPONENT(ScrollRect, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnPointerDrag(const PointerEvent& e) override;
  bool OnScroll(const PointerEvent& e) override;

  float verticalNormalizedPosition() const { return position_; }
  void SetVerticalNormalizedPosition(float position);

  // The viewport in use: `viewport`, or this object's own rectangle.
  RectTransform* Viewport() const;
  // How far the content can move, in layout units (0 when it fits).
  float ScrollRange() const;

  // Called by the layout step after each pass: puts the content where the position says.
  void AfterLayout();

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool vertical = true;
  float scrollSensitivity = 40;

 private:
  void ScrollBy(float units);

  float position_ = 1;
};

}  // namespace tw
