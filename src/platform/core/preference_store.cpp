#include "platform/core/preference_store.h"

#include <cstdio>

namespace tw {

void PreferenceStore::Warn(std::string line) const {
  if (warn_)
    warn_(std::move(line));
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

std::optional<PreferenceValue> MemoryPreferenceStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace tw
