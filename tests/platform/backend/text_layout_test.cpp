/*
 * Lays out strings with real fonts and checks the outcome against the rules for choosing faces,
 * breaking lines, truncating and aligning. Each test gets its own FontLibrary from the fixture and
 * hands it to LayoutText with a font size, a style, a wrap width (0 for no wrapping) and an
 * anchor. Glyph widths depend on the fonts found, so expected positions and sizes come from a
 * second layout or from other fields of the same one, rarely from fixed numbers.
 */
#include "platform/backend/sdl/sdl_text_layout.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/sdl/sdl_text_measurer.h"
#include "platform/text/line_breaking.h"
#include "platform/text/utf8.h"

namespace tw {
namespace {

class TextLayoutTest : public testing::Test {
 protected:
  // A line is split into runs where the face changes, so its text has to be put together from them
  // in order.
  std::string LineText(const TextLine& line) {
    std::string s;
    for (const auto& run : line.runs) s += run.utf8;
    return s;
  }
  FontLibrary fonts;
};

TEST_F(TextLayoutTest, EachLanguageGetsAFaceWithAllItsGlyphs) {
  struct Case {
    const char* text;
    // Looked for as a substring of the family name, so the rest of the name is free to vary.
    const char* familyPart;
  } cases[] = {
      {"Tap two cards to find a pair", ""},
      {"点击两张卡片找到一对", "SC"},
      {"カードを二枚めくってペアを探そう", "JP"},
  };
  // Without usable fonts the checks below would tell nothing about the choice of faces, so the
  // test stops here.
  ASSERT_TRUE(fonts.IsUsable());
  for (FontStyle style :
       {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_TRUE(fonts.MissingGlyphs(c.text, style).empty());
      EXPECT_NE(fonts.PrimaryFace(c.text, style).family.find(c.familyPart), std::string::npos)
          << fonts.PrimaryFace(c.text, style).family;
    }
  }
}

TEST_F(TextLayoutTest, MissingGlyphsFindsWhatTheFaceLacks) {
  // A Latin face has no Han glyphs; the text is Latin by its script, so its face is Latin.
  std::string mixed = "abc";
  // Beyond U+FFFF, so it takes four bytes in UTF-8 (F4 8F BF BD) and must still be reported as one
  // code point.
  utf8::Append(mixed, 0x10FFFD);  // a private-use code point no font has
  auto missing = fonts.MissingGlyphs(mixed, FontStyle::Normal);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], char32_t(0x10FFFD));
}

TEST_F(TextLayoutTest, ACharacterThePrimaryFaceLacksFallsBackToAFaceThatHasIt) {
  // U+2C60 (Latin extended) is in DejaVu Sans, not in the Japanese face chosen for kana.
  std::string text = "カード";
  utf8::Append(text, 0x2C60);
  const FontFace& primary = fonts.PrimaryFace(text, FontStyle::Normal);
  // A precondition: if the primary face had the glyph, no fallback would be needed and the rest
  // would prove nothing.
  ASSERT_FALSE(fonts.HasGlyph(primary, 0x2C60));
  const FontFace& fallback = fonts.FaceFor(primary, 0x2C60, FontStyle::Normal);
  // Both calls return references, so comparing addresses tells whether they mean the same face
  // object.
  EXPECT_NE(&fallback, &primary);
  EXPECT_TRUE(fonts.HasGlyph(fallback, 0x2C60));
  auto layout = LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  ASSERT_EQ(layout.lines.size(), 1u);
  // The three kana share the primary face and form one run; the last character needs another face
  // and so starts a second.
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[0].utf8, "カード");
  EXPECT_NE(layout.lines[0].runs[0].face, layout.lines[0].runs[1].face);
  EXPECT_EQ(layout.lines[0].runs[1].x, layout.lines[0].runs[0].width);
}

TEST_F(TextLayoutTest, BoldIsWiderThanNormal) {
  auto normal =
      LayoutText(fonts, "Gallery of widgets", 24, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  auto bold =
      LayoutText(fonts, "Gallery of widgets", 24, FontStyle::Bold, 0, TextAnchor::UpperLeft);
  EXPECT_GT(bold.width, normal.width);
}

// With real fonts the breaks fall where the glyph widths put them; every line keeps the rules.
TEST_F(TextLayoutTest, WrapsAtWordBoundariesByEachLanguagesRules) {
  struct Case {
    const char* text;
    // Narrower than the whole text at size 20, so at least one break must come, yet wide enough
    // for its longest word.
    int wrap;
  } cases[] = {
      {"The quick brown fox jumps over the lazy dog again and again", 160},
      {"Sound and music", 100},
      {"点击两张卡片找到一对，然后继续下一关。", 120},
      {"中文：翻开卡片，找出相同的一对", 90},
      {"カードを二枚めくってペアを探そう。", 120},
      {"日本語：カードをめくって、同じ絵を探そう", 150},
      {"「カード」をめくって、ペアを探そう", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The unwrapped layout shows that the text has no line breaks of its own, and gives the height
    // to compare with.
    auto one = LayoutText(fonts, c.text, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
    ASSERT_EQ(one.lines.size(), 1u);
    auto wrapped =
        LayoutText(fonts, c.text, 20, FontStyle::Normal, float(c.wrap), TextAnchor::UpperLeft);
    ASSERT_GT(wrapped.lines.size(), 1u);
    std::string joined;
    std::vector<std::u32string> lines;
    for (const auto& line : wrapped.lines) {
      EXPECT_LE(line.width, c.wrap);
      std::string text = LineText(line);
      ASSERT_FALSE(text.empty());
      lines.push_back(utf8::DecodeAll(text));
      // The added space stands for the break, so a word cut in two would show up with a space
      // inside it.
      joined += text + " ";
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(LineText(wrapped.lines[i]));
      EXPECT_FALSE(MayNotStartLine(lines[i].front())) << "a closing mark or small kana starts it";
      EXPECT_FALSE(MayNotEndLine(lines[i].back())) << "an opening mark ends it";
      EXPECT_FALSE(IsLineSpace(lines[i].front()) || IsLineSpace(lines[i].back()));
    }
    EXPECT_FALSE(lines.back().size() == 1 && IsWideCharacter(lines.back()[0]))
        << "one character alone on the last line";
    EXPECT_GT(wrapped.height, one.height);
    // Nothing but the spaces at the breaks goes missing, and no word is cut.
    std::string original = c.text, squeezed, joinedSqueezed;
    // Spaces are taken out of both strings, since a break drops one and the loop above adds one
    // per line. Going byte by byte is sound: in UTF-8 the space byte never occurs inside a longer
    // character.
    for (char ch : original)
      if (ch != ' ') squeezed += ch;
    for (char ch : joined)
      if (ch != ' ') joinedSqueezed += ch;
    EXPECT_EQ(joinedSqueezed, squeezed);
    // Texts without spaces may break between characters, so only the others have words to look
    // for.
    if (original.find(' ') != std::string::npos) {
      std::istringstream words(original);
      std::string word;
      // The spaces around the word make it match whole: "brown" split as "bro wn" would not be
      // found. The one put before `joined` lets the first word match too.
      while (words >> word)
        EXPECT_NE((" " + joined).find(" " + word + " "), std::string::npos) << word;
    }
  }
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineStandsWholeOnALineOfItsOwn) {
  auto music = LayoutText(fonts, "Music", 28, FontStyle::Bold, 40, TextAnchor::UpperLeft);
  ASSERT_EQ(music.lines.size(), 1u);
  EXPECT_EQ(LineText(music.lines[0]), "Music");
  // The layout reports the real width, beyond the wrap width, so a caller can tell that the text
  // overflows.
  EXPECT_GT(music.width, 40);
  // The space remains a place to break, and is dropped there, even when the words beside it are
  // too wide.
  auto two = LayoutText(fonts, "Sound effects", 28, FontStyle::Normal, 40, TextAnchor::UpperLeft);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(LineText(two.lines[0]), "Sound");
  EXPECT_EQ(LineText(two.lines[1]), "effects");
}

TEST_F(TextLayoutTest, TruncatedTextKeepsTheLinesThatFitAndAlwaysTheFirst) {
  const char* text = "one\ntwo\nthree\nfour";
  auto all = LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  ASSERT_EQ(all.lines.size(), 4u);
  int lineHeight = all.lines[0].height;
  struct Case {
    int maxHeight;
    size_t lines;
  } cases[] = {{0, 4}, {lineHeight * 4, 4}, {lineHeight * 2 + lineHeight / 2, 2}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHeight);
    auto cut =
        LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft, c.maxHeight);
    ASSERT_EQ(cut.lines.size(), c.lines);
    // The height is that of the lines kept, not the limit: 48 rather than 60 in the example above.
    EXPECT_EQ(cut.height, lineHeight * int(c.lines));
  }
}

TEST_F(TextLayoutTest, NewlinesBreakWithoutWrappingAndEmptyLinesKeepTheirHeight) {
  auto layout = LayoutText(fonts, "one\n\nthree", 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[1].width, 0);
  // An empty line has no glyphs to measure, yet must take up room or the blank line would vanish.
  EXPECT_GT(layout.lines[1].height, 0);
  EXPECT_EQ(layout.height, layout.lines[0].height * 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesShorterLines) {
  const char* text = "a much longer first line\nshort";
  auto left = LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  // The anchors differ vertically as well, but only their horizontal part shows in a line's x.
  auto centre = LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::MiddleCenter);
  auto right = LayoutText(fonts, text, 20, FontStyle::Normal, 0, TextAnchor::LowerRight);
  EXPECT_EQ(left.lines[1].x, 0);
  EXPECT_EQ(right.lines[1].x, right.width - right.lines[1].width);
  // The shorter line gets half of the space left over: in a layout 200 wide, a line of 50 starts
  // at 75.
  EXPECT_EQ(centre.lines[1].x, (centre.width - centre.lines[1].width) / 2);
  // The longest line sets the layout's width, so no space is left to shift it.
  EXPECT_EQ(centre.lines[0].x, 0);
}

TEST_F(TextLayoutTest, MeasurerAgreesWithLayout) {
  // The measurer has a library of its own, so agreement cannot come from layouts cached in the
  // fixture's.
  SdlTextMeasurer measurer(std::make_shared<FontLibrary>());
  const char* text = "Score 12 — 得分 — スコア";
  auto layout = LayoutText(fonts, text, 18, FontStyle::Italic, 150, TextAnchor::UpperLeft);
  // The fraction must not change the breaks: 150.7 has to give the same size as the layout made at
  // 150.
  Vec2 size = measurer.Measure(text, 18, FontStyle::Italic, 150.7f);
  EXPECT_EQ(size.x, float(layout.width));
  EXPECT_EQ(size.y, float(layout.height));
  // Wholly empty text has no height, unlike an empty line between two newlines.
  EXPECT_EQ(measurer.Measure("", 18, FontStyle::Normal, 0), (Vec2{0, 0}));
}

}  // namespace
}  // namespace tw
