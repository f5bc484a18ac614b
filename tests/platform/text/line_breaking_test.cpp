/*
 * Checks the line breaker, its rules for line edges, the clean-up of text before layout and the
 * approximate measurer that breaks by the same rules. Test texts are UTF-8 and are decoded first,
 * since the breaker works on index ranges of code points; its spans are cut out and encoded again
 * so that expectations read as plain strings. The breaker asks a callback for widths in units of 1
 * and 2, while the measurer counts in font sizes, so 8 units in one table match 80 at size 20 in
 * the other.
 */
#include "platform/text/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/ui/approximate_text_measurer.h"

namespace tw {
namespace {

std::u32string U32(std::string_view utf8) {
  return utf8::DecodeAll(utf8);
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) utf8::Append(out, c);
  return out;
}

// Lines as strings, with a narrow character 1 wide and a wide one 2.
std::vector<std::string> Lines(std::string_view utf8, float maxWidth) {
  std::u32string text = U32(utf8);
  std::vector<std::string> out;
  // Takes a half-open range of code point indices, not bytes, and refers to `text`, which must
  // outlive the loop below.
  auto width = [&](size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += IsWideCharacter(text[i]) ? 2 : 1;
    return w;
  };
  // Spans need not add up to the text: at width 10, "Sound and  music" gives nine characters,
  // skips both spaces and goes on at "music".
  for (const LineSpan& line : BreakLines(text, maxWidth, width))
    out.push_back(Utf8(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
  return out;
}

// In the Japanese case eight wide characters fit in 16. The comma may not start the second line,
// so the character before it moves down too; the second line then gives up one of its eight so
// that the last line has two.
TEST(LineBreaking, BreaksAtWordBoundariesByEachLanguagesRules) {
  struct Case {
    const char* why;
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"at spaces, which go at the break", "Sound and  music", 10, {"Sound and", "music"}},
      {"a word wider than the line stays whole", "Music", 3, {"Music"}},
      {"and so does each word of a longer text", "Sound effects", 4, {"Sound", "effects"}},
      {"no wrapping without a width", "Sound and music", 0, {"Sound and music"}},
      {"an indented paragraph keeps its spaces", "  Tap", 0, {"  Tap"}},
      {"newlines always break; an empty line stays", "one\n\nthree", 0, {"one", "", "three"}},
      {"Chinese between characters, but no line starts with a comma",
       "中文：翻开卡片，找出相同的一对",
       8,
       {"中文：翻", "开卡片，", "找出相同", "的一对"}},
      {"Japanese: small kana and the prolonged mark stay with what they follow, and the last "
       "character is not left alone",
       "カードをめくって、同じ絵を探そう",
       16,
       {"カードをめくっ", "て、同じ絵を探", "そう"}},
      {"an opening mark goes down with what it opens", "あい「うえ」", 6, {"あい", "「う", "え」"}},
      {"Latin next to Chinese may break between them", "Score得分", 6, {"Score", "得分"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

TEST(LineBreaking, TheRulesForLineEdges) {
  for (char32_t c : U32("」』）、。，！？っゃャョー々…"))
    EXPECT_TRUE(MayNotStartLine(c)) << Utf8(std::u32string(1, c));
  for (char32_t c : U32("「『（【《")) EXPECT_TRUE(MayNotEndLine(c)) << Utf8(std::u32string(1, c));
  for (char32_t c : U32("カあ中a")) {
    EXPECT_FALSE(MayNotStartLine(c));
    EXPECT_FALSE(MayNotEndLine(c));
  }
  // A break is possible after a space but not before it, so spaces stay with the line they end.
  EXPECT_FALSE(MayBreakBetween('a', 'b'));
  EXPECT_TRUE(MayBreakBetween(' ', 'b'));
  EXPECT_FALSE(MayBreakBetween('a', ' '));
}

TEST(LineBreaking, TextForLayoutReadsTabsAsSpacesAndDropsControls) {
  // The tab becomes one space, while the carriage return and the control character vanish without
  // leaving one.
  EXPECT_EQ(TextForLayout(U"a\tb\r\nc\x01"), U"a b\nc");
}

// The approximate measurer: half a font size a narrow character, a whole one a wide one, lines
// 1.2 font sizes high, broken by the same rules.
TEST(ApproximateTextMeasurer, MeasuresTheLinesTheRulesMake) {
  struct Case {
    const char* text;
    float wrap;
    Vec2 size;
  } cases[] = {
      {"Music", 30, {50, 24}},  // never "Musi / c"
      {"Sound and music", 100, {90, 48}},
      {"Sound and music", 0, {150, 24}},
      {"中文：翻开卡片，找出相同的一对", 80, {80, 96}},
      {"カードをめくって、同じ絵を探そう", 160, {140, 72}},
      {"one\n\nthree", 0, {50, 72}},
      {"", 100, {0, 0}},
  };
  ApproximateTextMeasurer measurer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Vec2 size = measurer.Measure(c.text, 20, FontStyle::Normal, c.wrap);
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
  }
}

}  // namespace
}  // namespace tw
