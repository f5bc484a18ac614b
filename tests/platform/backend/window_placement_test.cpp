/*
 * Checks where PlaceWindow puts a window, given a display's usable area and perhaps a requested
 * size. The frame it returns leaves out the title bar, so kTitleBarAllowance is added above it
 * before asking whether all of it fits and is centred. Without a request the game's shape is
 * fitted to the display; a request keeps its size.
 */
#include "platform/backend/sdl/window_placement.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

bool Inside(const ScreenArea& inner, const ScreenArea& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(WindowPlacement, TheGameShapeFitsWhollyOnEveryDisplayCentred) {
  struct Case {
    const char* display;
    ScreenArea usable;
    // These agree with nine tenths of the usable height less a 32 pixel title bar, cut to whole
    // pixels: 728 x 0.9 - 32 gives 623, and 623 x 9 / 16 gives 350.
    WindowSize expected;
  } cases[] = {
      {"small laptop, panel at the bottom", {0, 0, 1366, 728}, {350, 623}},
      {"1280x1024 desktop", {0, 0, 1280, 1024}, {500, 889}},
      {"1080p, panel at the top", {0, 40, 1920, 1040}, {508, 904}},
      {"4K", {0, 0, 3840, 2120}, {1055, 1876}},
      {"portrait monitor", {0, 0, 1080, 1880}, {933, 1660}},
      {"second display to the right", {1920, 0, 2560, 1400}, {690, 1228}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    WindowPlacement p = PlaceWindow(c.usable, std::nullopt);
    EXPECT_EQ((WindowSize{p.frame.width, p.frame.height}), c.expected);
    // Portrait, the game's own shape within a pixel.
    EXPECT_NEAR(float(p.frame.width) / float(p.frame.height), 720.0f / 1280.0f, 0.002f);
    ScreenArea outer{p.frame.x, p.frame.y - kTitleBarAllowance, p.frame.width,
                     p.frame.height + kTitleBarAllowance};
    EXPECT_TRUE(Inside(outer, c.usable));
    int left = p.frame.x - c.usable.x;
    int right = c.usable.x + c.usable.width - (p.frame.x + p.frame.width);
    EXPECT_LE(std::abs(left - right), 1);
    int above = outer.y - c.usable.y;
    int below = c.usable.y + c.usable.height - (outer.y + outer.height);
    EXPECT_LE(std::abs(above - below), 1);
    EXPECT_EQ(p.minimum, kMinimumWindowSize);
  }
}

TEST(WindowPlacement, ADisplayTooSmallForTheMinimumStillGetsTheWholeWindow) {
  ScreenArea tiny{0, 0, 640, 400};
  WindowPlacement p = PlaceWindow(tiny, std::nullopt);
  EXPECT_LE(p.frame.height + kTitleBarAllowance, 400);
  // A minimum 480 high cannot fit in 400, so it comes down to the window itself.
  EXPECT_EQ(p.minimum, (WindowSize{p.frame.width, p.frame.height}));
}

TEST(WindowPlacement, ARequestedSizeIsKeptEvenBeyondTheDisplay) {
  ScreenArea usable{0, 0, 1280, 1024};
  WindowPlacement fits = PlaceWindow(usable, WindowSize{400, 300});
  // x is (1280 - 400) / 2 = 440; y is 32 + (1024 - 332) / 2 = 378, the title bar counted in.
  EXPECT_EQ(fits.frame, (ScreenArea{440, 378, 400, 300}));
  EXPECT_EQ(fits.minimum, (WindowSize{400, 270})) << "landscape: the landscape form, no wider";

  // Centred, the title bar would start at (1024 - 1312) / 2 = -144, above the display.
  WindowPlacement large = PlaceWindow(usable, WindowSize{720, 1280});
  EXPECT_EQ(large.frame.width, 720);
  EXPECT_EQ(large.frame.height, 1280);
  // Its top (and title bar) stay on the display, where the player can grab it.
  EXPECT_EQ(large.frame.y, kTitleBarAllowance);
}

}  // namespace
}  // namespace tw
