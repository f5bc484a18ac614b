// An image with a preserved aspect draws its picture as the largest rectangle of that shape in the
// middle of its own; the rectangle and its hit area stay whole.

#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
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
