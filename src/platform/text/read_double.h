#pragma once
// A decimal number read as std::from_chars reads a double: the whole text, no leading space or
// '+', no hexadecimal; also where the standard library has no from_chars for floating point.

#include <optional>
#include <string_view>

namespace tw {

// Nothing unless all of `text` is one number.
std::optional<double> ReadDouble(std::string_view text);
// The same by strtod, for standard libraries without floating-point from_chars.
std::optional<double> ReadDoubleByStrtod(std::string_view text);

}  // namespace tw
