#pragma once
// ScrollRect: scrolls its content vertically inside its viewport.
//
// verticalNormalizedPosition is 1 with the content's top at the viewport's top and 0 with its
// bottom at the viewport's bottom; it is clamped to 0 ... 1 and kept when the content changes size.
// Content no taller than the viewport sits at the top. Dragging moves the content with the
// pointer. A wheel notch moves it `linesPerNotch` lines of its content, however long the content
// is; a fraction of a notch (a touchpad's two-finger scroll, a smooth wheel) moves it that
// fraction. A line is `lineHeight` layout units, or, when that is 0, a line of the content's own
// text: the middle size of its shown labels, spaced as text is. What the content draws is clipped
// to the viewport (the ScrollRect's own rectangle when no viewport is set), and presses outside the
// viewport do not reach it.
//
// While the content is longer than the viewport a scroll bar is drawn over its right edge, inside
// the viewport: a track the viewport's height and a thumb whose length is the viewport's share of
// the content and whose place is the position (at the top for 1). It shows where the list stands
// and takes no presses.

#include "platform/core/rect_transform.h"
#include "platform/ui/drawable.h"

namespace tw {

class ScrollRect final : public Component, public OverlayDrawable {
  TW_COMPONENT(ScrollRect, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnPointerDrag(const PointerEvent& e) override;
  bool OnScroll(const PointerEvent& e) override;
  void PopulateOver(DrawList& list) const override;

  float verticalNormalizedPosition() const { return position_; }
  void SetVerticalNormalizedPosition(float position);

  // The viewport in use: `viewport`, or this object's own rectangle.
  RectTransform* Viewport() const;
  // How far the content can move, in layout units (0 when it fits).
  float ScrollRange() const;
  // Layout units of one line of the content, and how far one wheel notch moves it.
  float LineHeight() const;
  float NotchStep() const { return float(linesPerNotch) * LineHeight(); }
  // Moves the content the least that shows `target` (the content or an object in it) whole in the
  // viewport; one taller than the viewport shows its top, as a reader would scroll. Reads the
  // rectangles as laid out, so lay out first. True when the content moved.
  bool Reveal(const SceneObject& target);

  // The scroll bar's track and thumb in layout units (y up); empty while the content fits.
  struct Bar {
    Rect track, thumb;
  };
  std::optional<Bar> ScrollBar() const;

  // Called by the layout step after each pass: puts the content where the position says.
  void AfterLayout();

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool vertical = true;
  int linesPerNotch = 3;
  float lineHeight = 0;
  // The scroll bar; a width of 0 draws none.
  float scrollbarWidth = 6;
  Color scrollbarColor{0.85f, 0.88f, 0.95f, 0.55f};
  Color scrollbarTrackColor{0.85f, 0.88f, 0.95f, 0.12f};

 private:
  void ScrollBy(float units);

  float position_ = 1;
};

}  // namespace tw
