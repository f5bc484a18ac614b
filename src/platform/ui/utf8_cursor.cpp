/*
 * Steps through UTF-8 text by character and decodes it. NextBoundary sets the pace: decoding,
 * counting and prefix lengths advance with it, and PrevBoundary checks its guess against it, so
 * that they agree on where characters end.
 */
#include "platform/ui/utf8_cursor.h"

namespace tw::utf8 {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

namespace {

int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte or a lead of 0xF8 and up counts as one byte, so a walk still moves
  // on.
  return 1;
}

}  // namespace

int NextBoundary(std::string_view text, int offset) {
  int size = int(text.size());
  if (offset >= size) return size;
  if (offset < 0) return 0;
  int length = SequenceLength(static_cast<unsigned char>(text[size_t(offset)]));
  int end = offset + 1;
  // Stops at the first byte that is no continuation: E2 82 41 ends at 2, and 41 stays its own
  // character.
  while (end < size && end < offset + length &&
         IsContinuation(static_cast<unsigned char>(text[size_t(end)])))
    ++end;
  return end;
}

int PrevBoundary(std::string_view text, int offset) {
  if (offset <= 0) return 0;
  if (offset > int(text.size())) return int(text.size());
  // Step back over continuation bytes, then check that the lead really spans up to `offset`.
  int start = offset - 1;
  while (start > 0 && offset - start < 4 &&
         IsContinuation(static_cast<unsigned char>(text[size_t(start)])))
    --start;
  // For 41 80 at offset 2 the search reaches 0, but that character ends at 1, so the result is 1.
  return NextBoundary(text, start) == offset ? start : offset - 1;
}

char32_t Decode(std::string_view text, int& offset) {
  int start = offset;
  int end = NextBoundary(text, offset);
  offset = end;
  auto byte = [&](int i) { return static_cast<unsigned char>(text[size_t(i)]); };
  int length = end - start;
  if (length <= 0) return 0;
  if (length == 1) return byte(start) < 0x80 ? char32_t(byte(start)) : char32_t(0xFFFD);
  if (length != SequenceLength(byte(start))) return 0xFFFD;  // cut short
  // The mask drops the length bits: 0x0F for three bytes, so E2 82 AC gives 0x20AC.
  char32_t cp = byte(start) & (0xFF >> (length + 1));
  for (int i = start + 1; i < end; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
  return cp;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  for (int i = 0; i < int(text.size()); i = NextBoundary(text, i)) ++count;
  return count;
}

int PrefixBytes(std::string_view text, int count) {
  int offset = 0;
  for (int i = 0; i < count && offset < int(text.size()); ++i) offset = NextBoundary(text, offset);
  return offset;
}

}  // namespace tw::utf8
