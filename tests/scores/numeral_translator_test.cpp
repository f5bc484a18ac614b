/*
 * Checks the translation between ints and Roman numerals in both directions, then ties the two
 * together with a round trip.
 */
#include "scores/numeral_translator.h"

#include <gtest/gtest.h>

#include <climits>

namespace tw {
namespace {

// From 4000 on, the thousands stand as a decimal count in parentheses before an M: 12345 gives
// (12)M, then CCCXLV for the remaining 345.
TEST(NumeralTranslator, WritesNumbersAsNumerals) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {-1, ""},
      {INT_MIN, ""},
      {1, "I"},
      {2, "II"},
      {3, "III"},
      {4, "IV"},
      {5, "V"},
      {6, "VI"},
      {9, "IX"},
      {14, "XIV"},
      {40, "XL"},
      {90, "XC"},
      {400, "CD"},
      {900, "CM"},
      {1100, "MC"},
      {1994, "MCMXCIV"},
      {3999, "MMMCMXCIX"},
      {4000, "(4)M"},
      {4001, "(4)MI"},
      {12345, "(12)MCCCXLV"},
      {INT_MAX, "(2147483)MDCXLVII"},
  };
  for (auto [number, numeral] : cases)
    EXPECT_EQ(NumeralTranslator::Arabics2Romans(number), numeral) << number;
}

// The expected values subtract a symbol that is smaller than its right neighbour and add the
// others: XIIX is 10 + 1 - 1 + 10 = 20, IVX is -1 - 5 + 10 = 4. One foreign character makes the
// result -1.
TEST(NumeralTranslator, ReadsNumeralsWithoutFurtherValidation) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},           {"I", 1},          {"IV", 4},      {"IIII", 4},  {"IC", 99},
      {"VX", 5},         {"XIIX", 20},      {"MMMM", 4000}, {"MC", 1100}, {"MCMXCIV", 1994},
      {"mcmxciv", 1994}, {"McMxCiV", 1994}, {"iv", 4},      {"A", -1},    {"XA", -1},
      {"AX", -1},        {"(4)M", -1},      {" X", -1},     {"X ", -1},   {"\xE2\x85\xA3", -1},
      {"IVX", 4},
  };
  for (auto [numeral, number] : cases)
    EXPECT_EQ(NumeralTranslator::Romans2Arabics(numeral), number) << '"' << numeral << '"';
}

TEST(NumeralTranslator, NumeralsReadBackAsTheirNumbersBelowFourThousand) {
  // Ends at 3999 because the parenthesised form used from 4000 on reads back as -1.
  for (int n = 1; n < 4000; ++n)
    ASSERT_EQ(NumeralTranslator::Romans2Arabics(NumeralTranslator::Arabics2Romans(n)), n);
}

TEST(NumeralTranslator, AVeryLongNumeralSaturatesInsteadOfOverflowing) {
  // The plain sum would be 3,000,000,000, past INT_MAX at 2,147,483,647.
  std::string numeral(3'000'000, 'M');
  EXPECT_EQ(NumeralTranslator::Romans2Arabics(numeral), INT_MAX);
}

}  // namespace
}  // namespace tw
