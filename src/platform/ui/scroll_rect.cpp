#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/pointer_event.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace tw {

namespace {

// Lines of text are set 1.2 times their size apart, as the text measurers lay them out.
constexpr float kLineSpacing = 1.2f;
// A line where the content has no text to measure (pictures only): one of body text.
constexpr float kFallbackLine = 20;
// The thumb stays long enough to see and to follow on very long content.
constexpr float kMinimumThumb = 24;
// Between the bar and the viewport's right, top and bottom edges.
constexpr float kBarInset = 3;

}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("vertical", vertical);
  v.Field("linesPerNotch", linesPerNotch);
  v.Field("lineHeight", lineHeight);
  v.Field("scrollbarWidth", scrollbarWidth);
  v.Field("scrollbarColor", scrollbarColor);
  v.Field("scrollbarTrackColor", scrollbarTrackColor);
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

float ScrollRect::LineHeight() const {
  if (lineHeight > 0) return lineHeight;
  std::vector<Text*> labels;
  if (RectTransform* c = content.get()) c->Object().GetComponentsInChildren(labels);
  std::vector<float> sizes;
  for (Text* label : labels)
    if (!label->text().empty()) sizes.push_back(label->DrawnFontSize());
  if (sizes.empty()) return kFallbackLine;
  // The middle size: a heading or two does not make every line a heading's.
  auto middle = sizes.begin() + std::ptrdiff_t(sizes.size() / 2);
  std::nth_element(sizes.begin(), middle, sizes.end());
  return *middle * kLineSpacing;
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
  ScrollBy(-e.scrollDelta.y * NotchStep());
  return true;
}

bool ScrollRect::Reveal(const SceneObject& target) {
  RectTransform* c = content.get();
  RectTransform* v = Viewport();
  const float range = ScrollRange();
  if (!c || !v || !vertical || range <= 0) return false;
  if (&target != &c->Object() && !target.IsDescendantOf(c->Object())) return false;
  // Layout units, y up; > 0: the content moves down.
  const Rect r = target.Rect().CanvasRect(), view = v->CanvasRect();
  float shift = 0;
  if (r.y + r.height > view.y + view.height || r.height > view.height)
    shift = (r.y + r.height) - (view.y + view.height);
  else if (r.y < view.y)
    shift = r.y - view.y;
  if (shift == 0) return false;
  const float before = position_;
  SetVerticalNormalizedPosition(position_ + shift / range);
  return position_ != before;
}

std::optional<ScrollRect::Bar> ScrollRect::ScrollBar() const {
  RectTransform* v = Viewport();
  const float range = ScrollRange();
  if (!v || !vertical || range <= 0 || scrollbarWidth <= 0) return std::nullopt;
  const Rect view = v->CanvasRect();
  Rect track{view.x + view.width - kBarInset - scrollbarWidth, view.y + kBarInset, scrollbarWidth,
             view.height - 2 * kBarInset};
  if (track.height <= 0 || track.x < view.x) return std::nullopt;
  const float share = view.height / (view.height + range);
  const float length = std::min(track.height, std::max(kMinimumThumb, track.height * share));
  // At the top for position 1, at the bottom for 0.
  const float below = position_ * (track.height - length);
  return Bar{track, {track.x, track.y + below, track.width, length}};
}

void ScrollRect::PopulateOver(DrawList& list) const {
  std::optional<Bar> bar = ScrollBar();
  RectTransform* v = Viewport();
  if (!bar || !v) return;
  // Turned with the viewport, about its pivot.
  DrawItem item = list.ItemFor(*v, DrawItem::Kind::Image);
  item.rect = list.Mapping().ToPixels(bar->track);
  item.color = scrollbarTrackColor;
  list.Add(item);
  item.rect = list.Mapping().ToPixels(bar->thumb);
  item.color = scrollbarColor;
  list.Add(item);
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
