/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle, first through
 * the static ComputeLocalRect and then with a parent and child held by a Runtime. In the fixture,
 * rectangles are read after Layout, which goes parent first because the child is placed from the
 * parent's rectangle, pivot and rotation. The last test needs no layout: it compares a rotation
 * set as an angle with its quaternion form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"

namespace tw {
namespace {

constexpr float kEps = 1e-4f;

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, kEps);
  EXPECT_NEAR(r.y, want.y, kEps);
  EXPECT_NEAR(r.width, want.width, kEps);
  EXPECT_NEAR(r.height, want.height, kEps);
}

struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect wantLocal;  // around the own pivot
  Vec2 wantPivotInParent;
};

// The parent is 400 x 200, its pivot in the middle: local rectangle (-200, -100, 400, 200).
const Rect kParent{-200, -100, 400, 200};

TEST(RectTransform, AnchorsPivotAndOffsetsGiveTheRectangle) {
  // In the second case the anchors span the whole 400 x 200, so the size is 400 - 20 by 200 - 40,
  // and the middle pivot puts the corner at (-190, -80). In the last, both anchors are at x = 200:
  // the width is the size delta alone, 30, and the pivot lies at 200 - 8 = 192.
  const RectCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {-50, -25, 100, 50},
       {10, 20}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {-190, -80, 380, 160},
       {0, 0}},
      {"upper-left corner",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {100, 50},
       {0, -50, 100, 50},
       {-190, 80}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, -60, 400, 60}, {0, 100}},
      {"middle half, pivot lower left",
       {0.25f, 0.25f},
       {0.75f, 0.75f},
       {0, 0},
       {5, 5},
       {0, 0},
       {0, 0, 200, 100},
       {-95, -45}},
      {"right edge, pivot right",
       {1, 0},
       {1, 1},
       {1, 0.5f},
       {-8, 0},
       {30, -10},
       {-30, -95, 30, 190},
       {192, 0}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 pivotInParent;
    Rect r = RectTransform::ComputeLocalRect(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                                             c.sizeDelta, kParent, &pivotInParent);
    ExpectRect(r, c.wantLocal);
    EXPECT_NEAR(pivotInParent.x, c.wantPivotInParent.x, kEps);
    EXPECT_NEAR(pivotInParent.y, c.wantPivotInParent.y, kEps);
  }
}

// Laid out under a 400 x 200 parent whose lower-left corner is the canvas origin.
class RectFixture : public ::testing::Test {
 protected:
  RectFixture() : parent(rt.CreateObject("P")), child(parent.AddChild("C").Rect()) {
    parent.Rect().SetAnchors({0, 0}, {0, 0});
    parent.Rect().SetPivot({0.5f, 0.5f});
    parent.Rect().SetSizeDelta({400, 200});
    // The pivot is the middle of 400 x 200, so placing it at (200, 100) brings the lower-left
    // corner to the origin.
    parent.Rect().SetAnchoredPosition({200, 100});
  }
  void Layout() {
    RectTransform& p = parent.Rect();
    p.Layout({0, 0, 1000, 1000}, {0, 0}, 0);
    child.Layout(p.LocalRect(), p.CanvasPivot(), p.CanvasRotation());
  }
  Runtime rt;
  // Must stay between rt and child: members are initialised in the order they are declared, and
  // each of these is made from the one before.
  SceneObject& parent;
  RectTransform& child;
};

TEST_F(RectFixture, OffsetsAreTheCornersFromTheAnchors) {
  // In the first case the corners are (0 + 10, 0 + 20) and (400 - 30, 200 - 40), hence 360 x 140.
  // The second moves only the pivot and must give the same rectangle.
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
    Rect wantCanvas;
  } cases[] = {
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {10, 20, 360, 140}},
      {{0, 0}, {1, 1}, {0, 1}, {10, 20}, {-30, -40}, {10, 20, 360, 140}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.7f}, {-50, -10}, {50, 10}, {150, 90, 100, 20}},
  };
  for (const Case& c : cases) {
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetOffsetMin(c.offsetMin);
    child.SetOffsetMax(c.offsetMax);
    Layout();
    ExpectRect(child.CanvasRect(), c.wantCanvas);
    EXPECT_NEAR(child.OffsetMin().x, c.offsetMin.x, kEps);
    EXPECT_NEAR(child.OffsetMin().y, c.offsetMin.y, kEps);
    EXPECT_NEAR(child.OffsetMax().x, c.offsetMax.x, kEps);
    EXPECT_NEAR(child.OffsetMax().y, c.offsetMax.y, kEps);
  }
}

TEST_F(RectFixture, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
  Layout();
  child.SetAnchors({0.25f, 0}, {0.75f, 1});
  child.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  child.SetSizeWithCurrentAnchors(Axis::Vertical, 50);
  Layout();
  EXPECT_EQ(child.AnchorMin(), (Vec2{0.25f, 0}));
  EXPECT_EQ(child.AnchorMax(), (Vec2{0.75f, 1}));
  EXPECT_NEAR(child.LocalRect().width, 300, kEps);
  EXPECT_NEAR(child.LocalRect().height, 50, kEps);
  // Size delta is the size less the span of the anchors: 300 - 0.5 * 400 = 100, and 50 - 200 =
  // -150.
  EXPECT_NEAR(child.SizeDelta().x, 100, kEps);
  EXPECT_NEAR(child.SizeDelta().y, -150, kEps);
}

TEST_F(RectFixture, ChildrenTurnWithTheirParent) {
  parent.Rect().SetLocalEulerZ(90);
  // The parent's quarter turn carries this offset to (0, 50), so the child's pivot lands 50 above
  // the parent's. The two rotations add up: 90 + 15 = 105.
  child.SetAnchoredPosition({50, 0});
  child.SetLocalEulerZ(15);
  Layout();
  // The parent's pivot is at (200, 100); its x axis now points up the canvas.
  EXPECT_NEAR(child.CanvasPivot().x, 200, kEps);
  EXPECT_NEAR(child.CanvasPivot().y, 150, kEps);
  EXPECT_NEAR(child.CanvasRotation(), 105, kEps);
}

TEST(RectTransformRotation, EulerAndQuaternionAgree) {
  Runtime rt;
  RectTransform& r = rt.CreateObject("R").Rect();
  r.SetLocalEulerZ(90);
  Quaternion q = r.LocalRotation();
  // A quaternion holds the sine and cosine of half the angle, here 45 degrees, so both parts are
  // equal.
  EXPECT_NEAR(q.z, std::sqrt(0.5f), kEps);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), kEps);
  r.SetLocalRotation(mathf::EulerToQuaternion({0, 0, 30}));
  EXPECT_NEAR(r.LocalEulerZ(), 30, 1e-3f);
}

}  // namespace
}  // namespace tw
