// Holds on scaled time: the time scale reads 0 while anything holds it, and the scale set again
// once the last holder lets go.
#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace tw {
namespace {

TEST(ClockHolds, TimeRunsAgainOnlyWhenTheLastHolderLetsGo) {
  Clock clock;
  int menu = 0, panel = 0;
  clock.Hold(&menu);
  clock.Hold(&panel);
  clock.Hold(&panel);  // holding twice is holding once
  EXPECT_EQ(clock.TimeScale(), 0.0f);
  clock.Release(&panel);
  EXPECT_EQ(clock.TimeScale(), 0.0f) << "the menu still holds it";
  clock.Advance(0.5, 0.5);
  EXPECT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_EQ(clock.Time(), 0.0);
  clock.Release(&menu);
  EXPECT_EQ(clock.TimeScale(), 1.0f);
  clock.Release(&menu);  // letting go of what is not held changes nothing
  clock.Advance(0.5, 0.5);
  EXPECT_EQ(clock.Time(), 0.5);
}

TEST(ClockHolds, AScaleSetWhileHeldIsTheOneTimeRunsAtAfterwards) {
  Clock clock;
  int holder = 0;
  clock.Hold(&holder);
  clock.SetTimeScale(0.5f);
  EXPECT_EQ(clock.TimeScale(), 0.0f);
  EXPECT_EQ(clock.FreeTimeScale(), 0.5f);
  EXPECT_TRUE(clock.IsHeldBy(&holder));
  clock.Release(&holder);
  EXPECT_FALSE(clock.IsHeldBy(&holder));
  EXPECT_EQ(clock.TimeScale(), 0.5f);
}

}  // namespace
}  // namespace tw
