/*
 * Turns JSON text into a nlohmann document and reads typed members out of it. The readers look a
 * member up through FindMember and test its stored type before converting, so a mismatch yields
 * the caller's default instead of a nlohmann type exception. Pointers and references handed out
 * point into the caller's document, which must outlive them.
 */
#include "platform/io/json.h"

#include <cmath>
#include <limits>

namespace tw {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  try {
    // The iterator pair bounds the parse to the view, which need not end in a null character. Text
    // left over after the first value is a parse error.
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

const nlohmann::json* FindMember(const nlohmann::json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

std::string JsonString(const nlohmann::json& object, std::string_view key,
                       const std::string& defaultValue) {
  const auto* member = FindMember(object, key);
  return member && member->is_string() ? member->get_ref<const std::string&>() : defaultValue;
}

long long JsonInt64(const nlohmann::json& object, std::string_view key, long long defaultValue) {
  const auto* member = FindMember(object, key);
  if (!member) return defaultValue;
  // nlohmann's parser stores non-negative integers as unsigned, so -5 returns here while 5 takes
  // the branch below.
  if (member->is_number_integer() && !member->is_number_unsigned()) return member->get<long long>();
  if (member->is_number_unsigned()) {
    auto value = member->get<unsigned long long>();
    // 9223372036854775808 is one past the largest long long and gives the default.
    if (value <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      return static_cast<long long>(value);
  }
  return defaultValue;
}

int JsonInt(const nlohmann::json& object, std::string_view key, int defaultValue) {
  const auto* member = FindMember(object, key);
  if (!member || !member->is_number_integer()) return defaultValue;
  // An unsigned value too big for long long comes back as this minimum, which fails the int range
  // check below, as 3000000000 does.
  long long value = JsonInt64(object, key, std::numeric_limits<long long>::min());
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(value);
}

double JsonDouble(const nlohmann::json& object, std::string_view key, double defaultValue) {
  const auto* member = FindMember(object, key);
  return member && member->is_number() ? member->get<double>() : defaultValue;
}

float JsonFloat(const nlohmann::json& object, std::string_view key, float defaultValue) {
  const auto* member = FindMember(object, key);
  if (!member || !member->is_number()) return defaultValue;
  double value = member->get<double>();
  // Out of float range the conversion is undefined.
  if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
    return defaultValue;
  return static_cast<float>(value);
}

bool JsonBool(const nlohmann::json& object, std::string_view key, bool defaultValue) {
  const auto* member = FindMember(object, key);
  return member && member->is_boolean() ? member->get<bool>() : defaultValue;
}

const nlohmann::json& ArrayMember(const nlohmann::json& object, std::string_view key) {
  // Static, so the returned reference stays valid after the call.
  static const nlohmann::json empty = nlohmann::json::array();
  const auto* member = FindMember(object, key);
  return member && member->is_array() ? *member : empty;
}

}  // namespace tw
