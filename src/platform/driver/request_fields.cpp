/*
 * Takes requests from raw stream bytes to checked C++ values. ReadRequestLine cuts a line out of
 * the stream, ParseRequestLine makes a JSON object of it, and the field readers pull typed values
 * out of that object. Parsing and field reading report a refusal by throwing RequestError, whose
 * constructor escapes the message. Nothing is kept between calls except the stream's own position
 * and state.
 */
#include "platform/driver/request_fields.h"

#include <cmath>
#include <istream>
#include <limits>

#include "platform/text/format.h"

namespace tw {
namespace {

// Numbers in errors as a reader writes them: 1000000, not 1e+06.
std::string Plain(double value) {
  return PlainNumber(value);
}

std::string Range(double min, double max) {
  return Plain(min) + " to " + Plain(max);
}

std::string EscapeControls(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative. Without the cast they would
    // pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

}  // namespace

RequestError::RequestError(const std::string& message)
    : std::runtime_error(EscapeControls(message)) {}

nlohmann::json ParseRequestLine(std::string_view line) {
  // Length and NUL are checked before parsing, so an overlong line costs no parse and these two
  // errors name their exact cause.
  if (line.size() > kMaxRequestLineBytes)
    throw RequestError("request line longer than 16 MiB (" + std::to_string(kMaxRequestLineBytes) +
                       " bytes)");
  if (auto nul = line.find('\0'); nul != std::string_view::npos)
    throw RequestError("request line holds a NUL byte at byte " + std::to_string(nul));
  // The false turns exceptions off: bad JSON comes back as a discarded value, which the next line
  // refuses.
  nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
  if (request.is_discarded() || !request.is_object()) throw RequestError("not a JSON object");
  return request;
}

// An empty line still returns true, as does a last line that ends without a newline. False means
// that not one byte was left.
bool ReadRequestLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return false;
  bool any = false;
  for (;;) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading from the buffer directly does not set the stream's state. Setting it here makes
      // the next call stop at the good() check.
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Keeps one byte beyond the limit on purpose: that extra byte is how ParseRequestLine sees
    // that the line was too long.
    if (line.size() <= kMaxRequestLineBytes) line.push_back(static_cast<char>(c));
  }
}

const nlohmann::json& RequireField(const nlohmann::json& request, const char* field) {
  auto it = request.find(field);
  if (it == request.end()) throw RequestError(std::string("missing field '") + field + "'");
  return *it;
}

std::string RequireString(const nlohmann::json& request, const char* field) {
  const auto& v = RequireField(request, field);
  if (!v.is_string()) throw RequestError(std::string("field '") + field + "' must be a string");
  return v.get<std::string>();
}

std::string RequireFilePath(const nlohmann::json& request, const char* field) {
  std::string path = RequireString(request, field);
  if (auto nul = path.find('\0'); nul != std::string::npos)
    throw RequestError(std::string("field '") + field + "' holds a NUL byte at byte " +
                       std::to_string(nul) + ", which no file name can");
  return path;
}

// Remembers the first field present and throws at the second, listing the choices in the order
// given. The returned pointer is one of the caller's own strings.
const char* OneOf(const nlohmann::json& request, std::initializer_list<const char*> fields,
                  const char* op) {
  const char* found = nullptr;
  for (const char* field : fields) {
    if (!request.contains(field)) continue;
    if (!found) {
      found = field;
      continue;
    }
    std::string choices;
    for (const char* f : fields) choices += std::string(choices.empty() ? "'" : ", '") + f + "'";
    throw RequestError(std::string("fields '") + found + "' and '" + field +
                       "' cannot go together: " + op + " takes one of " + choices);
  }
  return found;
}

// JSON numbers arrive as unsigned, signed or floating, and each kind is compared in its own type
// before conversion. Booleans and strings match none of the branches and are refused at the end.
long long RequireInteger(const nlohmann::json& request, const char* field, long long min,
                         long long max) {
  const auto& v = RequireField(request, field);
  auto refuse = [&] {
    return RequestError(std::string("field '") + field + "' must be an integer from " +
                        std::to_string(min) + " to " + std::to_string(max));
  };
  if (v.is_number_unsigned()) {
    // JSON's reader gives every integer from 0 up as unsigned: the minimum applies here too.
    auto u = v.get<unsigned long long>();
    // The signs of max and min are tested before their casts, since a negative bound cast to
    // unsigned would become a huge number. With min 1 and max 10, 0 and 11 are refused.
    if (max < 0 || u > static_cast<unsigned long long>(max) ||
        (min > 0 && u < static_cast<unsigned long long>(min)))
      throw refuse();
    return static_cast<long long>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<long long>();
    if (i < min || i > max) throw refuse();
    return i;
  }
  if (v.is_number_float()) {
    // Compared as doubles before any cast: out of range is refused, never converted.
    double d = v.get<double>();
    // A whole number written with a fraction part is accepted, so 3.0 gives 3 while 2.5 is
    // refused.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(min) ||
        d > static_cast<double>(max))
      throw refuse();
    return static_cast<long long>(d);
  }
  throw refuse();
}

double RequireNumber(const nlohmann::json& request, const char* field, double min, double max) {
  const auto& v = RequireField(request, field);
  // A value that is not a number becomes NaN, which fails both comparisons below. The negated test
  // therefore refuses it together with numbers out of range.
  double d = v.is_number() ? v.get<double>() : std::nan("");
  if (!(d >= min && d <= max))
    throw RequestError(std::string("field '") + field + "' must be a number from " +
                       Range(min, max));
  return d;
}

// The range is checked as a double, before narrowing: 1e39 is a valid double but is refused here.
float ReadFloat(const nlohmann::json& value, const std::string& field) {
  constexpr double kMax = std::numeric_limits<float>::max();
  double d = value.is_number() ? value.get<double>() : std::nan("");
  if (!(d >= -kMax && d <= kMax))
    throw RequestError("field '" + field +
                       "' must be a finite number within float range (-3.4028235e38 to "
                       "3.4028235e38)");
  return static_cast<float>(d);
}

float RequireFloat(const nlohmann::json& request, const char* field) {
  return ReadFloat(RequireField(request, field), field);
}

// Takes JSON booleans alone: 0, 1 and the string "true" are refused.
bool ReadBool(const nlohmann::json& value, const char* field) {
  if (!value.is_boolean())
    throw RequestError(std::string("field '") + field + "' must be true or false");
  return value.get<bool>();
}

}  // namespace tw
