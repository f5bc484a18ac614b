#include "platform/ui/drawable.h"

#include <algorithm>

#include "platform/core/rect_transform.h"

namespace tw {

DrawItem DrawList::ItemFor(const RectTransform& rect, DrawItem::Kind kind) const {
  DrawItem item;
  item.kind = kind;
  item.rect = mapping_.ToPixels(rect.CanvasRect());
  item.rotation = rect.CanvasRotation();
  Vec2 pivot = mapping_.PointToPixels(rect.CanvasPivot());
  item.pivotX = pivot.x;
  item.pivotY = pivot.y;
  item.clip = clip_;
  return item;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace tw
