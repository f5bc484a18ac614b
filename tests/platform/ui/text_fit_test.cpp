/*
 * Checks that best-fit text is drawn at the largest whole size that its box and size bounds allow,
 * and that text options arrive in the draw items. The parameterised tests run once with the
 * measurer the fixture starts with and once with the SDL one. They read the chosen size from the
 * item recorded by the renderer, then measure the same text again to confirm that it fits and that
 * one size more does not.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/sdl_text_measurer.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace tw {
namespace {

using test::UiFixture;

struct FitCase {
  const char* text;
  Vec2 box;
  HorizontalWrapMode wrap;
  int minSize, maxSize;
  float approximateSize;  // what the approximate measurer's sizes make of it
};

// The sizes are for scale 1. The first one agrees with half the size per Latin character: 15
// characters are 97.5 wide at 13 and 105 at 14, which is over the box width of 100. The third and
// fourth hit their bounds instead of the box.
const FitCase kFitCases[] = {
    {"Sound and music", {100, 30}, HorizontalWrapMode::Overflow, 6, 40, 13},
    {"Sound and music", {100, 60}, HorizontalWrapMode::Wrap, 6, 40, 22},
    {"Music", {300, 100}, HorizontalWrapMode::Overflow, 10, 40, 40},  // the maximum
    {"A caption much longer than fits", {50, 20}, HorizontalWrapMode::Overflow, 10, 40, 10},  // min
    {"音乐", {60, 40}, HorizontalWrapMode::Overflow, 6, 40, 30},
    {"カードをめくって、同じ絵を探そう", {200, 80}, HorizontalWrapMode::Wrap, 8, 60, 22},
};

// Best fit on both measurers: the approximate one of headless tests and the SDL one of the window.
class TextFit : public UiFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // The swap comes before a label exists, so no size has been worked out with the other
    // measurer.
    if (GetParam())
      rt.SetService<TextMeasurer>(
          std::make_unique<SdlTextMeasurer>(std::make_shared<FontLibrary>()));
  }
  bool Sdl() const { return GetParam(); }

  Text& Label(SceneObject& canvas, const FitCase& c) {
    Text& t = Box(canvas, "Label", {360, 640}, c.box).AddComponent<Text>();
    t.SetText(c.text);
    t.SetFontSize(100);  // not used under best fit
    t.SetHorizontalOverflow(c.wrap);
    t.SetResizeTextForBestFit(true);
    t.SetResizeTextSizes(c.minSize, c.maxSize);
    return t;
  }
  bool Fits(const FitCase& c, float size, float scale) {
    Vec2 box{c.box.x * scale, c.box.y * scale};
    // Only a wrapping label hands its box width to the measurer. An overflowing one passes 0, and
    // the width check below then applies to its unwrapped line.
    Vec2 s = MeasurerOf(rt).Measure(c.text, size, FontStyle::Normal,
                                    c.wrap == HorizontalWrapMode::Wrap ? box.x : 0);
    return s.x <= box.x && s.y <= box.y;
  }
};

TEST_P(TextFit, DrawsAtTheLargestSizeThatFitsWithinTheBounds) {
  for (float scale : {1.0f, 2.0f}) {
    for (const FitCase& c : kFitCases) {
      SCOPED_TRACE(testing::Message() << c.text << " at scale " << scale);
      rt.GetService<Screen>()->SetSize(int(720 * scale), int(1280 * scale));
      SceneObject* canvas = nullptr;
      rt.Build([&] {
        canvas = &MakeCanvas();
        Label(*canvas, c);
      });
      Frame();
      ASSERT_EQ(renderer->items.size(), 1u);
      float size = renderer->items[0].fontSize;
      if (!Sdl()) {
        EXPECT_EQ(size, c.approximateSize * scale);
      }
      // The bounds are in canvas units but the drawn size is in pixels, so they grow with the
      // scale: 6 to 40 becomes 12 to 80 at scale 2.
      int low = int(std::lround(float(c.minSize) * scale));
      int high = int(std::lround(float(c.maxSize) * scale));
      EXPECT_GE(size, float(low));
      EXPECT_LE(size, float(high));
      // At the lower bound the text may still be too big for its box, as with the long caption at
      // 10, so the fit is checked only above it.
      if (size > float(low)) {
        EXPECT_TRUE(Fits(c, size, scale));
      }
      // Sizes go in whole steps, so a failing size + 1 proves that this one is the largest. At the
      // upper bound the next size could well fit.
      if (size < float(high)) {
        EXPECT_FALSE(Fits(c, size + 1, scale));
      }
      // The next case expects exactly one draw item, so this label has to go first.
      rt.Destroy(*canvas);
      Frame();
    }
  }
}

TEST_P(TextFit, FollowsItsTextAndRectangleAndOnlyThen) {
  Text* label = nullptr;
  rt.Build([&] { label = &Label(MakeCanvas(), kFitCases[0]); });
  Frame();
  float wide = renderer->items.at(0).fontSize;
  label->SetText("Sound and music and more");
  Frame();
  float longer = renderer->items.at(0).fontSize;
  EXPECT_LT(longer, wide);
  label->Object().Rect().SetSizeDelta({200, 30});
  Frame();
  EXPECT_GT(renderer->items.at(0).fontSize, longer);
  label->SetResizeTextForBestFit(false);
  Frame();
  // The font size set in Label was kept all along and applies again once best fit is off.
  EXPECT_EQ(renderer->items.at(0).fontSize, 100);
}

INSTANTIATE_TEST_SUITE_P(Measurers, TextFit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Sdl" : "Approximate";
                         });

TEST_F(UiFixture, TextOptionsReachTheDrawItem) {
  Text* label = nullptr;
  rt.Build([&] {
    label = &Box(MakeCanvas(), "Label", {360, 640}, {100, 40}).AddComponent<Text>();
    label->SetText("Caption");
  });
  Frame();
  ASSERT_EQ(renderer->items.size(), 1u);
  // Neither option has been set yet, so the first frame pins the defaults: wrapping, without
  // truncation.
  EXPECT_TRUE(renderer->items[0].wrap);
  EXPECT_FALSE(renderer->items[0].truncate);
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(VerticalWrapMode::Truncate);
  Frame();
  EXPECT_FALSE(renderer->items[0].wrap);
  EXPECT_TRUE(renderer->items[0].truncate);
}

}  // namespace
}  // namespace tw
