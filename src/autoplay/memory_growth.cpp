/*
 * Reduces the series of round ends to three medians taken from sorted copies, then turns two
 * comparisons into an empty verdict or one line of text.
 */
#include "autoplay/memory_growth.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

namespace tw {

std::string MemoryGrowth(const std::vector<std::size_t>& roundEnds, std::size_t noiseBytes) {
  if (roundEnds.size() < 7) return "";
  const std::span<const std::size_t> steady(roundEnds.data() + 1, roundEnds.size() - 1);
  // The middle takes what the division leaves over: 9 rounds give 8 steady values, cut 2, 4, 2.
  const size_t third = steady.size() / 3;
  const auto first = steady.first(third), last = steady.last(third);
  const auto middle = steady.subspan(third, steady.size() - 2 * third);
  // Works on a copy, since nth_element reorders. An even count yields the upper middle value.
  auto median = [](std::span<const std::size_t> rounds) {
    std::vector<std::size_t> sorted(rounds.begin(), rounds.end());
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  };
  // Adds the noise instead of subtracting medians: an unsigned difference would wrap when memory
  // fell.
  auto above = [&](std::span<const std::size_t> later, std::span<const std::size_t> earlier) {
    return median(later) > median(earlier) + noiseBytes;
  };
  if (!above(middle, first) || !above(last, middle)) return "";
  constexpr double kMiB = 1024.0 * 1024.0;
  char text[160];
  std::snprintf(text, sizeof text,
                "resident memory kept growing over %zu rounds: %.1f MiB after round 2, %.1f MiB "
                "after the last",
                roundEnds.size(), double(steady.front()) / kMiB, double(steady.back()) / kMiB);
  return text;
}

}  // namespace tw
