#pragma once
// The preference store: small typed values under string keys that persist across runs.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {

using PreferenceValue = std::variant<int, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // A value of another type than asked for reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  bool HasKey(const std::string& key) const { return Get(key).has_value(); }

  virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, PreferenceValue value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // Makes every write since the last commit durable; the runtime calls it at the end of a frame.
  virtual void Commit() {}
};

// Keeps everything in memory; for tests and as the fallback of a store that cannot be opened.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, PreferenceValue value) override {
    values_[key] = std::move(value);
  }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  std::vector<std::string> Keys() const override;

 private:
  std::map<std::string, PreferenceValue> values_;
};

}  // namespace tw
