#pragma once
// JSON reading over nlohmann-json, for filling plain records. Nothing here throws: a parse
// failure is a result, a missing or mistyped member reads as the default.
//
//   auto doc = ParseJson(text, &error);
//   for (const auto& item : ArrayMember(*doc, "items"))
//     table[JsonString(item, "key")] = JsonString(item, "value");

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// nullopt when `text` is not one well-formed JSON value; `error` (if given) then says why.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The member `key` of an object, or nullptr when `value` is not an object or has no such member.
const nlohmann::json* FindMember(const nlohmann::json& value, std::string_view key);

// Typed members with a default for a missing member or one of another type. Integers accept
// JSON integers only (no fractions, no range overflow); floats accept any JSON number.
std::string JsonString(const nlohmann::json& object, std::string_view key,
                       const std::string& defaultValue = "");
int JsonInt(const nlohmann::json& object, std::string_view key, int defaultValue = 0);
long long JsonInt64(const nlohmann::json& object, std::string_view key, long long defaultValue = 0);
float JsonFloat(const nlohmann::json& object, std::string_view key, float defaultValue = 0);
double JsonDouble(const nlohmann::json& object, std::string_view key, double defaultValue = 0);
bool JsonBool(const nlohmann::json& object, std::string_view key, bool defaultValue = false);

// The member `key` when it is an array, otherwise an empty array; for range-for loops.
const nlohmann::json& ArrayMember(const nlohmann::json& object, std::string_view key);

}  // namespace tw
