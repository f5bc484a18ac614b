#include "platform/render/shelf_packer.h"

#include <algorithm>
#include <cassert>

namespace tw {

namespace {

// How much taller than a rectangle a shelf may be and still be chosen for it while there is room
// for a shelf of its own.
int Slack(int height) {
  return std::max(2, height / 4);
}

}  // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

int ShelfPacker::FreeSpanFor(const Shelf& shelf, int width) {
  for (size_t i = 0; i < shelf.free.size(); ++i)
    if (shelf.free[i].width >= width) return int(i);
  return -1;
}

PackedBox ShelfPacker::Take(Shelf& shelf, int span, int width, int height) {
  Span& s = shelf.free[size_t(span)];
  PackedBox box{s.x, shelf.y, width, height};
  s.x += width;
  s.width -= width;
  if (s.width == 0) shelf.free.erase(shelf.free.begin() + span);
  ++shelf.taken;
  ++taken_;
  return box;
}

std::optional<PackedBox> ShelfPacker::Add(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  // The lowest shelf it fits, first among those hardly taller than it.
  Shelf* best = nullptr;
  Shelf* roomy = nullptr;
  int bestSpan = -1, roomySpan = -1;
  for (Shelf& shelf : shelves_) {
    if (shelf.height < height) continue;
    int span = FreeSpanFor(shelf, width);
    if (span < 0) continue;
    if (shelf.height <= height + Slack(height) && (!best || shelf.height < best->height))
      best = &shelf, bestSpan = span;
    if (!roomy || shelf.height < roomy->height) roomy = &shelf, roomySpan = span;
  }
  if (best) return Take(*best, bestSpan, width, height);
  if (bottom_ + height <= height_) {
    shelves_.push_back({bottom_, height, 0, {{0, width_}}});
    bottom_ += height;
    return Take(shelves_.back(), 0, width, height);
  }
  // No room for a shelf of its own: a taller one wastes some rows rather than nothing fitting.
  if (roomy) return Take(*roomy, roomySpan, width, height);
  return std::nullopt;
}

void ShelfPacker::Remove(const PackedBox& box) {
  auto shelf =
      std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == box.y; });
  assert(shelf != shelves_.end() && shelf->taken > 0);
  if (shelf == shelves_.end() || shelf->taken == 0) return;
  std::vector<Span>& free = shelf->free;
  auto next = std::lower_bound(free.begin(), free.end(), box.x,
                               [](const Span& s, int x) { return s.x < x; });
  next = free.insert(next, {box.x, box.width});
  if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
    next->width += (next + 1)->width;
    free.erase(next + 1);
  }
  if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
    (next - 1)->width += next->width;
    free.erase(next);
  }
  --shelf->taken;
  --taken_;
  while (!shelves_.empty() && shelves_.back().taken == 0) {
    bottom_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace tw
