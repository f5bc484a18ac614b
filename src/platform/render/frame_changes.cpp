/*
 * Turns two lists of drawn items into a short list of rectangles to redraw. Drawn() records an
 * item with its material version and extent, ChangedRegions() collects the extents of items that
 * differ between two such lists, and MergeRegions() rounds, cuts and joins them. Empty rectangles
 * are dropped along the way, so items that draw nothing add no region.
 */
#include "platform/render/frame_changes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/material.h"

namespace tw {

namespace {

bool IsEmpty(const PixelRect& r) {
  // Negated as a whole so that a NaN size counts as empty too.
  return !(r.width > 0 && r.height > 0);
}

// Overlapping or sharing an edge.
bool Touch(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

float AreaOf(const PixelRect& r) {
  return r.width * r.height;
}

bool Same(const DrawnItem& a, const DrawnItem& b) {
  // Items compare materials by pointer, so the version is what reveals parameters changed in
  // place.
  return a.materialVersion == b.materialVersion && a.item == b.item;
}

void Add(std::vector<PixelRect>& out, const PixelRect& r) {
  if (!IsEmpty(r)) out.push_back(r);
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Clamping gives disjoint rectangles a zero size instead of a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  // Strict comparisons: rectangles that only share an edge do not overlap, though Touch() accepts
  // them.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float Area(const std::vector<PixelRect>& regions) {
  float area = 0;
  for (const PixelRect& r : regions) area += AreaOf(r);
  return area;
}

DrawnItem Drawn(const DrawItem& item, const PixelRect& drawn) {
  DrawnItem out{item, item.material ? item.material->Version() : 0, drawn};
  if (item.rotation != 0) {
    // Negated because y points down: at 90 degrees, a corner 10 pixels right of the pivot lands 10
    // pixels above it.
    float r = -item.rotation * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (float u : {drawn.x, drawn.x + drawn.width})
      for (float v : {drawn.y, drawn.y + drawn.height}) {
        float dx = u - item.pivotX, dy = v - item.pivotY;
        float px = item.pivotX + dx * c - dy * s, py = item.pivotY + dx * s + dy * c;
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
      }
    out.extent = {x0, y0, x1 - x0, y1 - y0};
  }
  // The clip is applied after the rotation because it does not turn with the item.
  if (item.clip) out.extent = Intersect(out.extent, *item.clip);
  // What draws nothing changes nothing where it lies.
  if (item.color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) out.extent = {};
  return out;
}

std::vector<PixelRect> ChangedRegions(const std::vector<DrawnItem>& last,
                                      const std::vector<DrawnItem>& next) {
  size_t head = 0;
  while (head < last.size() && head < next.size() && Same(last[head], next[head])) ++head;
  size_t tail = 0;
  // Subtracting head keeps an item from being counted at both ends. From A B C to A X B C, head is
  // 1 and tail 2, so only X's extent is changed.
  while (tail < last.size() - head && tail < next.size() - head &&
         Same(last[last.size() - 1 - tail], next[next.size() - 1 - tail]))
    ++tail;
  const size_t lastEnd = last.size() - tail, nextEnd = next.size() - tail;
  std::vector<PixelRect> regions;
  if (lastEnd - head == nextEnd - head) {
    for (size_t i = head; i < lastEnd; ++i) {
      if (Same(last[i], next[i])) continue;
      // Both extents count: the old place must be uncovered and the new one painted.
      Add(regions, last[i].extent);
      Add(regions, next[i].extent);
    }
  } else {
    for (size_t i = head; i < lastEnd; ++i) Add(regions, last[i].extent);
    for (size_t i = head; i < nextEnd; ++i) Add(regions, next[i].extent);
  }
  return regions;
}

std::vector<PixelRect> MergeRegions(std::vector<PixelRect> regions, int frameWidth, int frameHeight,
                                    size_t maxRegions) {
  const PixelRect frame{0, 0, float(frameWidth), float(frameHeight)};
  std::vector<PixelRect> out;
  for (const PixelRect& r : regions) {
    if (IsEmpty(r)) continue;
    // An x range of 10.3 to 15.5 becomes 9 to 17: rounded outwards to 10 and 16, then widened by
    // one.
    float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
    float x1 = std::ceil(r.x + r.width) + 1, y1 = std::ceil(r.y + r.height) + 1;
    Add(out, Intersect({x0, y0, x1 - x0, y1 - y0}, frame));
  }
  // Past a few dozen, pairing them up costs more than drawing their box.
  constexpr size_t kManyRegions = 64;
  if (out.size() > kManyRegions) {
    PixelRect box = out.front();
    for (const PixelRect& r : out) box = Union(box, r);
    return {box};
  }
  // At least one region must be allowed, or the pair search below would run with a single
  // rectangle and index past the end.
  maxRegions = std::max<size_t>(1, maxRegions);
  bool merged = true;
  // The search restarts after every join, since the grown rectangle may now touch one already
  // passed. Each join removes an entry, so the loop ends.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < out.size() && !merged; ++i)
      for (size_t j = i + 1; j < out.size() && !merged; ++j)
        if (Touch(out[i], out[j])) {
          out[i] = Union(out[i], out[j]);
          out.erase(out.begin() + std::ptrdiff_t(j));
          merged = true;
        }
    if (!merged && out.size() > maxRegions) {
      size_t bestI = 0, bestJ = 1;
      float bestWaste = INFINITY;
      for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) {
          // Waste is the area of the joined box that neither rectangle covers: two 10 by 10
          // squares side by side, 5 apart, give 250 - 200 = 50. No two rectangles touch at this
          // point, so nothing is subtracted twice.
          float waste = AreaOf(Union(out[i], out[j])) - AreaOf(out[i]) - AreaOf(out[j]);
          if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
        }
      out[bestI] = Union(out[bestI], out[bestJ]);
      out.erase(out.begin() + std::ptrdiff_t(bestJ));
      merged = true;
    }
  }
  return out;
}

}  // namespace tw
