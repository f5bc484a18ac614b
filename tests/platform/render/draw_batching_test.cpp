/*
 * Checks that BatchedOrder regroups items by state without changing the picture. Each test builds
 * two parallel vectors, extents and states, where index i means the same item in both, and gets
 * back a list of those indices in drawing order. ExpectSamePicture judges whether that order is
 * allowed, and Runs measures how well it groups.
 */
#include "platform/render/draw_batching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/render/frame_changes.h"

namespace tw {
namespace {

// Runs of one state in the order drawn.
size_t Runs(const std::vector<size_t>& order, const std::vector<std::uintptr_t>& states) {
  // The first item opens a run and each change of state opens another: states 1, 2, 1 drawn as 0,
  // 2, 1 give 2 runs, while drawn as 0, 1, 2 they give 3.
  size_t runs = 0;
  for (size_t k = 0; k < order.size(); ++k)
    runs += k == 0 || states[order[k]] != states[order[k - 1]];
  return runs;
}

// Every item once, and every two that overlap in their first order.
void ExpectSamePicture(const std::vector<size_t>& order, const std::vector<PixelRect>& extents) {
  ASSERT_EQ(order.size(), extents.size());
  // order.size() is no valid position, so it marks an item not yet seen. With equal lengths,
  // indices in range and no repeats, every item must have been placed by the end of the loop.
  std::vector<size_t> position(order.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    ASSERT_LT(order[k], order.size());
    ASSERT_EQ(position[order[k]], order.size()) << "drawn twice: " << order[k];
    position[order[k]] = k;
  }
  for (size_t i = 0; i < extents.size(); ++i)
    for (size_t j = i + 1; j < extents.size(); ++j) {
      if (Overlaps(extents[i], extents[j])) {
        EXPECT_LT(position[i], position[j]) << i << " " << j;
      }
    }
}

TEST(DrawBatchingTest, LabelsOnButtonsAreDrawnButtonsFirstThenLabels) {
  constexpr std::uintptr_t kQuad = 1, kText = 2;
  std::vector<PixelRect> extents;
  std::vector<std::uintptr_t> states;
  // Buttons are 90 wide at steps of 100, so they never touch, and the two labels on each lie at y
  // 5 to 19 and 20 to 34. As given, the states change 12 times over; each label only has to follow
  // its own button.
  for (int i = 0; i < 6; ++i) {
    const float x = 100.0f * float(i);
    extents.push_back({x, 0, 90, 40});
    states.push_back(kQuad);
    extents.push_back({x + 5, 5, 80, 14});
    states.push_back(kText);
    extents.push_back({x + 5, 20, 80, 14});
    states.push_back(kText);
  }
  std::vector<size_t> order = BatchedOrder(extents, states);
  ExpectSamePicture(order, extents);
  EXPECT_EQ(Runs(order, states), 2u);
}

TEST(DrawBatchingTest, AnItemBetweenTwoOfAStateKeepsThemApart) {
  // A label, a veil over it, a label over the veil: the second label cannot join the first.
  const std::vector<PixelRect> extents = {{0, 0, 50, 20}, {0, 0, 100, 100}, {10, 5, 50, 20}};
  const std::vector<std::uintptr_t> states = {2, 1, 2};
  std::vector<size_t> order = BatchedOrder(extents, states);
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2}));
}

TEST(DrawBatchingTest, ScatteredItemsOfFewStatesKeepEveryOverlapInOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 300), size(1, 60);
  for (size_t lookBack : {size_t(1), size_t(4), size_t(32)}) {
    SCOPED_TRACE(lookBack);
    std::vector<PixelRect> extents;
    std::vector<std::uintptr_t> states;
    for (int i = 0; i < 400; ++i) {
      extents.push_back({at(random), at(random), size(random), size(random)});
      states.push_back(std::uintptr_t(random() % 4));
    }
    std::vector<size_t> order = BatchedOrder(extents, states, lookBack);
    ExpectSamePicture(order, extents);
    std::vector<size_t> asGiven(extents.size());
    for (size_t i = 0; i < asGiven.size(); ++i) asGiven[i] = i;
    // Looking back over one run only joins nothing that was not together already.
    if (lookBack > 1) {
      // With four random states, about three neighbours in four differ, so 400 items start near
      // 300 runs and must come down below about 100.
      EXPECT_LT(Runs(order, states) * 3, Runs(asGiven, states));
    }
  }
}

TEST(DrawBatchingTest, NothingToDrawIsNoOrder) {
  EXPECT_TRUE(BatchedOrder({}, {}).empty());
}

}  // namespace
}  // namespace tw
