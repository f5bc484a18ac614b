#pragma once
// Whole numbers to Roman numerals and back.
//
// Arabics2Romans: 1994 → "MCMXCIV"; 4000 and more start with the thousands in parentheses,
// 12345 → "(12)MCCCXLV"; 0 and negative numbers give "".
// Romans2Arabics: reads the seven letters in either case with the subtractive rule and no other
// validation ("IIII" → 4, "IC" → 99); "" → 0; any other character, "(4)M" included, → −1.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw {

class NumeralTranslator {
 public:
  NumeralTranslator() = delete;

  static std::string Arabics2Romans(int arabicInput);
  static int Romans2Arabics(std::string_view romansInput);

 private:
  using Thresholds = std::map<int, std::string, std::greater<int>>;
  static const std::map<char, int>& _romans2arabics();
  static const Thresholds& _arabics2romans_thresholds();
};

}  // namespace tw
