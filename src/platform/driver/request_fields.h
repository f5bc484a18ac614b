#pragma once
// Reading a driver request: the line itself and its typed fields. Every number is range- and
// type-checked before it is converted, so no request can reach a cast that is undefined.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

// A request the driver cannot carry out; its message becomes the answer's "error". Control
// characters in it (a NUL quoted from the request) are written as \u0000 escapes, so that the
// message neither ends at them nor breaks its line.
struct RequestError : std::runtime_error {
  explicit RequestError(const std::string& message);
};

// The most a request may ask for, so that the game under the driver always answers.
inline constexpr std::size_t kMaxRequestLineBytes = std::size_t{16} << 20;
inline constexpr long long kMaxStepFrames = 1'000'000;
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr std::size_t kMaxTypeCharacters = 10'000;

// The request object of one line; throws RequestError for a line that is too long, holds a NUL
// byte, is not JSON or is not an object.
nlohmann::json ParseRequestLine(std::string_view line);

// Reads one line of at most kMaxRequestLineBytes + 1 bytes into `line`; the rest of a longer line
// is skipped, so a flood cannot take all memory and still gets its error answer. False at the end
// of input.
bool ReadRequestLine(std::istream& in, std::string& line);

const nlohmann::json& RequireField(const nlohmann::json& request, const char* field);
// The one of `fields` the request holds, or nullptr when it holds none; a request with two of them
// is refused, naming both and what `op` takes.
const char* OneOf(const nlohmann::json& request, std::initializer_list<const char*> fields,
                  const char* op);
std::string RequireString(const nlohmann::json& request, const char* field);
// A string naming a file: one with a NUL byte is refused, as no file can be named by it.
std::string RequireFilePath(const nlohmann::json& request, const char* field);
// An integer from `min` to `max`: a JSON integer, or a number with no fraction; never a boolean.
long long RequireInteger(const nlohmann::json& request, const char* field, long long min,
                         long long max);
// A finite number from `min` to `max`.
double RequireNumber(const nlohmann::json& request, const char* field, double min, double max);
// A finite number a float can hold.
float RequireFloat(const nlohmann::json& request, const char* field);
// The same for a value already taken out of the request; `field` names it in the error.
float ReadFloat(const nlohmann::json& value, const std::string& field);
bool ReadBool(const nlohmann::json& value, const char* field);

}  // namespace tw
