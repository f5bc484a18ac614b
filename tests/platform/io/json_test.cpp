/*
 * Checks that parsing reports bad text through an empty result and an optional error string, and
 * that the typed getters then read members without throwing, giving the caller's fallback where a
 * member is absent or does not fit the type.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <map>

namespace tw {
namespace {

TEST(Json, ReadsAStringTableIntoPlainRecords) {
  std::string error;
  // The leading byte order mark has to be skipped, and the last element, 7, is deliberately no
  // object.
  auto doc = ParseJson(
      "\xEF\xBB\xBF{\"items\":[{\"key\":\"TITLE\",\"value\":\"Tarnwell\"},"
      "{\"key\":\"LANG\",\"value\":\"\xE4\xB8\xAD\xE6\x96\x87\"},{\"key\":\"NO_VALUE\"},7]}",
      &error);
  ASSERT_TRUE(doc.has_value()) << error;
  std::map<std::string, std::string> table;
  // No check per element is needed: 7 has no "key" or "value", so it lands under "" with "?".
  for (const auto& item : ArrayMember(*doc, "items"))
    table[JsonString(item, "key")] = JsonString(item, "value", "?");
  EXPECT_EQ(table.at("TITLE"), "Tarnwell");
  EXPECT_EQ(table.at("LANG"), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(table.at("NO_VALUE"), "?");
  EXPECT_EQ(table.at(""), "?");  // the non-object element reads as defaults
}

TEST(Json, MalformedTextIsAResultNotAnException) {
  // Empty text is an error too, not an empty document, and so is a byte that is not UTF-8.
  for (const char* text : {"", "{", "{\"items\": [}", "{} trailing", "\"\xFF\"", "nul"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_FALSE(ParseJson("[").has_value());  // no error wanted
}

TEST(Json, TypedGettersFallBackOnMissingOrMistypedMembers) {
  auto doc = ParseJson(R"({"i": 42, "neg": -3, "big": 3000000000, "f": 1.5, "s": "x", "b": true,
                           "huge": 1e300, "u": 18446744073709551615})");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(JsonInt(*doc, "i"), 42);
  EXPECT_EQ(JsonInt(*doc, "neg"), -3);
  // 3000000000 is above 2147483647, so the fallback comes back instead of a wrapped number.
  EXPECT_EQ(JsonInt(*doc, "big", -1), -1);  // out of int range
  EXPECT_EQ(JsonInt64(*doc, "big"), 3000000000LL);
  EXPECT_EQ(JsonInt64(*doc, "u", -1), -1);
  EXPECT_EQ(JsonInt(*doc, "f", -1), -1);  // a fraction is not an integer
  EXPECT_EQ(JsonInt(*doc, "s", -1), -1);
  EXPECT_EQ(JsonFloat(*doc, "f"), 1.5f);
  EXPECT_EQ(JsonFloat(*doc, "i"), 42.0f);
  // 1e300 is beyond the float range of about 3.4e38; the fallback replaces what would be infinity,
  // while JsonDouble keeps the value.
  EXPECT_EQ(JsonFloat(*doc, "huge", -1), -1);
  EXPECT_EQ(JsonDouble(*doc, "huge"), 1e300);
  EXPECT_EQ(JsonString(*doc, "i", "d"), "d");
  EXPECT_TRUE(JsonBool(*doc, "b"));
  // Numbers are not turned into truth values: 42 reads as the default, false.
  EXPECT_FALSE(JsonBool(*doc, "i"));
  EXPECT_EQ(JsonInt(*doc, "missing", 9), 9);
  EXPECT_EQ(FindMember(*doc, "missing"), nullptr);
  EXPECT_TRUE(ArrayMember(*doc, "s").empty());
  EXPECT_EQ(JsonInt(nlohmann::json::array({1}), "i", 5), 5);  // not an object at all
}

}  // namespace
}  // namespace tw
