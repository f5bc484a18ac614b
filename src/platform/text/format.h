#pragma once
// Composite format strings: numbered placeholders filled from a list of arguments.
//
//   Format("Flip {0} more", 2)              -> "Flip 2 more"
//   Format("{0:F2} s", 8.8f)                -> "8.80 s"
//   Format("{0}{1:D4}", "LVL", 101)         -> "LVL0101"
//
// A placeholder is "{index[,alignment][:style]}":
//   index      decimal digits, the position of the argument;
//   alignment  optional, a width in characters; positive pads on the left, negative on the right;
//   style      F or Fn  fixed-point with n decimals (default 2), rounding half away from zero;
//              D or Dn  an integer zero-padded to at least n digits, the minus sign before the
//                       zeros (integers only);
//              G        the plain form, as with no style.
//   No style: integers in decimal, floats and doubles in their shortest round-trip form (8.8f gives
//   "8.8", 3.0f gives "3"). Strings ignore the style and are inserted as they are.
// "{{" and "}}" are literal braces.
//
// Faults never throw and never crash; they show in the output, so that they are seen and fixed:
//   - a placeholder that refers to a missing argument, has a style the argument cannot take
//     (D on a float, an unknown letter, more than 99 digits) or an alignment past 999 is copied to
//     the output unchanged, as written;
//   - a "{" that does not begin a well-formed placeholder is copied as it is, and scanning goes on
//     after it; an unmatched "}" is copied as it is.
// Fixed-point digits come from the shortest round-trip form of the value, so 1.005f (stored as
// 1.00499999...) shows "1.01" with F2: the number as it was written, not its binary neighbour.
// A result that rounds to zero has no minus sign ("0.00", not "-0.00").

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tw {

using FormatArg = std::variant<int, long long, float, double, std::string, const char*>;

std::string Format(std::string_view format, std::span<const FormatArg> args);

// What Format copies as written when `format` is given that many arguments (integers, which take
// every style): each placeholder it cannot fill and each brace that is not balanced, in order, as
// short phrases for a warning ("\"{99}\" has no argument (1 given)"). Empty when it fills cleanly.
std::vector<std::string> FormatFaults(std::string_view format, std::size_t argumentCount);

// Wider integer types become long long; unsigned values past its range wrap.
template <typename T>
FormatArg ToFormatArg(const T& value) {
  using V = std::remove_cvref_t<T>;
  static_assert(!std::is_same_v<V, bool> && !std::is_same_v<V, char>,
                "bool and char have no plain form here; pass an int or a string");
  if constexpr (std::is_same_v<V, FormatArg>) {
    return value;
  } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, long long> ||
                       std::is_same_v<V, float> || std::is_same_v<V, double> ||
                       std::is_same_v<V, std::string>) {
    return FormatArg{value};
  } else if constexpr (std::is_integral_v<V>) {
    return FormatArg{static_cast<long long>(value)};
  } else if constexpr (std::is_floating_point_v<V>) {
    return FormatArg{static_cast<double>(value)};
  } else if constexpr (std::is_convertible_v<const T&, const char*>) {
    return FormatArg{static_cast<const char*>(value)};
  } else {
    static_assert(std::is_convertible_v<const T&, std::string_view>, "no plain form for this type");
    return FormatArg{std::string(std::string_view(value))};
  }
}

// A list already made (a vector or an array of FormatArg) goes to the overload above.
template <typename... Args>
requires(!(sizeof...(Args) == 1 &&
           (std::is_convertible_v<const Args&, std::span<const FormatArg>> && ...))) std::string
    Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {ToFormatArg(args)..., FormatArg{0}};
  return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// The shortest text that reads back as the same value: 8.8f gives "8.8", 3.0f gives "3",
// 1e-7f gives "0.0000001". Never an exponent. Negative zero gives "0"; infinities and NaN give
// "Infinity", "-Infinity" and "NaN".
std::string PlainNumber(float value);
std::string PlainNumber(double value);

}  // namespace tw
