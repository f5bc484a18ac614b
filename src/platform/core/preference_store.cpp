/*
 * Typed reads on top of Get, plus a store that answers Get from a map in memory. A missing key and
 * a value of another type both yield the caller's default.
 */
#include "platform/core/preference_store.h"

#include "platform/core/debug_log.h"

namespace tw {

void PreferenceStore::Warn(std::string line) const {
  WarnOrPrint(warn_, std::move(line));
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto v = Get(key);
  // Nothing is converted: a key holding the int 3 reads here as the default, not 3.0.
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

std::optional<PreferenceValue> MemoryPreferenceStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  // An absent key stays distinct from a stored zero or empty string.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  // The keys are copies, so the caller may change the store while walking them.
  std::vector<std::string> keys;
  for (auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace tw
