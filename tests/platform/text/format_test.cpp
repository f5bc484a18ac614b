/*
 * Checks positional text formatting by comparing whole output strings. The table suites send their
 * rows through one shared test body, grouped by topic, from plain values to placeholders that
 * cannot be filled. The later tests make direct calls: they compare the reported faults with exact
 * messages, pass mixed argument types to the variadic form, and read plain numbers back to the
 * same float. The tests share no mutable state, so they can run in any order.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace tw {
namespace {

struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. Without it, a failing parameter would be shown as raw bytes instead of its format string.
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.format << '"';
}

// Needs no setup of its own; it only ties the suites below to one test body. Each suite's name
// generator appends the row index, so a row inserted in the middle renumbers the ones after it,
// which matters to filters that name a single case.
class FormatCases : public testing::TestWithParam<Case> {};

TEST_P(FormatCases, Formats) {
  const Case& c = GetParam();
  // The span passes the row's arguments as a list whose length is known only at run time; a row
  // with {} gives an empty one.
  EXPECT_EQ(Format(c.format, std::span<const FormatArg>(c.args)), c.expected);
}

// Without a style, numbers are written out in full: 1e-7f has no exponent, 3.0f no decimal point,
// and negative zero loses its sign. LLONG_MIN is here because its magnitude does not fit in a long
// long, so simply negating it would overflow. The cast on nullptr selects the C string type, which
// prints as empty text.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatCases,
    testing::Values(Case{"Flip open {0} matching ones", {2}, "Flip open 2 matching ones"},
                    Case{"{0}", {-17}, "-17"}, Case{"{0}", {LLONG_MIN}, "-9223372036854775808"},
                    Case{"{0}", {8.8f}, "8.8"}, Case{"{0}", {3.0f}, "3"}, Case{"{0}", {0.1}, "0.1"},
                    Case{"{0}", {1e-7f}, "0.0000001"}, Case{"{0}", {1e7f}, "10000000"},
                    Case{"{0}", {-0.0f}, "0"}, Case{"{0}", {std::string("text")}, "text"},
                    Case{"{0}", {"literal"}, "literal"},
                    Case{"{0}", {static_cast<const char*>(nullptr)}, ""},
                    Case{"{1} before {0}", {1, 2}, "2 before 1"}, Case{"{0}{0}", {7}, "77"},
                    Case{"{0:G}", {2.5f}, "2.5"}),
    [](const auto& info) { return "Plain" + std::to_string(info.index); });

// Rounding starts from the shortest decimal form, not the stored binary value. 1.005f is stored as
// about 1.004999995, which would round to 1.00, but its shortest form 1.005 is a tie and goes up
// to 1.01. 2.675 gives 2.68 for the same reason. The sign is dropped once the rounded digits are
// all zero, so -0.001f gives 0.00.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatCases,
    testing::Values(
        Case{"{0:F2}", {8.8f}, "8.80"}, Case{"{0:F2}", {12.3456f}, "12.35"},
        Case{"{0:F1}", {0.25f}, "0.3"},    // half away from zero
        Case{"{0:F1}", {-0.25f}, "-0.3"},  // also below zero
        Case{"{0:F0}", {2.5f}, "3"}, Case{"{0:F0}", {0.5f}, "1"}, Case{"{0:F0}", {0.49f}, "0"},
        Case{"{0:F2}", {9.999f}, "10.00"},  // carry into a new digit
        Case{"{0:F2}", {0.006f}, "0.01"}, Case{"{0:F2}", {0.004f}, "0.00"},
        Case{"{0:F2}", {0.0004f}, "0.00"}, Case{"{0:F2}", {-0.001f}, "0.00"},  // no "-0.00"
        Case{"{0:F2}", {1.005f}, "1.01"},  // as written, not its binary neighbour
        Case{"{0:F2}", {2.675}, "2.68"}, Case{"{0:F2}", {1234567.0}, "1234567.00"},
        Case{"{0:F}", {1.0f}, "1.00"},                                // two decimals by default
        Case{"{0:f3}", {1.5}, "1.500"}, Case{"{0:F2}", {5}, "5.00"},  // integers take F too
        Case{"{0:F0}", {-3}, "-3"},
        Case{"{0:F2}", {std::numeric_limits<float>::infinity()}, "Infinity"},
        Case{"{0:F2}", {std::nanf("")}, "NaN"}),
    [](const auto& info) { return "Fixed" + std::to_string(info.index); });

// The number after D is a minimum count of digits: 123 under D2 is not cut, and zero under D0
// still prints one digit. The minus sign is not counted, so -5 under D2 becomes -05.
INSTANTIATE_TEST_SUITE_P(
    Digits, FormatCases,
    testing::Values(Case{"{1:D2}", {0, 3}, "03"}, Case{"{0:D2}", {123}, "123"},
                    Case{"{0:D2}", {-5}, "-05"}, Case{"{0:D}", {42}, "42"},
                    Case{"{0:D0}", {0}, "0"}, Case{"{0}{1:D4}", {"LVL", 101}, "LVL0101"},
                    Case{"{0}{1:D2}", {"RNK", 1}, "RNK01"},
                    Case{"{0:D3}", {LLONG_MIN}, "-9223372036854775808"},
                    Case{
                        "Results from Level {0} - {1:D2}", {"II", 3}, "Results from Level II - 03"},
                    Case{"{0:D2}", {std::string("ab")}, "ab"}),  // strings ignore the style
    [](const auto& info) { return "Digits" + std::to_string(info.index); });

// Doubled braces are paired from the left: "{{{0}}}" reads as "{{", "{0}", "}}" and gives "{1}",
// while "{{0}}" is literal text and leaves its argument unused.
INSTANTIATE_TEST_SUITE_P(Braces, FormatCases,
                         testing::Values(Case{"{{0}}", {1}, "{0}"}, Case{"{{{0}}}", {1}, "{1}"},
                                         Case{"a }} b {{", {}, "a } b {"},
                                         Case{"({0})M", {12}, "(12)M"}),
                         [](const auto& info) { return "Braces" + std::to_string(info.index); });

// A positive width pads on the left, a negative one on the right, and the style is applied first:
// 1.5 becomes "1.50", then gets two spaces to reach six. The two Chinese characters take six bytes
// in UTF-8, so counting bytes would add no space at width 3. Text wider than the field is kept
// whole.
INSTANTIATE_TEST_SUITE_P(
    Alignment, FormatCases,
    testing::Values(Case{"[{0,5}]", {42}, "[   42]"}, Case{"[{0,-5}]", {42}, "[42   ]"},
                    Case{"[{0,6:F2}]", {1.5f}, "[  1.50]"},
                    Case{"[{0,3}]", {"语言"}, "[ 语言]"},  // characters, not bytes
                    Case{"[{0,1}]", {12345}, "[12345]"}),
    [](const auto& info) { return "Align" + std::to_string(info.index); });

// Faults: the faulty part shows unchanged, the rest is formatted.
INSTANTIATE_TEST_SUITE_P(
    Faults, FormatCases,
    testing::Values(Case{"{1} and {0}", {7}, "{1} and 7"},                     // missing argument
                    Case{"{0}", {}, "{0}"}, Case{"{0:D2}", {1.5f}, "{0:D2}"},  // D on a float
                    Case{"{0:X}", {10}, "{0:X}"},                              // unknown style
                    Case{"{0:F100}", {1.0f}, "{0:F100}"},                      // too many digits
                    Case{"{0:F2x}", {1.0f}, "{0:F2x}"},
                    Case{"{0,1000}", {1}, "{0,1000}"},  // alignment too wide
                    Case{"{x} {0}", {1}, "{x} 1"},      // not a placeholder
                    Case{"{} {0}", {1}, "{} 1"}, Case{"{-1}", {1}, "{-1}"},
                    Case{"{ 0}", {1}, "{ 0}"}, Case{"{0", {1}, "{0"},  // unclosed at the end
                    Case{"{0:F2", {1}, "{0:F2"}, Case{"open { brace {0}", {1}, "open { brace 1"},
                    Case{"close } brace {0}", {1}, "close } brace 1"},
                    Case{"{0{1}}", {1, 2}, "{02}"},  // "{" kept, scanning goes on
                    Case{"{0:{1}}", {1, 2}, "{0:2}"},
                    Case{"{9999999}", {1}, "{9999999}"},  // huge index
                    Case{"}", {}, "}"}, Case{"{", {}, "{"}, Case{"", {1}, ""}),
    [](const auto& info) { return "Fault" + std::to_string(info.index); });

// Each part Format copies as written is named once, and a text it fills cleanly has no fault.
TEST(FormatFaults, NameEachPartThatIsCopiedAsWritten) {
  struct FaultCase {
    const char* format;
    // Only a count, not values, so a style that does not suit its argument's type cannot be
    // detected from it.
    std::size_t arguments;
    std::vector<std::string> faults;
  };
  // Faults are expected in text order, since the vectors are compared element by element. Byte
  // positions count from zero: in "Flip {0 more" the brace follows five bytes, so it is at byte 5.
  // The last row's long placeholder is quoted without its tail and closing brace.
  const FaultCase cases[] = {
      {"Results from Level {0} - {1:D2}, {{literal}} {0,-5:F1}", 2, {}},
      {"Flip {99} more", 1, {"\"{99}\" has no argument (1 given)"}},
      {"Shuffling {0}", 0, {"\"{0}\" has no argument (none given)"}},
      {"{0,1000} s",
       1,
       {"\"{0,1000}\" is no placeholder the formatter fills (an index of up to 6 digits, a width "
        "of up to 999)"}},
      {"{0:F100}",
       1,
       {"\"{0:F100}\" has a style the formatter does not know (F, D or G, up to 99)"}},
      {"{0:X}", 1, {"\"{0:X}\" has a style the formatter does not know (F, D or G, up to 99)"}},
      {"Flip {0 more", 1, {"unbalanced \"{\" at byte 5"}},
      {"Flip 0} more {", 1, {"unbalanced \"}\" at byte 6", "unbalanced \"{\" at byte 13"}},
      {"{name} and {0",
       1,
       {"\"{name}\" is no placeholder the formatter fills (an index of up to 6 digits, a width of "
        "up to 999)",
        "unbalanced \"{\" at byte 11"}},
      {"{0:01234567890123456789012345678...456789}",
       1,
       {"\"{0:01234567890123456789012345678...\" has a style the formatter does not know (F, D "
        "or G, up to 99)"}},
  };
  for (const FaultCase& c : cases) {
    // Adds the format string to a failure message, which would otherwise not tell which row of the
    // loop failed.
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatFaults(c.format, c.arguments), c.faults);
  }
  // What is named is what Format leaves: a style its argument cannot take shows as written too.
  EXPECT_EQ(Format("{0:D2}", 2.5f), "{0:D2}");
}

TEST(Format, VariadicFormTakesEveryIntegerWidth) {
  EXPECT_EQ(Format("{0} {1} {2} {3}", 1, 2L, 3ULL, static_cast<unsigned short>(4)), "1 2 3 4");
  EXPECT_EQ(Format("{0:F1} {1}", 0.25, std::string_view("view")), "0.3 view");
  EXPECT_EQ(Format("no arguments {0}"), "no arguments {0}");
  // A vector is taken as the argument list itself, not as one argument, so {1:D2} reaches its
  // second element.
  const std::vector<FormatArg> list = {std::string("II"), 3};
  EXPECT_EQ(Format("{0} - {1:D2}", list), "II - 03");
  EXPECT_EQ(Format("{0}", FormatArg{1.5f}), "1.5");
}

TEST(PlainNumber, IsTheShortestRoundTripForm) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is 16777216. The very
  // small and very large values would normally be printed with an exponent.
  for (float value : {8.8f, 0.1f, 1.0f / 3.0f, 16777217.0f, 1e-30f, 3.4e38f, -2.5f}) {
    std::string text = PlainNumber(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    // Exact equality is intended: the text must read back to the same float. Text with surplus
    // digits would pass too, so the fixed strings below check that it is also short.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(PlainNumber(8.8f), "8.8");
  EXPECT_EQ(PlainNumber(3.0f), "3");
  EXPECT_EQ(PlainNumber(10.1), "10.1");
  EXPECT_EQ(PlainNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
  // A float widened to double is not its shortest form; the float overload must be chosen.
  EXPECT_EQ(PlainNumber(static_cast<double>(8.8f)), "8.800000190734863");
}

}  // namespace
}  // namespace tw
