/*
 * Starts a draw item from a layout rectangle: the unturned rectangle and its pivot become pixels,
 * while rotation and clip are copied.
 */
#include "platform/ui/drawable.h"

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

}  // namespace tw
