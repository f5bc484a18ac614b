// The window's minimum size follows its orientation as the player turns it.

#include <gtest/gtest.h>

#include "platform/backend/sdl/window_placement.h"

namespace tw {
namespace {

TEST(WindowMinimum, TakesTheWindowsOwnOrientation) {
  // Portrait: the portrait form; landscape: the landscape form, so 640 x 360 may stay so; a
  // square counts as portrait; never more than the window is.
  EXPECT_EQ(MinimumFor({720, 1280}), (WindowSize{270, 480}));
  EXPECT_EQ(MinimumFor({640, 360}), (WindowSize{480, 270}));
  EXPECT_EQ(MinimumFor({1920, 1080}), (WindowSize{480, 270}));
  EXPECT_EQ(MinimumFor({500, 500}), (WindowSize{270, 480}));
  EXPECT_EQ(MinimumFor({400, 300}), (WindowSize{400, 270}));
  EXPECT_EQ(MinimumFor({200, 100}), (WindowSize{200, 100}));
  EXPECT_EQ(MinimumFor({260, 400}), (WindowSize{260, 400}));
  EXPECT_EQ(PlaceWindow({0, 0, 2560, 1440}, WindowSize{640, 360}).minimum, (WindowSize{480, 270}));
}

}  // namespace
}  // namespace tw
