/*
 * Reads one number that must fill the whole text, giving nothing when any character is left over.
 * The build uses from_chars where the library has it for floating point, and otherwise strtod
 * behind checks that narrow what it accepts.
 */
#include "platform/text/read_double.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace tw {

std::optional<double> ReadDoubleByStrtod(std::string_view text) {
  // strtod takes more than from_chars does: leading space, '+', hexadecimal.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
      text.front() == '+' || text.find_first_of("xXpP") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);  // strtod wants a terminated string
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5s" leaves end at the 's' and gives
  // nothing.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadDouble(std::string_view text) {
#if defined(__cpp_lib_to_chars)
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
#else
  return ReadDoubleByStrtod(text);
#endif
}

}  // namespace tw
