#include "platform/render/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

bool Overlap(const PackedBox& a, const PackedBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Places taken, checked for staying inside the page and apart from one another.
struct Taken {
  explicit Taken(ShelfPacker& page) : page(page) {}
  bool Add(int width, int height) {
    std::optional<PackedBox> box = page.Add(width, height);
    if (!box) return false;
    EXPECT_EQ(box->width, width);
    EXPECT_EQ(box->height, height);
    EXPECT_GE(box->x, 0);
    EXPECT_GE(box->y, 0);
    EXPECT_LE(box->x + box->width, page.Width());
    EXPECT_LE(box->y + box->height, page.Height());
    for (const PackedBox& other : boxes) EXPECT_FALSE(Overlap(*box, other));
    boxes.push_back(*box);
    return true;
  }
  void Remove(size_t i) {
    page.Remove(boxes[i]);
    boxes.erase(boxes.begin() + long(i));
  }
  ShelfPacker& page;
  std::vector<PackedBox> boxes;
};

TEST(ShelfPackerTest, PlacesStayInsideThePageAndApartWhileTakenAndGivenBack) {
  ShelfPacker page(128, 96);
  Taken taken(page);
  // Sizes as laid-out labels come: mixed heights, some narrow, some wide.
  const int sizes[][2] = {{40, 12}, {90, 20}, {10, 10}, {60, 12}, {128, 8}, {30, 20}, {25, 11},
                          {70, 14}, {12, 30}, {50, 12}, {33, 19}, {64, 9},  {5, 5},   {80, 13}};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    for (const auto& s : sizes) taken.Add(s[0], s[1]);
    // Give back every other one, as a cache drops what was not drawn for a while.
    for (size_t i = taken.boxes.size(); i-- > 0;)
      if (i % 2 == 0) taken.Remove(i);
  }
  while (!taken.boxes.empty()) taken.Remove(0);
  EXPECT_TRUE(page.Empty());
}

TEST(ShelfPackerTest, APlaceGivenBackIsTakenAgainWhenThePageIsFull) {
  ShelfPacker page(100, 40);
  Taken taken(page);
  while (taken.Add(25, 20)) {
  }
  ASSERT_EQ(taken.boxes.size(), 8u);
  const PackedBox freed = taken.boxes[5];
  taken.Remove(5);
  std::optional<PackedBox> again = page.Add(25, 20);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, freed);
  // Two neighbours given back make room for one twice as wide.
  page.Remove(*again);
  taken.Remove(4);
  EXPECT_TRUE(taken.Add(50, 20));
}

TEST(ShelfPackerTest, ShortRectanglesOpenTheirOwnShelfWhileThereIsRoom) {
  ShelfPacker page(100, 100);
  ASSERT_EQ(page.Add(10, 40)->y, 0);
  // Far shorter: a new shelf below, not the rest of the tall one.
  EXPECT_EQ(page.Add(10, 10)->y, 40);
  // Hardly shorter: beside the first.
  EXPECT_EQ(*page.Add(10, 36), (PackedBox{10, 0, 10, 36}));
  // No room for another shelf: the tall one's rest is better than nothing.
  ASSERT_EQ(page.Add(10, 50)->y, 50);
  EXPECT_EQ(*page.Add(10, 10), (PackedBox{10, 40, 10, 10}));
  // Of two taller shelves with room, the one that wastes less.
  EXPECT_EQ(*page.Add(80, 12), (PackedBox{20, 0, 80, 12}));
}

TEST(ShelfPackerTest, ShelvesLeftEmptyAtTheBottomGiveTheirRowsBack) {
  ShelfPacker page(64, 64);
  PackedBox top = *page.Add(64, 20);
  PackedBox middle = *page.Add(30, 20);
  PackedBox bottom = *page.Add(30, 10);
  page.Remove(bottom);
  page.Remove(middle);
  // The rows below the top shelf are free again, for any height.
  EXPECT_EQ(*page.Add(64, 44), (PackedBox{0, 20, 64, 44}));
  page.Remove(top);
  EXPECT_FALSE(page.Empty());
}

TEST(ShelfPackerTest, WhatCannotFitIsRefused) {
  ShelfPacker page(50, 30);
  EXPECT_FALSE(page.Add(51, 10));
  EXPECT_FALSE(page.Add(10, 31));
  EXPECT_FALSE(page.Add(0, 10));
  EXPECT_FALSE(page.Add(10, -1));
  ASSERT_TRUE(page.Add(50, 30));
  EXPECT_FALSE(page.Add(1, 1));
  EXPECT_FALSE(page.Empty());
}

}  // namespace
}  // namespace tw
