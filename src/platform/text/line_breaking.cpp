/*
 * Splits text into lines in two stages: each paragraph between newlines is cut into pieces at the
 * allowed break points, then pieces are packed greedily into lines. A pairwise test on
 * neighbouring characters decides where a break is allowed. Widths come from the caller's
 * function, and results are index ranges into the text that was passed in. Filtering of tabs and
 * control characters is a separate step, which callers run beforehand.
 */
#include "platform/text/line_breaking.h"

namespace tw {

namespace {

bool InRange(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

// A piece between two break opportunities, with the spaces that follow it.
struct Piece {
  size_t begin = 0;
  size_t visibleEnd = 0;  // before its trailing spaces
  size_t end = 0;
};

// "Hello world" gives two pieces: [0, 6) visible up to 5, and [6, 11) visible to its end. Pieces
// cover the range without gaps, and an empty range gives none.
std::vector<Piece> Pieces(std::u32string_view text, size_t begin, size_t end) {
  std::vector<Piece> pieces;
  Piece current{begin, begin, begin};
  for (size_t i = begin; i < end; ++i) {
    if (!IsLineSpace(text[i])) current.visibleEnd = i + 1;
    // Spaces that open a paragraph are its indentation, not a break.
    if (pieces.empty() && current.visibleEnd == begin) current.visibleEnd = i + 1;
    if (i + 1 == end || MayBreakBetween(text[i], text[i + 1])) {
      current.end = i + 1;
      pieces.push_back(current);
      current = Piece{i + 1, i + 1, i + 1};
    }
  }
  return pieces;
}

// One paragraph's lines, as runs of whole pieces [first, last].
struct PieceLine {
  size_t first = 0, last = 0;
};

void BreakParagraph(std::u32string_view text, size_t begin, size_t end, float maxWidth,
                    const LineWidth& width, std::vector<LineSpan>& out) {
  std::vector<Piece> pieces = Pieces(text, begin, end);
  if (pieces.empty()) {
    // An empty paragraph still makes a line, so blank lines keep their height.
    out.push_back({begin, begin});
    return;
  }
  std::vector<PieceLine> lines{{0, 0}};
  for (size_t p = 1; p < pieces.size(); ++p) {
    PieceLine& line = lines.back();
    // The width runs from the line's first piece to the candidate's visible end, so spaces between
    // pieces count and trailing ones do not. A piece that is too wide by itself still gets its own
    // line.
    if (maxWidth <= 0 || width(pieces[line.first].begin, pieces[p].visibleEnd) <= maxWidth)
      line.last = p;
    else
      lines.push_back({p, p});
  }
  // A lone wide character on the last line: the piece before it goes down too, if the line
  // above keeps something and the two still fit.
  if (lines.size() >= 2) {
    PieceLine& last = lines.back();
    PieceLine& above = lines[lines.size() - 2];
    const Piece& only = pieces[last.first];
    bool lone = last.first == last.last && only.visibleEnd - only.begin == 1 &&
                IsWideCharacter(text[only.begin]);
    // The line above must hold at least two pieces, or it would be left empty. Lines of pieces 0-2
    // and 3 become 0-1 and 2-3.
    if (lone && above.last > above.first &&
        width(pieces[above.last].begin, only.visibleEnd) <= maxWidth) {
      --last.first;
      --above.last;
    }
  }
  for (const PieceLine& line : lines)
    out.push_back({pieces[line.first].begin, pieces[line.last].visibleEnd});
}

}  // namespace

bool IsWideCharacter(char32_t c) {
  return InRange(c, 0x1100, 0x115F) || InRange(c, 0x2E80, 0xA4CF) || InRange(c, 0xAC00, 0xD7A3) ||
         InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFE30, 0xFE4F) || InRange(c, 0xFF00, 0xFF60) ||
         InRange(c, 0xFFE0, 0xFFE6) || c >= 0x20000;
}

bool IsLineSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

bool MayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?:;%)]}'\"…‥、。，．！？：；）］｝」』】〕〉》〙〗〟’”・ー々〻ゝゞヽヾ"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
      U"ｧｨｩｪｫｯｬｭｮｰ｡｣､･";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（［｛「『【〔〈《〘〖〝‘“｢";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  // The prohibitions come first because they outrank the wide character rule: a small kana is wide
  // itself, yet no break may come before it.
  if (MayNotStartLine(after) || MayNotEndLine(before)) return false;
  if (IsLineSpace(after)) return false;  // spaces stay with what they follow
  // Must precede the wide test's result for ordinary words, where neither side is wide and the
  // space alone allows the break.
  if (IsLineSpace(before)) return true;
  return IsWideCharacter(before) || IsWideCharacter(after);
}

std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const LineWidth& width) {
  std::vector<LineSpan> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    BreakParagraph(text, start, end, maxWidth, width, lines);
    // Text ending in '\n' passes once more with an empty range, so "a\n" has two lines and empty
    // text has one.
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::u32string TextForLayout(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  // Dropped characters shift the later ones, so line ranges computed on the result must index the
  // result and not the original text.
  for (char32_t c : text) {
    if (c == '\t')
      out += U' ';
    else if (c == '\n' || c >= 0x20)
      out += c;
  }
  return out;
}

}  // namespace tw
