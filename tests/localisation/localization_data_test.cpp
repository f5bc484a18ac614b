#include <gtest/gtest.h>

#include "localisation/localization_data.h"
#include "localisation/utf8.h"

namespace tw {
namespace {

TEST(Utf8Test, FindsTheFirstIllFormedSequence) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {"ascii", "plain", std::nullopt},
      {"two, three and four bytes", "\xC3\xA9 \xE7\xBF\xBB \xF0\x9F\x83\x8F", std::nullopt},
      {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt},
      {"stray continuation byte", "ab\x80", 2},
      {"overlong two bytes", "\xC0\xAF", 0},
      {"overlong three bytes", "x\xE0\x80\xAF", 1},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"cut short at the end", "ok\xE7\xBF", 2},
      {"bad continuation", "\xE7\x28\xBB", 0},
      {"byte FF", "\xFF", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.expected) << c.name;
}

TEST(LocalizationDataTest, ReadsItemsInOrderWithTheirTexts) {
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(
      R"({"items": [{"key": "B", "value": "b {0}"}, {"key": "A", "value": ""}], "extra": 1})",
      faults);
  ASSERT_EQ(data.items.size(), 2u);
  EXPECT_EQ(data.items[0].key, "B");
  EXPECT_EQ(data.items[0].value, "b {0}");
  EXPECT_EQ(data.items[1].key, "A");
  EXPECT_EQ(data.items[1].value, "");
  EXPECT_TRUE(faults.empty());
}

TEST(LocalizationDataTest, ByteOrderMarkIsAccepted) {
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(
      "\xEF\xBB\xBF{\"items\": [{\"key\": \"A\", \"value\": \"a\"}]}", faults);
  EXPECT_EQ(data.items.size(), 1u);
  EXPECT_TRUE(faults.empty());
}

TEST(LocalizationDataTest, AMemberRepeatedInsideAnElementKeepsItsFirstValueAndIsReported) {
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(
      R"({"items": [{"key": "A", "value": "a"},
                    {"key": "B", "value": "first", "value": "second"},
                    {"key": "C", "key": "D", "value": "c", "note": {"x": 1, "x": 2}}]})",
      faults);
  ASSERT_EQ(data.items.size(), 3u);
  EXPECT_EQ(data.items[1].value, "first");
  EXPECT_EQ(data.items[2].key, "C");
  EXPECT_EQ(faults, (std::vector<std::string>{"items[1] (\"B\") repeats \"value\", the first kept",
                                              "items[2] (\"C\") repeats \"key\", the first kept"}));
}

TEST(LocalizationDataTest, ATableOverFourMegabytesIsRefusedUnread) {
  std::string text = R"({"items": [{"key": "A", "value": ")";
  text += std::string(kMaxLocalizationBytes, 'x') + R"("}]})";
  std::vector<std::string> faults;
  EXPECT_TRUE(ParseLocalizationData(text, faults).items.empty());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("larger than 4 MB"), std::string::npos) << faults[0];

  text = R"({"items": [{"key": "A", "value": ")";
  text += std::string(kMaxLocalizationBytes - text.size() - 4, 'x') + R"("}]})";
  faults.clear();
  EXPECT_EQ(ParseLocalizationData(text, faults).items.size(), 1u);
  EXPECT_TRUE(faults.empty());
}

}  // namespace
}  // namespace tw
