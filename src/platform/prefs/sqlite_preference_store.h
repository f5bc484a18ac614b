#pragma once
// The real preference store: one SQLite file, shared safely with other processes.
//
// Writes are kept pending and committed together in Commit(), which the runtime calls at the end
// of every frame, so a crash loses at most the current frame's writes. Each commit upserts or
// deletes only the keys it changed, inside one transaction, so two processes on one file never
// lose each other's writes. Reads see what other processes committed; this store's own pending
// writes take precedence. Values keep their type: int, float or string.
//
// A file that cannot be used is never overwritten: Open() says so on standard error, moves a
// damaged file aside and starts over with defaults.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // The store at `path`. A damaged file (not a database, failed integrity check, a table of
  // another shape) is renamed to "<path>.damaged-<time>" and a fresh store made in its place.
  // When no file can be used at all, an in-memory store stands in for this run.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, PreferenceValue value) override;
  void DeleteKey(const std::string& key) override;
  std::vector<std::string> Keys() const override;
  // One transaction for everything pending. When the file is busy past the time-out or the
  // write fails, the writes stay pending for the next commit.
  void Commit() override;

  const std::string& Path() const { return path_; }
  bool HasPendingWrites() const { return !pending_.empty(); }

 private:
  SqlitePreferenceStore(std::string path, sqlite3* db);
  bool Prepare();
  void ReportCommitFault(const std::string& fault);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectKeys_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  // nullopt marks a pending delete.
  std::map<std::string, std::optional<PreferenceValue>> pending_;
  std::string lastCommitFault_;
};

// "$XDG_DATA_HOME/tarnwell/preferences.sqlite3" (or under ~/.local/share), creating the folder.
std::string DefaultPreferencePath();

}  // namespace tw
