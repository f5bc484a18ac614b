#pragma once
// Places rectangles in a page of fixed size, row ("shelf") by row, and takes them back, so that
// many small pictures can share one texture.
//
//   ShelfPacker page(512, 256);
//   std::optional<PackedBox> box = page.Add(90, 26);  // nothing: no room left
//   ...
//   page.Remove(*box);                                 // its place can be taken again
//
// A shelf is as tall as the first rectangle that opened it and takes later ones no more than a
// little shorter, so that rows of short text do not waste tall shelves. Freed places are merged
// with their free neighbours; empty shelves at the bottom are given back to the page, and an empty
// shelf elsewhere takes any rectangle no taller than itself.

#include <optional>
#include <vector>

namespace tw {

struct PackedBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PackedBox&) const = default;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height);

  // A free place of `width` x `height` in the page, now taken; nothing when there is none or the
  // size is not positive.
  std::optional<PackedBox> Add(int width, int height);
  // Gives back a place that Add returned (and that was not removed since).
  void Remove(const PackedBox& box);
  // Whether no place is taken.
  bool Empty() const { return taken_ == 0; }

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Span {
    int x = 0;
    int width = 0;
  };
  struct Shelf {
    int y = 0;
    int height = 0;
    int taken = 0;
    std::vector<Span> free;  // by x, none touching another
  };
  // Where in `shelf` a `width` wide place is free, or -1.
  static int FreeSpanFor(const Shelf& shelf, int width);
  PackedBox Take(Shelf& shelf, int span, int width, int height);

  int width_;
  int height_;
  int bottom_ = 0;  // where the next shelf opens
  int taken_ = 0;
  std::vector<Shelf> shelves_;  // top to bottom
};

}  // namespace tw
