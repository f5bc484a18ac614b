/*
 * Estimates the size of a text block from character counts: it decodes the text, filters it for
 * layout, breaks it into lines and takes the widest. The font style has no effect.
 */
#include "platform/ui/approximate_text_measurer.h"

#include <algorithm>

#include "platform/text/line_breaking.h"
#include "platform/text/utf8.h"

namespace tw {

Vec2 ApproximateTextMeasurer::Measure(const std::string& text, float fontSize, FontStyle,
                                      float wrapWidth) {
  // Empty text has no height, whereas a lone '\n' measures as two lines.
  if (text.empty() || fontSize <= 0) return {0, 0};
  std::u32string decoded;
  for (int i = 0; i < int(text.size());) decoded += utf8::Decode(text, i);
  std::u32string chars = TextForLayout(decoded);
  // Widths summed from the start, so that any stretch of a line measures in constant time.
  std::vector<float> before(chars.size() + 1, 0);
  for (size_t i = 0; i < chars.size(); ++i)
    before[i + 1] = before[i] + fontSize * (IsWideCharacter(chars[i]) ? 1.0f : 0.5f);
  std::vector<LineSpan> lines = BreakLines(
      chars, wrapWidth, [&](size_t begin, size_t end) { return before[end] - before[begin]; });
  float widest = 0;
  // Spaces dropped at a wrap lie outside the line's range and add no width.
  for (const LineSpan& line : lines)
    widest = std::max(widest, before[line.end] - before[line.begin]);
  return {widest, float(lines.size()) * fontSize * 1.2f};
}

}  // namespace tw
