/*
 * Checks the shortest scientific text of floats and doubles, first against fixed strings and then
 * by comparing the printf route with the main one over many values. The float and double overloads
 * differ: 1.0f / 3 needs only eight digits to read back as the same float.
 */
#include "platform/text/shortest_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace tw {
namespace {

TEST(ShortestDigits, KnownValues) {
  EXPECT_EQ(ShortestScientific(8.8f), "8.8e+00");
  EXPECT_EQ(ShortestScientific(0.05), "5e-02");
  EXPECT_EQ(ShortestScientific(1.0f / 3), "3.3333334e-01");
  EXPECT_EQ(ShortestScientific(-2.5), "-2.5e+00");
  EXPECT_EQ(ShortestScientific(std::numeric_limits<double>::denorm_min()), "5e-324");
  EXPECT_EQ(ShortestScientific(std::numeric_limits<float>::infinity()), "");
  EXPECT_EQ(ShortestScientific(std::nan("")), "");
}

// The printf fallback, which builds without to_chars use, must give what to_chars gives.
TEST(ShortestDigits, PrintingAgreesWithToChars) {
  // The fixed seed repeats the same values each run, so a failure can be reproduced.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t raw = bits();
    double d;
    std::memcpy(&d, &raw, sizeof d);
    // Raw bit patterns also reach subnormals, infinities and NaNs, which evenly spread numbers
    // would hardly touch.
    std::uint32_t raw32 = static_cast<std::uint32_t>(raw >> 17);
    float f;
    std::memcpy(&f, &raw32, sizeof f);
    ASSERT_EQ(ShortestScientificByPrinting(d), ShortestScientific(d)) << raw;
    ASSERT_EQ(ShortestScientificByPrinting(f), ShortestScientific(f)) << raw32;
  }
  for (float f : {0.1f, 8.8f, 1e-7f, 16777216.f, 3.4028235e38f, 1e-45f, 0.0f, -0.0f})
    EXPECT_EQ(ShortestScientificByPrinting(f), ShortestScientific(f)) << f;
}

}  // namespace
}  // namespace tw
