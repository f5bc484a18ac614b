/*
 * Writes Roman numerals by taking the largest value that still fits, and reads them by adding or
 * subtracting each letter's value. Each direction has its own constant table, built on first use.
 */
#include "scores/numeral_translator.h"

#include <climits>

#include "platform/text/format.h"

namespace tw {

const std::map<char, int>& NumeralTranslator::_romans2arabics() {
  static const std::map<char, int> table{{'M', 1000}, {'D', 500}, {'C', 100}, {'L', 50},
                                         {'X', 10},   {'V', 5},   {'I', 1}};
  return table;
}

// The subtractive pairs are entries of their own, so 900 gives "CM" without a special case. The
// map sorts from large to small, which the conversion loop depends on.
const NumeralTranslator::Thresholds& NumeralTranslator::_arabics2romans_thresholds() {
  static const Thresholds table{{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                {5, "V"},    {4, "IV"},   {1, "I"}};
  return table;
}

std::string NumeralTranslator::Arabics2Romans(int arabicInput) {
  std::string text;
  int rest = arabicInput;
  // Leaves a rest below 1000, so 4000 gives just "(4)M".
  if (rest >= 4000) {
    text = Format("({0})M", rest / 1000);
    rest %= 1000;
  }
  for (const auto& [threshold, numeral] : _arabics2romans_thresholds()) {
    if (threshold > rest) continue;
    int count = rest / threshold;
    rest -= threshold * count;
    // One-letter numerals may repeat, as in 30 → "XXX"; a pair fits at most once.
    if (numeral.size() == 1) {
      text.append(size_t(count), numeral[0]);
    } else {
      text += numeral;
    }
  }
  return text;
}

int NumeralTranslator::Romans2Arabics(std::string_view romansInput) {
  if (romansInput.empty()) return 0;
  const auto& values = _romans2arabics();
  auto valueOf = [&](char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    auto it = values.find(c);
    return it == values.end() ? -1 : it->second;
  };
  // Wide enough for any text that fits in memory; the result saturates instead of overflowing.
  long long sum = 0;
  for (size_t i = 0; i < romansInput.size(); ++i) {
    int value = valueOf(romansInput[i]);
    if (value < 0) return -1;
    bool last = i + 1 == romansInput.size();
    // "XIV" gives 10 − 1 + 5 = 14. An unknown next letter counts as −1 here and ends the reading
    // on the next pass.
    if (!last && value < valueOf(romansInput[i + 1])) {
      sum -= value;
    } else {
      sum += value;
    }
  }
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return int(sum);
}

}  // namespace tw
