/*
 * Fills numbered placeholders in a format string and writes numbers as text. A finite number is
 * first turned into a Decimal, and Plain, Fixed or Padded then writes it from those digits alone,
 * so rounding and padding work on decimal text and not on binary values. Compose walks the format
 * string, has each placeholder parsed, formatted and aligned, and copies what it cannot fill as
 * written, so a bad format still gives text. Format and FormatFaults share that walk: the first
 * keeps the text, the second the list of faults.
 */
#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/text/shortest_digits.h"
#include "platform/text/utf8.h"

namespace tw {
namespace {

// A decimal number as sign, significant digits and the position of the point:
// value = 0.digits × 10^point, so 8.8 is {"88", 1} and 0.05 is {"5", -1}.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

constexpr int kMaxPrecision = 99;

Decimal FromInteger(long long value) {
  Decimal d;
  d.negative = value < 0;
  // The negation is done unsigned because the lowest long long has no positive counterpart:
  // -9223372036854775808 wraps to the magnitude 9223372036854775808, where a signed negation would
  // overflow.
  unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  return d;
}

// The shortest round-trip digits of a finite value.
template <typename T>
Decimal FromFloating(T value) {
  const std::string digits = ShortestScientific(value);
  std::string_view text = digits;
  Decimal d;
  if (text.empty()) return Decimal{false, "0", 1};
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  // For 8.8 written as "8.8e+00", the part before the "e" gives the digits "88" and the part after
  // it the exponent 0.
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // std::from_chars takes a leading minus but no plus, so a plus left in place would leave the
  // exponent at 0.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // Scientific form has one digit before the point and Decimal has none, hence one more: 8.8e0 is
  // 0.88 × 10^1.
  d.point = exponent + 1;
  return d;
}

bool IsZero(const Decimal& d) {
  return d.digits.find_first_not_of('0') == std::string::npos;
}

// Zero never gets a minus, so -0.0 is written like 0.
std::string Sign(const Decimal& d) {
  return d.negative && !IsZero(d) ? "-" : "";
}

// Writes every digit out, without an exponent however large or small the value: {"5", -1} gives
// "0.05", {"88", 1} gives "8.8" and {"12", 4} gives "1200".
std::string Plain(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  std::string out = Sign(d);
  if (d.point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.point), '0');
    out += d.digits;
  } else if (d.point >= count) {
    out += d.digits;
    out.append(static_cast<size_t>(d.point - count), '0');
  } else {
    out.append(d.digits, 0, static_cast<size_t>(d.point));
    out += '.';
    out.append(d.digits, static_cast<size_t>(d.point));
  }
  return out;
}

// Rounds half away from zero to `decimals` places and writes exactly that many.
std::string Fixed(Decimal d, int decimals) {
  // How many leading digits survive. For 1.005 at two decimals the digits are "1005" and the point
  // 1, so three stay, the dropped "5" rounds up and the result is 1.01.
  const int keep = d.point + decimals;
  // The value is below a tenth of the last place kept, so it rounds to zero: 0.004 at one decimal
  // has keep = -1.
  if (keep < 0) {
    d.digits = "0";
    d.point = 1;
  } else if (keep < static_cast<int>(d.digits.size())) {
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
      // Carries through trailing nines. With keep at 0 no digit is left and the loop ends at once
      // with i = -1, which is how 0.05 at one decimal becomes 0.1.
      int i = keep - 1;
      for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
        d.digits[static_cast<size_t>(i)] = '0';
      if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
      } else {
        // The carry ran past the first digit: 9.99 at one decimal goes from "99" to "00" to "100",
        // and the point moves to 2 for 10.0.
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
      }
    }
  }
  // Places outside the stored digits read as zero on both sides, which supplies the zeros after
  // the point in 0.05 and the trailing ones in 5.00.
  auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<size_t>(index)]
               : '0';
  };
  std::string body;
  if (d.point <= 0) body = "0";
  for (int i = 0; i < d.point; ++i) body += digitAt(i);
  if (decimals > 0) {
    body += '.';
    for (int i = 0; i < decimals; ++i) body += digitAt(d.point + i);
  }
  // The sign is decided after rounding, so -0.004 at two decimals gives "0.00" without a minus.
  bool zero = body.find_first_of("123456789") == std::string::npos;
  return (d.negative && !zero ? "-" : "") + body;
}

// The sign does not count towards the width: -7 with three digits is "-007". A `minDigits` of -1,
// for no precision given, adds nothing.
std::string Padded(const Decimal& d, int minDigits) {
  std::string out = Sign(d);
  if (static_cast<int>(d.digits.size()) < minDigits)
    out.append(static_cast<size_t>(minDigits) - d.digits.size(), '0');
  return out + d.digits;
}

template <typename T>
std::string NonFinite(T value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// The finite check must come first, since FromFloating expects digits and an exponent to read.
template <typename T>
std::string PlainFloating(T value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Plain(FromFloating(value));
}

struct Style {
  enum class Kind { Plain, Fixed, Digits } kind = Kind::Plain;
  int precision = -1;  // -1: none given
};

// An empty style means Plain. Otherwise one letter in either case picks the kind, and F and D may
// carry a precision of up to two characters, so "F3" is Fixed with 3.
std::optional<Style> ParseStyle(std::string_view text) {
  Style style;
  if (text.empty()) return style;
  switch (text.front()) {
    case 'G':
    case 'g':
      style.kind = Style::Kind::Plain;
      break;
    case 'F':
    case 'f':
      style.kind = Style::Kind::Fixed;
      break;
    case 'D':
    case 'd':
      style.kind = Style::Kind::Digits;
      break;
    default:
      return std::nullopt;
  }
  text.remove_prefix(1);
  if (text.empty()) return style;
  if (style.kind == Style::Kind::Plain || text.size() > 2) return std::nullopt;
  int precision = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), precision);
  // The end check refuses text with something left after the number, such as "F1x".
  if (ec != std::errc{} || end != text.data() + text.size() || precision > kMaxPrecision)
    return std::nullopt;
  style.precision = precision;
  return style;
}

// nullopt when the argument cannot take the style.
std::optional<std::string> FormatValue(const FormatArg& arg, const Style& style) {
  // Text ignores the style, and a null pointer counts as empty text.
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* p = std::get_if<const char*>(&arg)) return *p ? std::string(*p) : std::string();

  std::optional<Decimal> number;
  bool integral = false;
  if (auto* i = std::get_if<int>(&arg)) {
    number = FromInteger(*i);
    integral = true;
  } else if (auto* ll = std::get_if<long long>(&arg)) {
    number = FromInteger(*ll);
    integral = true;
  } else {
    // The widened value serves only the finite check. A float's digits are taken from the float
    // itself below, as 0.1f widened to double would show the digits of 0.10000000149011612.
    const double wide =
        std::holds_alternative<float>(arg) ? std::get<float>(arg) : std::get<double>(arg);
    if (!std::isfinite(wide)) {
      if (style.kind == Style::Kind::Digits) return std::nullopt;
      return NonFinite(wide);
    }
    number = std::holds_alternative<float>(arg) ? FromFloating(std::get<float>(arg))
                                                : FromFloating(wide);
  }

  switch (style.kind) {
    case Style::Kind::Plain:
      return Plain(*number);
    case Style::Kind::Fixed:
      return Fixed(*number, style.precision < 0 ? 2 : style.precision);
    case Style::Kind::Digits:
      if (!integral) return std::nullopt;
      return Padded(*number, style.precision);
  }
  return std::nullopt;
}

// `style` points into the format string, which must outlive this.
struct Placeholder {
  size_t index = 0;
  int alignment = 0;
  std::string_view style;
  size_t end = 0;  // one past the closing brace
};

// Reads digits at `pos`: at least one, at most `maxDigits`.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, int maxDigits) {
  size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  // The limit on digits also keeps the value within an int. `pos` has already moved when this
  // fails, so callers give up rather than read on.
  if (pos == start || pos - start > static_cast<size_t>(maxDigits)) return std::nullopt;
  int value = 0;
  std::from_chars(text.data() + start, text.data() + pos, value);
  return value;
}

// `open` is the position of a "{" that is not part of "{{".
std::optional<Placeholder> ParsePlaceholder(std::string_view text, size_t open) {
  // For "{0,-8:F2}" this gives index 0, alignment -8 and style "F2".
  Placeholder p;
  size_t pos = open + 1;
  auto index = ReadNumber(text, pos, 6);
  if (!index) return std::nullopt;
  p.index = static_cast<size_t>(*index);
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    bool left = pos < text.size() && text[pos] == '-';
    if (left) ++pos;
    auto width = ReadNumber(text, pos, 3);
    if (!width) return std::nullopt;
    p.alignment = left ? -*width : *width;
  }
  if (pos < text.size() && text[pos] == ':') {
    // Looks for either brace so that a style cannot run across the start of another placeholder.
    size_t close = text.find_first_of("{}", pos + 1);
    if (close == std::string_view::npos || text[close] != '}') return std::nullopt;
    p.style = text.substr(pos + 1, close - pos - 1);
    pos = close;
  }
  if (pos >= text.size() || text[pos] != '}') return std::nullopt;
  p.end = pos + 1;
  return p;
}

// Positive alignment pads on the left, negative on the right. Width counts code points, not bytes,
// so accented letters line up, and longer text is never cut.
void Align(std::string& text, int alignment) {
  const size_t width = static_cast<size_t>(std::abs(alignment));
  const size_t length = size_t(utf8::CodePointCount(text));
  if (length >= width) return;
  if (alignment > 0)
    text.insert(0, width - length, ' ');
  else
    text.append(width - length, ' ');
}

// A short sight of a placeholder for a message: at most 32 characters of it.
std::string Sight(std::string_view text) {
  constexpr int kShown = 32;
  const bool cut = utf8::CodePointCount(text) > kShown;
  std::string out(1, '"');
  out.append(cut ? text.substr(0, size_t(utf8::PrefixBytes(text, kShown))) : text);
  out.append(cut ? "...\"" : "\"");
  return out;
}

std::string ArgumentsGiven(size_t count) {
  return count == 0 ? "none given" : std::to_string(count) + " given";
}

// Format's work; with `faults`, each part it copies as written is named there as well.
std::string Compose(std::string_view format, std::span<const FormatArg> args,
                    std::vector<std::string>* faults) {
  std::string out;
  out.reserve(format.size() + 16);
  auto fault = [&](std::string text) {
    if (faults) faults->push_back(std::move(text));
  };
  size_t seenUntil = 0;  // a "}" before this closes a placeholder already named
  size_t i = 0;
  while (i < format.size()) {
    size_t brace = format.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, brace - i));
    i = brace;
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
    // filled.
    if (i + 1 < format.size() && format[i + 1] == c) {  // "{{" or "}}"
      out += c;
      i += 2;
      continue;
    }
    if (c == '}') {
      if (i >= seenUntil) fault("unbalanced \"}\" at byte " + std::to_string(i));
      out += c;
      ++i;
      continue;
    }
    auto placeholder = ParsePlaceholder(format, i);
    if (!placeholder) {
      if (faults) {
        const size_t close = format.find_first_of("{}", i + 1);
        if (close != std::string_view::npos && format[close] == '}') {
          fault(Sight(format.substr(i, close + 1 - i)) +
                " is no placeholder the formatter fills (an index of up to 6 digits, a width of "
                "up to 999)");
          // The scan resumes just after the opening brace and will meet this closing one again;
          // without the mark, "{x}" would be named twice.
          seenUntil = close + 1;
        } else {
          fault("unbalanced \"{\" at byte " + std::to_string(i));
        }
      }
      // Only the brace is copied, so what follows is still read: in "{x {0}" the second
      // placeholder is filled.
      out += c;
      ++i;
      continue;
    }
    const std::string_view written = format.substr(i, placeholder->end - i);
    std::optional<std::string> value;
    std::optional<Style> style = ParseStyle(placeholder->style);
    // The order matters: the index is checked before `args` is read, and the style before it is
    // dereferenced. `value` stays empty on each failing branch.
    if (placeholder->index >= args.size())
      fault(Sight(written) + " has no argument (" + ArgumentsGiven(args.size()) + ")");
    else if (!style)
      fault(Sight(written) + " has a style the formatter does not know (F, D or G, up to 99)");
    else if (!(value = FormatValue(args[placeholder->index], *style)))
      fault(Sight(written) + " has a style its argument cannot take");
    if (value) {
      Align(*value, placeholder->alignment);
      out += *value;
    } else {
      // The whole placeholder is kept as written, without its alignment applied.
      out.append(written);
    }
    i = placeholder->end;
  }
  return out;
}

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  return Compose(format, args, nullptr);
}

// Takes only the number of arguments, so a style that the real argument would refuse, such as D
// for a float, is not reported here.
std::vector<std::string> FormatFaults(std::string_view format, size_t argumentCount) {
  // Integers take every style, so only what the text itself asks for can fail.
  const std::vector<FormatArg> args(argumentCount, FormatArg{0});
  std::vector<std::string> faults;
  Compose(format, args, &faults);
  return faults;
}

// Separate from the double overload so that a float keeps its own shortest digits.
std::string PlainNumber(float value) {
  return PlainFloating(value);
}
std::string PlainNumber(double value) {
  return PlainFloating(value);
}

}  // namespace tw
