/*
 * Finds the shortest scientific text that reads back as the same value, by to_chars where the
 * library has it and by trial printing elsewhere. The public overloads keep float and double
 * apart, since a float needs fewer digits than the same value held as a double.
 */
#include "platform/text/shortest_digits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

namespace tw {

namespace {

template <typename T>
std::string ByPrinting(T value) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  // Precision counts the digits after the point. For 8.8f, 0 prints "9e+00", which reads back as 9
  // and fails; 1 prints "8.8e+00", which matches and is returned.
  for (int precision = 0; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    int length =
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return {};
    T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buffer, nullptr))
                                        : static_cast<T>(std::strtod(buffer, nullptr));
    if (back == value) return std::string(buffer, static_cast<size_t>(length));
  }
  return {};
}

template <typename T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
  // to_chars would write "inf" or "nan" without an error, so these are turned away first.
  if (!std::isfinite(value)) return {};
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc{}) return {};
  return std::string(buffer, end);
#else
  return ByPrinting(value);
#endif
}

}  // namespace

std::string ShortestScientific(float value) {
  return Shortest(value);
}
std::string ShortestScientific(double value) {
  return Shortest(value);
}
std::string ShortestScientificByPrinting(float value) {
  return ByPrinting(value);
}
std::string ShortestScientificByPrinting(double value) {
  return ByPrinting(value);
}

}  // namespace tw
