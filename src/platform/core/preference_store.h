#pragma once
// The preference store: small typed values under string keys that persist across runs.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {

using PreferenceValue = std::variant<int, float, std::string>;
// Where a store's messages go: the runtime's warnings once the runtime has it.
using PreferenceWarningSink = std::function<void(std::string)>;

// What a commit achieved.
struct CommitResult {
  // Every write made so far is durable.
  bool stored = true;
  // Why writes are still waiting, when not stored (busy, read-only, kept in memory).
  std::string fault;
  // Keys whose value the store cannot hold (a NaN float); those writes were dropped alone.
  std::vector<std::string> refused;
};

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
  // Makes every write since the last commit durable; the runtime calls it at the end of a frame,
  // so it never waits long: what cannot be stored now stays pending for a later commit.
  virtual CommitResult Commit() = 0;
  // Whether the last write of `key` (a set or a delete) is durable.
  virtual bool IsStored(const std::string& key) const = 0;
  // Whether reads see what is stored. While they do not (another process holds the file), every
  // key reads as absent whatever is stored, so code that writes back what it read must wait:
  // writing over a value it could not see would lose it.
  virtual bool IsReadable() const { return true; }
  // Reads between these two may share one read of the file; see PreferenceReadBatch.
  virtual void BeginReads() const {}
  virtual void EndReads() const {}

  // Messages (a damaged file, lost writes) go to `sink`; to standard error while there is none.
  void SetWarningSink(PreferenceWarningSink sink) { warn_ = std::move(sink); }

 protected:
  void Warn(std::string line) const;

 private:
  PreferenceWarningSink warn_;
};

// For loading many keys at once: while one lives, the store's reads may share one read of the
// file, which then shows the file as it was at the batch's first read. Own pending writes still
// come first; a write or a commit inside a batch ends that read and the next one sees the file
// anew. Batches nest.
class PreferenceReadBatch {
 public:
  explicit PreferenceReadBatch(const PreferenceStore& store) : store_(store) {
    store_.BeginReads();
  }
  ~PreferenceReadBatch() { store_.EndReads(); }
  PreferenceReadBatch(const PreferenceReadBatch&) = delete;
  PreferenceReadBatch& operator=(const PreferenceReadBatch&) = delete;

 private:
  const PreferenceStore& store_;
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
  CommitResult Commit() override { return {false, "kept in memory only", {}}; }
  bool IsStored(const std::string&) const override { return false; }

 private:
  std::map<std::string, PreferenceValue> values_;
};

}  // namespace tw
