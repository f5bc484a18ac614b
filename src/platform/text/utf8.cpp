/*
 * Decodes and encodes UTF-8, with one function that reads a single character and reports its
 * length and validity. Validation, stepping, counting and whole-string decoding all advance by
 * that length, so they agree on where characters begin, even in ill-formed text. The length is at
 * least 1, which guarantees that the loops end.
 */
#include "platform/text/utf8.h"

namespace tw::utf8 {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

Character At(std::string_view text, std::size_t offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  if (lead < 0x80) return {lead, 1, true};
  // The allowed range of the second byte rules out overlong forms, surrogates and values past
  // U+10FFFF (the table of well-formed sequences in the Unicode standard, chapter 3).
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A stray continuation byte or an impossible lead byte is one replacement character of length
    // 1.
    return {};
  }
  // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E6
  // 97 A5 builds 0x6, then 0x197, then 0x65E5.
  char32_t codePoint = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const std::size_t i = offset + std::size_t(k);
    if (i >= text.size()) return {kReplacement, k, false};
    const unsigned char next = byte(i);
    // `k` counts the bytes accepted so far. The offending byte is not consumed and is read next as
    // a possible start of its own.
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
      return {kReplacement, k, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, length, true};
}

std::optional<std::size_t> FindInvalid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Character c = At(text, i);
    // The flag decides, not the code point, since a correctly encoded U+FFFD is valid text.
    if (!c.wellFormed) return i;
    i += std::size_t(c.length);
  }
  return std::nullopt;
}

int NextBoundary(std::string_view text, int offset) {
  const int size = int(text.size());
  if (offset >= size) return size;
  if (offset < 0) return 0;
  return offset + At(text, std::size_t(offset)).length;
}

int PrevBoundary(std::string_view text, int offset) {
  if (offset <= 0) return 0;
  if (offset > int(text.size())) return int(text.size());
  // Step back over continuation bytes, then check that the character there really ends at
  // `offset`; otherwise the byte before is a character of its own.
  int start = offset - 1;
  // Goes back at most four bytes from `offset`, the longest sequence there is.
  while (start > 0 && offset - start < 4 &&
         IsContinuation(static_cast<unsigned char>(text[size_t(start)])))
    --start;
  // In "a\x80" with offset 2 the walk reaches 'a', whose character ends at 1, so the stray byte at
  // 1 is the answer.
  return NextBoundary(text, start) == offset ? start : offset - 1;
}

// A zero character in the text also returns 0, so loops should test `offset` against the size
// instead of the result.
char32_t Decode(std::string_view text, int& offset) {
  if (offset < 0) offset = 0;
  if (offset >= int(text.size())) {
    offset = int(text.size());
    return 0;
  }
  const Character c = At(text, std::size_t(offset));
  offset += c.length;
  return c.codePoint;
}

std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Character c = At(text, i);
    out.push_back(c.codePoint);
    i += std::size_t(c.length);
  }
  return out;
}

// Each ill-formed stretch counts as one character, just as it decodes to one U+FFFD.
int CodePointCount(std::string_view text) {
  int count = 0;
  for (int i = 0; i < int(text.size()); i = NextBoundary(text, i)) ++count;
  return count;
}

// A count past the end gives the full size, and zero or less gives 0.
int PrefixBytes(std::string_view text, int count) {
  int offset = 0;
  for (int i = 0; i < count && offset < int(text.size()); ++i) offset = NextBoundary(text, offset);
  return offset;
}

void Append(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

}  // namespace tw::utf8
