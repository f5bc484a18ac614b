#pragma once
// An order to draw a frame's items in that changes the drawing state (texture, blending) as seldom
// as it can, and changes no pixel: items that may touch a common pixel keep their order, so only
// items apart from each other move, each to the earliest run of its own state that it may join.
//
//   std::vector<size_t> order = BatchedOrder(extents, states);  // indices into both
//   for (size_t i : order) Draw(items[i]);
//
// A GL driver records its whole state again at each change within a frame (tens of kilobytes in
// a software rasteriser): a menu of labels on buttons drawn button, label, button, label ... costs
// one record an item, drawn buttons first and labels after, two in all.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace tw {

// `extents[i]` holds every pixel item i may touch; `states[i]` names its drawing state (equal
// names: drawing one after the other changes nothing). Looks back over the last `lookBack` runs
// only, so that the cost stays linear in the items; what lies further back is taken to overlap.
std::vector<size_t> BatchedOrder(const std::vector<PixelRect>& extents,
                                 const std::vector<std::uintptr_t>& states, size_t lookBack = 32);

}  // namespace tw
