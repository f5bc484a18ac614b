// Changed regions: outside them the next frame draws exactly what the last one did.

#include "platform/render/frame_changes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"

namespace tw {
namespace {

DrawItem Quad(PixelRect rect, Color color = {1, 1, 1, 1}) {
  DrawItem item;
  item.rect = rect;
  item.color = color;
  return item;
}

// The item's own rectangle stands in for the laid-out box that Drawn takes as its second argument,
// which suits quads but not text that passes its rectangle.
std::vector<DrawnItem> Frame(const std::vector<DrawItem>& items) {
  std::vector<DrawnItem> out;
  for (const DrawItem& item : items) out.push_back(Drawn(item, item.rect));
  return out;
}

// One region must hold the whole rectangle; a rectangle covered only by several regions together
// does not count. Shared edges are accepted.
bool Covers(const std::vector<PixelRect>& regions, const PixelRect& r) {
  for (const PixelRect& region : regions)
    if (region.x <= r.x && region.y <= r.y && region.x + region.width >= r.x + r.width &&
        region.y + region.height >= r.y + r.height)
      return true;
  return false;
}

// kBack fills the 720 by 1280 frame and lies under the other three, which are far enough apart
// that a changed region around one need not touch another.
const PixelRect kBack{0, 0, 720, 1280};
const PixelRect kA{10, 10, 100, 50};
const PixelRect kB{300, 400, 80, 80};
const PixelRect kC{600, 1100, 40, 40};

TEST(FrameChanges, TheSameItemsChangeNothing) {
  auto frame = Frame({Quad(kBack), Quad(kA), Quad(kB)});
  EXPECT_TRUE(ChangedRegions(frame, frame).empty());
  // A frame built anew from equal items must also compare as unchanged, so the comparison goes by
  // content and not by which objects are compared.
  EXPECT_TRUE(
      MergeRegions(ChangedRegions(frame, Frame({Quad(kBack), Quad(kA), Quad(kB)})), 720, 1280)
          .empty());
}

TEST(FrameChanges, RegionsCoverWhatChangedAndNotTheRest) {
  const auto last = Frame({Quad(kBack), Quad(kA), Quad(kB), Quad(kC)});
  // Moved 30 to the right, the 80 wide quad spans x 330 to 410 where it spanned 300 to 380. Both
  // places need redrawing: the old one to uncover what lay beneath, the new one to show the quad.
  const PixelRect moved{kB.x + 30, kB.y, kB.width, kB.height};
  struct Case {
    const char* name;
    std::vector<DrawItem> next;
    std::vector<PixelRect> covered;
    std::vector<PixelRect> untouched;
  } cases[] = {
      {"a colour", {Quad(kBack), Quad(kA), Quad(kB, {1, 0, 0, 1}), Quad(kC)}, {kB}, {kA, kC}},
      {"a move", {Quad(kBack), Quad(kA), Quad(moved), Quad(kC)}, {kB, moved}, {kA, kC}},
      {"one more in the middle",
       {Quad(kBack), Quad(kA), Quad({50, 700, 20, 20}), Quad(kB), Quad(kC)},
       {{50, 700, 20, 20}},
       {kA, kB, kC}},
      {"one fewer", {Quad(kBack), Quad(kA), Quad(kC)}, {kB}, {kA, kC}},
      {"two swapped in the order", {Quad(kBack), Quad(kB), Quad(kA), Quad(kC)}, {kA, kB}, {kC}},
  };
  // The inserted and removed items shift the index of everything after them, yet kC, and kB after
  // the insertion, must stay untouched. Comparing the frames index by index would report those
  // too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto regions = MergeRegions(ChangedRegions(last, Frame(c.next)), 720, 1280);
    ASSERT_FALSE(regions.empty());
    for (const PixelRect& r : c.covered) EXPECT_TRUE(Covers(regions, r));
    for (const PixelRect& r : c.untouched)
      for (const PixelRect& region : regions) EXPECT_FALSE(Overlaps(region, r));
  }
}

TEST(FrameChanges, AMaterialParameterChangesItsImage) {
  auto material = std::make_shared<Material>("Shine");
  material->SetFloat("_ShineLocation", 0.2f);
  DrawItem shiny = Quad(kA);
  shiny.material = material.get();
  // Both frames refer to the same Material, which is altered in place below. The difference can be
  // found only because the drawn item keeps what the parameters were at this point, not just the
  // pointer.
  auto last = Frame({Quad(kBack), shiny, Quad(kB)});
  material->SetFloat("_ShineLocation", 0.2f);  // the same value is no change
  EXPECT_TRUE(ChangedRegions(last, Frame({Quad(kBack), shiny, Quad(kB)})).empty());
  material->SetFloat("_ShineLocation", 0.4f);
  auto regions =
      MergeRegions(ChangedRegions(last, Frame({Quad(kBack), shiny, Quad(kB)})), 720, 1280);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(Covers(regions, kA));
  EXPECT_FALSE(Overlaps(regions[0], kB));
}

TEST(FrameChanges, ExtentsFollowRotationClipAndWhatDrawsNothing) {
  DrawItem turned = Quad({100, 100, 100, 20});
  turned.rotation = 90;
  turned.pivotX = 150;
  turned.pivotY = 110;
  // The pivot (150, 110) is the centre of the 100 by 20 rectangle, so a quarter turn swaps the
  // sides around it: x 140 to 160, y 60 to 160. The tolerance allows for rounding in the sine and
  // cosine.
  PixelRect e = Drawn(turned, turned.rect).extent;
  EXPECT_NEAR(e.x, 140, 1e-3);
  EXPECT_NEAR(e.y, 60, 1e-3);
  EXPECT_NEAR(e.width, 20, 1e-3);
  EXPECT_NEAR(e.height, 100, 1e-3);

  DrawItem clipped = Quad({0, 0, 200, 200});
  clipped.clip = PixelRect{50, 50, 10, 10};
  EXPECT_EQ(Drawn(clipped, clipped.rect).extent, (PixelRect{50, 50, 10, 10}));

  // A text's extent is its laid-out box, which may pass its rectangle.
  DrawItem text = Quad({0, 0, 10, 10});
  text.kind = DrawItem::Kind::Text;
  EXPECT_EQ(Drawn(text, {0, 0, 300, 40}).extent, (PixelRect{0, 0, 300, 40}));

  // With alpha 0 in both frames, the change from white to black cannot be seen and must not cause
  // a redraw.
  auto last = Frame({Quad(kBack), Quad(kA, {1, 1, 1, 0})});
  EXPECT_TRUE(ChangedRegions(last, Frame({Quad(kBack), Quad(kA, {0, 0, 0, 0})})).empty())
      << "two invisible looks are the same picture";
}

TEST(FrameChanges, MergingSnapsJoinsAndKeepsToTheFrameAndTheLimit) {
  auto one = MergeRegions({{10.5f, 10.5f, 5, 5}}, 100, 100);
  ASSERT_EQ(one.size(), 1u);
  // The span 10.5 to 15.5 grows outward to whole pixels, 10 to 16, and then by one more pixel on
  // each side, 9 to 17, hence a width of 8.
  EXPECT_EQ(one[0], (PixelRect{9, 9, 8, 8}));
  EXPECT_EQ(MergeRegions({{10, 10, 20, 20}, {25, 25, 20, 20}}, 100, 100).size(), 1u);
  auto edge = MergeRegions({{-50, 90, 80, 80}}, 100, 100);
  ASSERT_EQ(edge.size(), 1u);
  // The margin is cut at the frame: x from -50 to 30 becomes 0 to 31, and y from 90 to 170 becomes
  // 89 to 100, giving 31 by 11.
  EXPECT_EQ(edge[0], (PixelRect{0, 89, 31, 11}));
  std::vector<PixelRect> scattered;
  // Twenty small squares along a diagonal, none touching the next. The limit of 4 forces distant
  // ones to be joined, and joining may enlarge regions but must not lose a square.
  for (int i = 0; i < 20; ++i) scattered.push_back({float(i * 40), float(i * 40), 4, 4});
  auto few = MergeRegions(scattered, 1000, 1000, 4);
  EXPECT_LE(few.size(), 4u);
  for (const PixelRect& r : scattered) EXPECT_TRUE(Covers(few, r));
  // A rectangle without width or height covers no pixels, so it must vanish before the margin
  // could give it an area.
  EXPECT_TRUE(MergeRegions({{0, 0, 0, 10}, {5, 5, 10, 0}}, 100, 100).empty());
}

}  // namespace
}  // namespace tw
