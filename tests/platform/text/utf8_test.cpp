/*
 * Runs one table of well-formed and ill-formed texts through the UTF-8 functions and demands that
 * they agree on where characters begin and what they are. Validation, whole decoding, counting,
 * stepping forward, stepping back and prefix lengths are each compared with the same row, so a
 * change to how bad bytes are grouped must reach them together. Separate tests cover encoding and
 * positions outside the text.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tw {
namespace {

constexpr char32_t R = utf8::kReplacement;

// How every reader sees one text: the first ill-formed byte, the characters and their bytes.
struct Case {
  const char* name;
  std::string text;
  // Byte offset where the bad sequence starts, not where it goes wrong: "ok\xE7\xBF" gives 2,
  // although the missing byte would be at 4.
  std::optional<std::size_t> firstInvalid;
  std::u32string decoded;
  std::vector<int> boundaries;  // start of every character, then the end
};

// A sequence that began correctly and was cut short becomes one replacement for its whole length:
// F0 9F 83 before "!" is one character of three bytes. Where the second byte can't follow the
// lead, as in F0 8F, each byte is replaced by itself.
const Case kCases[] = {
    {"empty", "", std::nullopt, U"", {0}},
    {"ascii", "ab", std::nullopt, U"ab", {0, 1, 2}},
    {"two, three and four bytes",
     "\xC3\xA9\xE7\xBF\xBB\xF0\x9F\x83\x8F",
     std::nullopt,
     U"\u00E9\u7FFB\U0001F0CF",
     {0, 2, 5, 9}},
    {"lowest of each length",
     "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
     std::nullopt,
     U"\u0080\u0800\U00010000",
     {0, 2, 5, 9}},
    {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt, U"\U0010FFFF", {0, 4}},
    {"U+FFFD itself is well-formed", "\xEF\xBF\xBD", std::nullopt, U"\uFFFD", {0, 3}},
    {"stray continuation byte", "ab\x80", 2, U"ab\uFFFD", {0, 1, 2, 3}},
    {"overlong two bytes", "\xC0\xAF", 0, {R, R}, {0, 1, 2}},
    {"overlong three bytes", "x\xE0\x80\xAF", 1, {U'x', R, R, R}, {0, 1, 2, 3, 4}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, {R, R, R, R}, {0, 1, 2, 3, 4}},
    {"surrogate", "\xED\xA0\x80", 0, {R, R, R}, {0, 1, 2, 3}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, {R, R, R, R}, {0, 1, 2, 3, 4}},
    {"lead byte past F4", "\xF5\x80", 0, {R, R}, {0, 1, 2}},
    {"cut short at the end", "ok\xE7\xBF", 2, {U'o', U'k', R}, {0, 1, 2, 4}},
    {"cut short before ASCII", "\xF0\x9F\x83!", 0, {R, U'!'}, {0, 3, 4}},
    {"bad continuation", "\xE7\x28\xBB", 0, {R, U'(', R}, {0, 1, 2, 3}},
    {"byte FF", "\xFF", 0, {R}, {0, 1}},
};

TEST(Utf8, EveryReaderAgreesOnWellFormedAndIllFormedText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::FindInvalid(c.text), c.firstInvalid);
    EXPECT_EQ(utf8::DecodeAll(c.text), c.decoded);
    EXPECT_EQ(utf8::CodePointCount(c.text), int(c.decoded.size()));

    std::vector<int> forward{0};
    std::u32string stepped;
    // Decode moves `at` itself, so this loop ends only because even an ill-formed byte advances
    // it.
    for (int at = 0; at < int(c.text.size());) {
      stepped += utf8::Decode(c.text, at);
      forward.push_back(at);
    }
    EXPECT_EQ(forward, c.boundaries);
    EXPECT_EQ(stepped, c.decoded);

    std::vector<int> backward{int(c.text.size())};
    // Each boundary found goes in at the front, which leaves the list ascending and comparable
    // with the forward walk.
    for (int at = int(c.text.size()); at > 0;)
      backward.insert(backward.begin(), at = utf8::PrevBoundary(c.text, at));
    EXPECT_EQ(backward, c.boundaries) << "walking back stops where walking forward did";

    // Runs up to and including the full character count, where the prefix is the whole text.
    for (std::size_t n = 0; n < c.boundaries.size(); ++n)
      EXPECT_EQ(utf8::PrefixBytes(c.text, int(n)), c.boundaries[n]);
  }
}

TEST(Utf8, EncodesWhatItDecodesAndNeverWritesAnIllFormedSequence) {
  // Holds the edges between encoded lengths: 07FF is the last of two bytes, 0800 the first of
  // three, FFFF the last of three and 10000 the first of four.
  const std::u32string points = U"a\u00E9\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  std::string encoded;
  for (char32_t c : points) utf8::Append(encoded, c);
  EXPECT_EQ(utf8::FindInvalid(encoded), std::nullopt);
  EXPECT_EQ(utf8::DecodeAll(encoded), points);
  // Surrogates and values past 10FFFF have no valid encoding, so Append writes the three bytes of
  // U+FFFD instead.
  for (char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
    std::string out;
    utf8::Append(out, bad);
    EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << unsigned(bad);
  }
}

TEST(Utf8, BoundariesOutsideTheTextAreClamped) {
  const std::string text = "\xC3\xA9";
  EXPECT_EQ(utf8::NextBoundary(text, -3), 0);
  EXPECT_EQ(utf8::NextBoundary(text, 9), 2);
  EXPECT_EQ(utf8::PrevBoundary(text, 9), 2);
  EXPECT_EQ(utf8::PrevBoundary(text, 0), 0);
  // Decoding at the end returns a zero character and does not move, so a caller has to test the
  // position rather than wait for it to pass the end.
  int at = 2;
  EXPECT_EQ(utf8::Decode(text, at), U'\0');
  EXPECT_EQ(at, 2);
}

}  // namespace
}  // namespace tw
