/*
 * Items are taken in their given order: each joins an existing run of its state or opens a new
 * one, and the runs are finally laid end to end. An item never joins a run before the last one it
 * overlaps, so overlapping items keep their order.
 */
#include "platform/render/draw_batching.h"

#include <algorithm>

#include "platform/render/frame_changes.h"

namespace tw {

namespace {

struct Run {
  std::uintptr_t state = 0;
  std::vector<size_t> items;
  PixelRect bounds;  // of the items' extents
};

bool TouchesAny(const Run& run, const PixelRect& extent, const std::vector<PixelRect>& extents) {
  // The run's box rejects cheaply; a hit still needs the item test, since the box also covers gaps
  // between items.
  if (!Overlaps(run.bounds, extent)) return false;
  return std::any_of(run.items.begin(), run.items.end(),
                     [&](size_t j) { return Overlaps(extents[j], extent); });
}

}  // namespace

std::vector<size_t> BatchedOrder(const std::vector<PixelRect>& extents,
                                 const std::vector<std::uintptr_t>& states, size_t lookBack) {
  std::vector<Run> runs;
  for (size_t i = 0; i < extents.size() && i < states.size(); ++i) {
    const PixelRect& extent = extents[i];
    // The item goes after the last run it overlaps; past the runs looked at, one is assumed.
    const size_t window = runs.size() > lookBack ? runs.size() - lookBack : 0;
    size_t floor = window;
    for (size_t r = runs.size(); r-- > window;)
      if (TouchesAny(runs[r], extent, extents)) {
        floor = r;
        break;
      }
    // With states 1, 2, 1 and a third item apart from both others, floor is 0 and the order
    // becomes 0, 2, 1.
    auto same = std::find_if(runs.begin() + long(floor), runs.end(),
                             [&](const Run& run) { return run.state == states[i]; });
    if (same == runs.end()) {
      runs.push_back({states[i], {i}, extent});
    } else {
      same->items.push_back(i);
      same->bounds = Union(same->bounds, extent);
    }
  }
  std::vector<size_t> order;
  order.reserve(extents.size());
  for (const Run& run : runs) order.insert(order.end(), run.items.begin(), run.items.end());
  return order;
}

}  // namespace tw
