// The string tables shipped in data/: sound, complete, and in their languages' scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "localisation/localization_data.h"
#include "localisation/localization_keys.h"
#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/text/format.h"

namespace tw {
namespace {

const char* const kTables[] = {"Tarnwell_en.json", "Tarnwell_zh.json", "Tarnwell_jp.json"};

// Reports faults as test failures and still returns what it could read, so a caller gets an empty
// map for an unreadable file and goes on.
std::map<std::string, std::string> ReadTable(const std::string& fileName) {
  std::map<std::string, std::string> table;
  auto text = ReadAllText(PathCombine(TARNWELL_SOURCE_DATA_DIR, fileName));
  EXPECT_TRUE(text) << fileName;
  if (!text) return table;
  std::vector<std::string> faults;
  LocalizationData data = ParseLocalizationData(*text, faults);
  EXPECT_TRUE(faults.empty()) << fileName << ": " << (faults.empty() ? "" : faults[0]);
  for (auto& item : data.items) {
    EXPECT_TRUE(item.value) << fileName << ": " << item.key;
    // emplace refuses a key that is already there, so a repeat is reported and the first text is
    // kept. A missing value, already reported above, goes in as an empty text.
    EXPECT_TRUE(table.emplace(item.key, item.value.value_or("")).second)
        << fileName << ": repeated " << item.key;
  }
  return table;
}

// "{0}", "{1:D2}", ... in the order they appear, sorted: translations may reorder them.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  // The search resumes just after the opening brace. In "{0} of {1:D2}" it finds braces at 0 and 7
  // and stores {0} and {1:D2}; an opening brace without a closing one ends the scan.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    found.insert(text.substr(open, close - open + 1));
  }
  return found;
}

// Cuts a list at single spaces. For "{0} {1:D2}" the space is at 3, so {0} is stored and {1:D2} is
// left for the next round, where no space is found and the rest is taken whole. An empty list
// gives an empty set.
std::multiset<std::string> Split(std::string_view list) {
  std::multiset<std::string> out;
  while (!list.empty()) {
    size_t space = list.find(' ');
    out.insert(std::string(list.substr(0, space)));
    list = space == std::string_view::npos ? std::string_view{} : list.substr(space + 1);
  }
  return out;
}

// Keeps letters inside braces, such as the D of {1:D2}, from counting as Latin text in the script
// checks. The depth rises before the copy test and falls after it, so both braces are dropped; a
// closing brace with none open is copied.
std::string WithoutPlaceholders(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '{') ++depth;
    if (depth == 0) out += c;
    if (c == '}' && depth > 0) --depth;
  }
  return out;
}

// Decodes UTF-8, assuming well-formed text. The lead byte gives the length and the top bits, and a
// following byte adds six more. For 退, bytes E9 80 80, the length is 3, the mask 0x0F leaves 9,
// and two shifts by six give 0x9000.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

bool IsHan(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}
bool IsKana(char32_t c) {
  return c >= 0x3040 && c <= 0x30FF;
}
bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

TEST(StringTablesTest, EveryTableHoldsTheSameKeysAndEveryKnownKey) {
  const auto english = ReadTable("Tarnwell_en.json");
  for (const char* file : kTables) {
    SCOPED_TRACE(file);
    const auto table = ReadTable(file);
    for (const LocalizationKey& known : KnownLocalizationKeys())
      EXPECT_TRUE(table.contains(std::string(known.key))) << known.key;
    std::set<std::string> keys, englishKeys;
    for (auto& [key, value] : table) keys.insert(key);
    for (auto& [key, value] : english) englishKeys.insert(key);
    // Compared both ways: a key missing from this table or from the English one fails, known or
    // not.
    EXPECT_EQ(keys, englishKeys);
  }
}

TEST(StringTablesTest, PlaceholdersAreKeptAndFormatCleanly) {
  std::map<std::string, std::multiset<std::string>> expected;
  for (const LocalizationKey& known : KnownLocalizationKeys())
    expected[std::string(known.key)] = Split(known.placeholders);
  const auto english = ReadTable("Tarnwell_en.json");
  for (const char* file : kTables) {
    for (const auto& [key, value] : ReadTable(file)) {
      SCOPED_TRACE(std::string(file) + " " + key);
      const auto it = expected.find(key);
      // Keys outside the known list (none yet) must at least match the English text.
      const auto want = it != expected.end() ? it->second : Placeholders(english.at(key));
      EXPECT_EQ(Placeholders(value), want) << value;
      // Filled in, no brace may be left over: every placeholder is well-formed.
      std::string filled = Format(value, 7, 8);
      EXPECT_EQ(filled.find_first_of("{}"), std::string::npos) << filled;
    }
  }
}

TEST(StringTablesTest, TranslationsAreWrittenInTheirScripts) {
  bool anyKana = false;
  for (const auto& [key, value] : ReadTable("Tarnwell_zh.json")) {
    SCOPED_TRACE("zh " + key);
    const auto cps = CodePoints(WithoutPlaceholders(value));
    // An empty text fails here too, as any_of finds nothing in it.
    EXPECT_TRUE(std::any_of(cps.begin(), cps.end(), IsHan)) << value;
    EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), IsKana)) << value;
    EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), IsAsciiLetter)) << value;
  }
  for (const auto& [key, value] : ReadTable("Tarnwell_jp.json")) {
    SCOPED_TRACE("jp " + key);
    const auto cps = CodePoints(WithoutPlaceholders(value));
    EXPECT_TRUE(std::any_of(cps.begin(), cps.end(), [](char32_t c) {
      return IsHan(c) || IsKana(c);
    })) << value;
    EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), IsAsciiLetter)) << value;
    anyKana = anyKana || std::any_of(cps.begin(), cps.end(), IsKana);
  }
  // A single Japanese text may consist of Han characters alone, as 終了 does, so kana is required of
  // the table as a whole, which tells it from a copy of the Chinese one.
  EXPECT_TRUE(anyKana);
}

TEST(StringTablesTest, ShippedTablesLoadCleanlyThroughTheManager) {
  for (const char* file : kTables) {
    SCOPED_TRACE(file);
    Runtime rt;
    rt.Log().SetEcho(false);
    Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
    LocalizationManager* manager = nullptr;
    rt.Build([&] { manager = &rt.CreateObject("L").AddComponent<LocalizationManager>(); });
    manager->LoadLocalizedText(file);
    EXPECT_TRUE(manager->GetIsReady());
    for (const LocalizationKey& known : KnownLocalizationKeys())
      EXPECT_TRUE(manager->ContainLocalizedValue(std::string(known.key))) << known.key;
    EXPECT_TRUE(rt.Log().Warnings().empty());
  }
}

}  // namespace
}  // namespace tw
