/*
 * Feeds JSON text to the string table parser and checks the two things it gives back: the items in
 * file order, and a list of readable faults. Bad elements do not stop the parse; they are dropped
 * or kept in part, and each is named by its index. Text over the size limit yields no items and a
 * single fault. Two items with the same key are no fault at this level.
 */
#include <gtest/gtest.h>

#include "localisation/localization_data.h"

namespace tw {
namespace {

TEST(LocalizationDataTest, ReadsItemsInOrderWithTheirTexts) {
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(
      R"({"items": [{"key": "B", "value": "b {0}"}, {"key": "A", "value": ""}], "extra": 1})",
      faults);
  // File order is kept, B before A, and the unknown member "extra" is ignored without a fault.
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
  // The first value wins inside an element, and the fault names the element by its kept key, "C"
  // and not "D". The doubled "x" lies deeper, inside "note", and is not reported.
  EXPECT_EQ(data.items[1].value, "first");
  EXPECT_EQ(data.items[2].key, "C");
  EXPECT_EQ(faults, (std::vector<std::string>{"items[1] (\"B\") repeats \"value\", the first kept",
                                              "items[2] (\"C\") repeats \"key\", the first kept"}));
}

TEST(LocalizationDataTest, ATableOverFourMegabytesIsRefusedUnread) {
  std::string text = R"({"items": [{"key": "A", "value": ")";
  // The filler alone is as long as the limit, so the whole text is over it.
  text += std::string(kMaxLocalizationBytes, 'x') + R"("}]})";
  std::vector<std::string> faults;
  EXPECT_TRUE(ParseLocalizationData(text, faults).items.empty());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("larger than 4 MB"), std::string::npos) << faults[0];

  text = R"({"items": [{"key": "A", "value": ")";
  // The 4 stands for the closing characters "}]} added after the filler, which makes the text
  // exactly as long as the limit. That length is still accepted.
  text += std::string(kMaxLocalizationBytes - text.size() - 4, 'x') + R"("}]})";
  faults.clear();
  EXPECT_EQ(ParseLocalizationData(text, faults).items.size(), 1u);
  EXPECT_TRUE(faults.empty());
}

// A table of small items at the size limit is read whole, and a repeat at its far end is found.
TEST(LocalizationDataTest, ATableOfSmallItemsAtTheSizeLimitIsReadWhole) {
  std::string text = R"({"items": [)";
  std::size_t count = 0;
  const std::string last = R"(, {"key": "K0", "value": "again", "value": "more"}]})";
  for (;; ++count) {
    std::string item = std::string(count ? ", " : "") + R"({"key": "K)" + std::to_string(count) +
                       R"(", "value": "text"})";
    // Room for the closing item is kept back, so the finished text stays within the limit. The
    // break skips the increment, which leaves count equal to the number of items added.
    if (text.size() + item.size() + last.size() > kMaxLocalizationBytes) break;
    text += item;
  }
  text += last;
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(text, faults);
  // The closing item has the key K0 again and is still kept as an item; the one fault is for its
  // doubled "value".
  ASSERT_EQ(data.items.size(), count + 1);
  EXPECT_EQ(data.items[count - 1].key, "K" + std::to_string(count - 1));
  EXPECT_EQ(data.items[count].value, "again");
  EXPECT_EQ(faults, (std::vector<std::string>{"items[" + std::to_string(count) +
                                              "] (\"K0\") repeats \"value\", the first kept"}));
}

TEST(LocalizationDataTest, ElementsOfAnyShapeAreNamedInOrder) {
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(
      R"({"items": [3, [{"key": "X", "value": "x"}], {"key": {"key": "Y"}, "value": "y"},
                    {"key": "A", "value": ["a"]}, {"key": "", "value": "e", "key": "Z"}],
          "other": {"items": 1}})",
      faults);
  // Two of five elements survive. The objects nested in items[1] and in the key of items[2] are
  // not taken for items, and the "items" inside "other" does not count as a repeat.
  ASSERT_EQ(data.items.size(), 2u);
  EXPECT_EQ(data.items[0].key, "A");
  // An item without a text is kept with an empty optional, unlike an item whose text is "".
  EXPECT_FALSE(data.items[0].value);
  // An empty string is a valid key. Its fault has no name in brackets, as there is none to show.
  EXPECT_EQ(data.items[1].key, "");
  EXPECT_EQ(data.items[1].value, "e");
  EXPECT_EQ(faults,
            (std::vector<std::string>{"items[0] is not an object", "items[1] is not an object",
                                      "items[2] has no \"key\" string",
                                      "items[3] (\"A\") has no \"value\" string",
                                      "items[4] repeats \"key\", the first kept"}));
}

}  // namespace
}  // namespace tw
