#pragma once
// UTF-8, the one decoder and encoder of the engine: well-formedness, walking text by characters
// (code points) for editing and measuring, and decoding for layout.
//
// An ill-formed sequence (a stray continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF, a sequence cut short) reads as U+FFFD over its longest start that could still have
// been well-formed, at least one byte: "\xE6\x97!" is U+FFFD then '!', "\xC0\xAF" two U+FFFD. A
// character never splits a well-formed sequence, so every boundary these return is safe to cut
// at.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tw::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character that starts at byte `offset` (< text.size()).
struct Character {
  char32_t codePoint = kReplacement;  // kReplacement when ill-formed
  int length = 1;                     // bytes, at least 1
  bool wellFormed = false;
};
Character At(std::string_view text, std::size_t offset);

bool IsContinuation(unsigned char byte);
// The byte offset of the first ill-formed sequence, or nullopt when `text` is well-formed.
std::optional<std::size_t> FindInvalid(std::string_view text);

// Byte offset of the character after / before the one at `offset` (clamped to the text).
int NextBoundary(std::string_view text, int offset);
int PrevBoundary(std::string_view text, int offset);
// Decodes the character at `offset` and moves `offset` past it; 0 at the end.
char32_t Decode(std::string_view text, int& offset);
std::u32string DecodeAll(std::string_view text);
int CodePointCount(std::string_view text);
// Byte length of the first `count` characters.
int PrefixBytes(std::string_view text, int count);

// Appends the encoding of `codePoint`; a surrogate or a value past U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t codePoint);

}  // namespace tw::utf8
