/*
 * Checks the wrapping and rounding helpers of mathf against tables of worked cases, naming the row
 * in a trace so that a failure inside the loop can be placed. Angles are in degrees.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(MathTest, RepeatWrapsIntoTheHalfOpenRange) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {370, 360, 10},  {-10, 360, 350}, {360, 360, 0},    {-360, 360, 0},
      {0, 360, 0},     {725, 360, 5},   {-1e-7f, 360, 0},  // not 360 after rounding
      {5.5f, 2, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " in " << c.length);
    float r = mathf::Repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, c.length);
  }
}

TEST(MathTest, DeltaAngleIsTheShorterTurn) {
  struct Case {
    float from, to, expected;
  };
  // A half turn gives +180 in both directions, so results lie above -180 and up to 180. From 0 to
  // 181 the shorter way is back: 181 - 360 = -179.
  const Case cases[] = {
      {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
      {0, 181, -179}, {-720, 90, 90}, {45, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    EXPECT_NEAR(mathf::DeltaAngle(c.from, c.to), c.expected, 1e-4);
  }
}

TEST(MathTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  const float in[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2.4f, 2.6f};
  // A negative zero from -0.5 would pass too, as it compares equal to 0.
  const float out[] = {0, 2, 2, 0, -2, -2, 2, 3};
  for (size_t i = 0; i < std::size(in); ++i) {
    SCOPED_TRACE(in[i]);
    EXPECT_EQ(mathf::RoundHalfEven(in[i]), out[i]);
  }
}

}  // namespace
}  // namespace tw
