/*
 * Converts between Roman and decimal numbers as either input field is edited. Each direction reads
 * its own field, stores the value, then writes the result to an output and to the opposite input.
 * Fields that are not set are skipped.
 */
#include "scores/debug_numerals.h"

#include <climits>
#include <optional>
#include <string_view>

#include "scores/numeral_translator.h"
#include "scores/trim.h"

namespace tw {

namespace {

// A decimal 32-bit integer with optional sign and surrounding white space, as a number field
// takes it.
std::optional<int> ParseInt(std::string_view text) {
  text = TrimAsciiSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stops before a long run of digits can overflow. One past INT_MAX is let through because
    // "-2147483648" is valid; without the minus sign, the range test below rejects it.
    if (value > 1LL + INT_MAX) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return int(value);
}

}  // namespace

void debugNumerals::OnStart() {
  // Listening needs both inputs; with just one, its starting text is still set.
  if (romansInput && arabicsInput) {
    // The fields may outlive the panel: a listener finds it gone and does nothing.
    Ref<debugNumerals> self(this);
    romansInput->onValueChanged.AddListener([self](const std::string&) {
      if (self) self->ApplyRomansInput();
    });
    arabicsInput->onValueChanged.AddListener([self](const std::string&) {
      if (self) self->ApplyArabicsInput();
    });
  }
  if (romansInput) romansInput->SetText(romans);
  if (arabicsInput) arabicsInput->SetText(std::to_string(arabics));
}

void debugNumerals::ApplyArabicsInput() {
  if (arabicsInput) {
    // Text that is no number, such as "12x" or a lone sign, keeps the last good value, and that
    // value is converted again.
    if (std::optional<int> parsed = ParseInt(arabicsInput->text())) arabics = *parsed;
  }
  std::string numeral = NumeralTranslator::Arabics2Romans(arabics);
  if (romansOutput) romansOutput->SetText(numeral);
  if (romansInput) romansInput->SetText(numeral);
}

void debugNumerals::ApplyRomansInput() {
  if (romansInput) romans = romansInput->text();
  std::string number = std::to_string(NumeralTranslator::Romans2Arabics(romans));
  if (arabicsOutput) arabicsOutput->SetText(number);
  if (arabicsInput) arabicsInput->SetText(number);
}

}  // namespace tw
