// The levels named on the command line for the built-in player.

#include <gtest/gtest.h>

#include "autoplay/level_list.h"

namespace tw {
namespace {

TEST(LevelListTest, AllIsEveryLevelInTheOrderOfTheLevelSelection) {
  std::string error;
  std::optional<std::vector<int>> levels = ParseLevelList("all", error);
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 18u);
  EXPECT_EQ(levels->front(), 101);
  // Index 3 is the first level of the second hundred, so exactly three levels come before it.
  EXPECT_EQ((*levels)[3], 201);
  EXPECT_EQ(levels->back(), 603);
}

TEST(LevelListTest, ListsAreTakenInTheirOwnOrderAndAnythingElseIsNamed) {
  struct Case {
    const char* text;
    std::vector<int> levels;  // empty: refused
    const char* named;        // what the refusal names
  };
  // Order and repeats are kept. One bad entry refuses the whole list, even when the others are
  // valid: "101,,203" fails on the empty entry between its commas. Spaces are not trimmed and case
  // matters.
  const Case cases[] = {
      {"101,203,603", {101, 203, 603}, ""},
      {"603,101", {603, 101}, ""},
      {"302,302", {302, 302}, ""},
      {"402", {402}, ""},
      {"", {}, "''"},
      {"700", {}, "'700'"},
      {"104", {}, "'104'"},
      {"101,,203", {}, "''"},
      {"101,", {}, "''"},
      {" 101", {}, "' 101'"},
      {"101x", {}, "'101x'"},
      {"ALL", {}, "'ALL'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<std::vector<int>> levels = ParseLevelList(c.text, error);
    // An empty expected list marks a refusal, so this table cannot express an accepted list with
    // no levels.
    if (c.levels.empty()) {
      EXPECT_FALSE(levels);
      EXPECT_NE(error.find(c.named), std::string::npos) << error;
    } else {
      // An ASSERT, because the next line dereferences the optional.
      ASSERT_TRUE(levels) << error;
      EXPECT_EQ(*levels, c.levels);
    }
  }
}

}  // namespace
}  // namespace tw
