// An image with a preserved aspect draws its picture as the largest rectangle of that shape in the
// middle of its own; the rectangle and its hit area stay whole, and a matte colour fills it
// behind the picture. A fitter keeps a frame, and a picture with it, at one shape in its parent.

#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "ui_fixture.h"

namespace tw {
namespace {

class PreserveAspect : public test::UiFixture {
 protected:
  PreserveAspect() {
    rt.Build([&] { image = &ImageBox(MakeCanvas(), "Card", {200, 300}, {100, 160}); });
    Frame();
  }
  PixelRect Drawn() const {
    EXPECT_EQ(renderer->items.size(), 1u);
    return renderer->items.empty() ? PixelRect{} : renderer->items.front().rect;
  }
  Image* image = nullptr;
};

TEST_F(PreserveAspect, FitsThePictureInsideTheRectangleCentred) {
  const PixelRect whole = Drawn();
  ASSERT_EQ(whole, (PixelRect{150, 900, 100, 160}));
  struct Case {
    float aspect;
    PixelRect drawn;
  } cases[] = {
      {1, {150, 930, 100, 100}},       // limited by the width
      {2, {150, 955, 100, 50}},        // wide: bands above and below
      {0.25f, {180, 900, 40, 160}},    // narrow: bands left and right
      {0.625f, {150, 900, 100, 160}},  // the rectangle's own shape
      {0, {150, 900, 100, 160}},       // stretched
      {-3, {150, 900, 100, 160}},      // taken as stretched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    image->SetPreserveAspect(c.aspect);
    Frame();
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(ScreenRect(image->Object()), whole);
  }
}

TEST_F(PreserveAspect, AMatteFillsTheWholeRectangleBehindThePicture) {
  image->SetPreserveAspect(2);
  image->SetMatteColor({0.1f, 0.2f, 0.3f, 0.5f});
  Frame();
  ASSERT_EQ(renderer->items.size(), 2u);
  EXPECT_EQ(renderer->items[0].rect, (PixelRect{150, 900, 100, 160}));
  EXPECT_EQ(renderer->items[0].sprite, nullptr) << "a plain quad";
  EXPECT_EQ(renderer->items[0].color, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(renderer->items[1].rect, (PixelRect{150, 955, 100, 50}));
  image->SetPreserveAspect(0);  // stretched, the picture leaves nothing to fill
  Frame();
  EXPECT_EQ(Drawn(), (PixelRect{150, 900, 100, 160}));
}

TEST_F(PreserveAspect, AFitterKeepsItsFrameAndItsPictureAtOneShapeCentredInTheParent) {
  AspectRatioFitter* fitter = nullptr;
  SceneObject* frame = nullptr;
  rt.Build([&] {
    frame = &image->Object().AddChild("Frame");
    fitter = &frame->AddComponent<AspectRatioFitter>();
    fitter->aspectRatio = 0.5f;  // standing, twice as high as wide
    fitter->turnsWithParent = true;
    fitter->picture = image;
  });
  struct Case {
    Vec2 parent;
    PixelRect frame;
    float aspect;
  } cases[] = {
      {{100, 160}, {160, 900, 80, 160}, 0.5f},   // high enough: the parent's height
      {{100, 300}, {150, 930, 100, 200}, 0.5f},  // taller: the parent's width
      {{300, 100}, {150, 930, 200, 100}, 2},     // lying: the shape lies too
      {{100, 100}, {150, 925, 100, 50}, 2},      // a square counts as lying
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent.x << "x" << c.parent.y);
    image->Object().Rect().SetSizeDelta(c.parent);
    Frame();
    Frame();  // the frame's new anchors take effect in the next layout
    const PixelRect parent = ScreenRect(image->Object());
    const PixelRect r = ScreenRect(*frame);
    EXPECT_NEAR(r.width, c.frame.width, 0.01f);
    EXPECT_NEAR(r.height, c.frame.height, 0.01f);
    EXPECT_NEAR(r.x - parent.x, parent.x + parent.width - (r.x + r.width), 0.01f) << "centred";
    EXPECT_NEAR(r.y - parent.y, parent.y + parent.height - (r.y + r.height), 0.01f);
    EXPECT_FLOAT_EQ(image->preserveAspect(), c.aspect) << "the picture at the frame's shape";
  }
  fitter->turnsWithParent = false;
  image->Object().Rect().SetSizeDelta({300, 100});
  Frame();
  Frame();
  EXPECT_NEAR(ScreenRect(*frame).width, 50, 0.01f) << "standing in a lying parent";
}

TEST_F(PreserveAspect, TheHitAreaStaysTheWholeRectangle) {
  image->SetPreserveAspect(1);
  Frame();
  EXPECT_EQ(RaycastTop(rt, {155, 905}), &image->Object());  // above the drawn picture
}

TEST_F(PreserveAspect, ADrawTransformScalesTheFittedPicture) {
  image->SetPreserveAspect(1);
  image->SetDrawTransform({{0.5f, 1}, {}, {1, 1, 1, 1}, nullptr, nullptr});
  Frame();
  EXPECT_EQ(Drawn(), (PixelRect{175, 930, 50, 100}));
}

}  // namespace
}  // namespace tw
