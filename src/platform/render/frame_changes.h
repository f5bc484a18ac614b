#pragma once
// Which parts of a frame differ from the last one, so that a renderer that keeps its last frame
// draws again only those.
//
//   std::vector<DrawnItem> next = ...;              // this frame's items with their extents
//   std::vector<PixelRect> dirty = MergeRegions(ChangedRegions(last, next), width, height);
//   // dirty empty: the picture is the same, nothing to draw or present
//
// Outside the changed regions `next` draws exactly what `last` did: every item touching a pixel
// there is the same item, with the same material parameters, at the same place in the order.

#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace tw {

struct DrawnItem {
  DrawItem item;
  std::uint64_t materialVersion = 0;  // the material's Version() when drawn; 0 without one
  PixelRect extent;                   // every pixel the item may touch, clip included
};

// A DrawnItem for `item` whose drawing stays inside `drawn` (the rectangle before the item's
// rotation: the item's own rectangle for an image, the laid-out text's box for a text).
DrawnItem Drawn(const DrawItem& item, const PixelRect& drawn);

// The regions where the two frames may differ. The lists are compared from both ends; what is
// left in the middle is compared item by item when both middles are as long, else all of it is
// changed.
std::vector<PixelRect> ChangedRegions(const std::vector<DrawnItem>& last,
                                      const std::vector<DrawnItem>& next);

// `regions` grown to whole pixels (one more on each side, for filtering at their edges), cut to
// the frame and merged where they overlap or touch, and then while there are more than
// `maxRegions`, the pair that wastes least when joined.
std::vector<PixelRect> MergeRegions(std::vector<PixelRect> regions, int frameWidth, int frameHeight,
                                    size_t maxRegions = 8);

// The intersection of two pixel rectangles (empty when they do not overlap).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both.
PixelRect Union(const PixelRect& a, const PixelRect& b);
bool Overlaps(const PixelRect& a, const PixelRect& b);
float Area(const std::vector<PixelRect>& regions);

}  // namespace tw
