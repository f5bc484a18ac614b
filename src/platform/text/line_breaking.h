#pragma once
// Where lines of text break, the same for every text measurer and renderer, so that what layout
// measures is what drawing shows.
//
// Lines break at '\n', and when a width is given, at word boundaries: after spaces, and between
// Chinese and Japanese characters, whose words are not spaced. No line starts with a closing mark
// or a small kana (」、。っャー…), and none ends with an opening mark (「（…). A word wider than
// the line is never cut: it stands whole on a line of its own (a label that must fit shrinks its
// font instead). A single Chinese or Japanese character left alone on the last line takes the one
// before it down with it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

bool IsWideCharacter(char32_t c);  // East Asian wide: CJK ideographs, kana, Hangul, full-width
bool IsLineSpace(char32_t c);
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);
// Whether a line may break between two neighbouring characters.
bool MayBreakBetween(char32_t before, char32_t after);

// A line of the text: characters [begin, end) are drawn; the spaces after them, up to the next
// line's begin, are dropped at the break.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// Width of the characters [begin, end) of the text set on one line.
using LineWidth = std::function<float(size_t begin, size_t end)>;

// The lines of `text` (tabs read as spaces, other control characters as nothing: see
// TextForLayout) no wider than `maxWidth` where the rules allow; `maxWidth` <= 0: no wrapping.
std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const LineWidth& width);

// `text` with tabs as spaces and the control characters other than '\n' left out ("\r\n" too).
std::u32string TextForLayout(std::u32string_view text);

}  // namespace tw
