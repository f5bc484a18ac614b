// The soak's verdict on resident memory across rounds.

#include <gtest/gtest.h>

#include <functional>

#include "autoplay/memory_growth.h"

namespace tw {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Builds the sizes in bytes from a formula in MiB; `i` counts rounds from 0, and fractions of a
// byte are cut off.
std::vector<std::size_t> Rounds(int count, const std::function<double(int)>& mib) {
  std::vector<std::size_t> rounds;
  for (int i = 0; i < count; ++i) rounds.push_back(std::size_t(mib(i) * double(kMiB)));
  return rounds;
}

TEST(MemoryGrowthTest, OnlyMemoryThatKeepsGrowingIsGrowth) {
  struct Case {
    const char* name;
    std::vector<std::size_t> rounds;
    bool growing;
  };
  // A single step is not growth wherever it falls, but a step in every third is: rounds 0, 10 and
  // 20 begin at 25, 29 and 33 MiB. Six rounds give no verdict even at 5 MiB a round.
  const Case cases[] = {
      {"flat with the allocator's noise", Rounds(40, [](int i) { return 25 + (i % 3) * 0.2; }),
       false},
      {"a leak of 2 MiB a round", Rounds(10, [](int i) { return 25 + 2.0 * i; }), true},
      {"a slow leak over many rounds", Rounds(120, [](int i) { return 25 + 0.1 * i; }), true},
      {"one step up, then a plateau", Rounds(30, [](int i) { return i < 15 ? 25 : 31; }), false},
      {"one step up early", Rounds(30, [](int i) { return i < 5 ? 25 : 31; }), false},
      {"one step up late", Rounds(30, [](int i) { return i < 25 ? 25 : 31; }), false},
      {"a step up in every third", Rounds(30, [](int i) { return 25 + 4.0 * (i / 10); }), true},
      {"a long warm-up, then flat", Rounds(30, [](int i) { return i < 8 ? 10 + 2.0 * i : 26; }),
       false},
      {"a first round far below the rest", Rounds(12, [](int i) { return i == 0 ? 5 : 25; }),
       false},
      {"too few rounds to tell", Rounds(6, [](int i) { return 25 + 5.0 * i; }), false},
      {"growth within the noise", Rounds(30, [](int i) { return 25 + 0.01 * i; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The half MiB passed here separates the two slowest rises: the one within the noise gains
    // 0.29 MiB over its 30 rounds, the slow leak 11.9 MiB over its 120.
    const std::string verdict = MemoryGrowth(c.rounds, kMiB / 2);
    // An empty verdict means no growth; otherwise the text describes it.
    EXPECT_EQ(!verdict.empty(), c.growing) << verdict;
  }
}

TEST(MemoryGrowthTest, TheVerdictNamesTheRoundsAndTheSizes) {
  // The sizes run 20, 22, ... 38 MiB. The verdict counts rounds from 1, so "round 2" is `i` = 1,
  // at 22 MiB, and the last is `i` = 9, at 38 MiB.
  const std::string verdict = MemoryGrowth(Rounds(10, [](int i) { return 20 + 2.0 * i; }), 0);
  EXPECT_NE(verdict.find("over 10 rounds"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("22.0 MiB after round 2"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("38.0 MiB after the last"), std::string::npos) << verdict;
}

}  // namespace
}  // namespace tw
