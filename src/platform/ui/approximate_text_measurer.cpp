#include "platform/ui/approximate_text_measurer.h"

#include <algorithm>

#include "platform/ui/utf8_cursor.h"

namespace tw {

namespace {

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

}  // namespace

Vec2 ApproximateTextMeasurer::Measure(const std::string& text, float fontSize, FontStyle,
                                      float wrapWidth) {
  if (text.empty() || fontSize <= 0) return {0, 0};
  const float narrow = fontSize * 0.5f, wide = fontSize;
  float widest = 0, line = 0;
  int lines = 1;
  // Greedy wrapping by words; a wide character is a word of its own, as CJK text breaks anywhere.
  float word = 0;    // width of the word being read
  float spaces = 0;  // spaces between the line so far and that word
  auto flushWord = [&] {
    if (word <= 0) return;
    if (wrapWidth > 0 && line > 0 && line + spaces + word > wrapWidth) {
      widest = std::max(widest, line);
      ++lines;
      line = 0;
      spaces = 0;
    }
    line += spaces + word;
    spaces = 0;
    // A word longer than the line breaks inside itself.
    while (wrapWidth > 0 && line > wrapWidth && wrapWidth >= narrow) {
      widest = std::max(widest, wrapWidth);
      ++lines;
      line -= wrapWidth;
    }
    word = 0;
  };
  for (int i = 0; i < int(text.size());) {
    char32_t c = utf8::Decode(text, i);
    if (c == '\n') {
      flushWord();
      widest = std::max(widest, line);
      ++lines;
      line = spaces = 0;
    } else if (c == ' ' || c == '\t') {
      flushWord();
      spaces += narrow;
    } else if (IsWide(c)) {
      flushWord();
      word = wide;
      flushWord();
    } else {
      word += narrow;
    }
  }
  flushWord();
  widest = std::max(widest, line);
  return {widest, float(lines) * fontSize * 1.2f};
}

}  // namespace tw
