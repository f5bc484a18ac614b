#pragma once
// Walking UTF-8 text by characters (code points), as editing and measuring need. Malformed bytes
// count as one character each, so that every byte offset these return is safe to cut at.

#include <string_view>

namespace tw::utf8 {

bool IsContinuation(unsigned char byte);
// Byte offset of the character after / before the one at `offset` (clamped to the text).
int NextBoundary(std::string_view text, int offset);
int PrevBoundary(std::string_view text, int offset);
// Decodes the character at `offset` and moves `offset` past it.
char32_t Decode(std::string_view text, int& offset);
int CodePointCount(std::string_view text);
// Byte length of the first `count` characters.
int PrefixBytes(std::string_view text, int count);

}  // namespace tw::utf8
