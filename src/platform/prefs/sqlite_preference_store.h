#pragma once
// The real preference store: one SQLite file, shared safely with other processes.
//
// Writes are kept pending and committed together in Commit(), which the runtime calls at the end
// of every frame, so a crash loses at most the current frame's writes. Each commit upserts or
// deletes only the keys it changed, inside one transaction, so two processes on one file never
// lose each other's writes, and a commit lands whole or not at all. Reads see what other processes
// committed; this store's own pending writes take precedence. Values keep their type: int, float
// or string. The reads of a PreferenceReadBatch share one read transaction, so a batch sees the
// file as it was at its first read.
//
// A frame never waits on the file: while another process holds it, a commit gives up at once and
// the writes stay pending for the next frame. Only the last commit, at exit, waits a while.
//
// A file that cannot be used is never overwritten: the store says so on standard error and, once
// given the runtime's sink, among its warnings. A file that can only be read (its folder is
// write-protected) gives its values; changes are kept for the run alone, and said so once. A
// damaged file of ours is moved aside and the game starts over with defaults; a file that is not
// ours is left as it is.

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
  // Marks a file as this game's preference store (its header's application id).
  static constexpr int kApplicationId = 0x54574D50;  // "TWMP"
  static constexpr int kFormatVersion = 1;

  // The store at `path`. A damaged file (not a database, failed integrity check, our table in
  // another shape) is renamed to "<path>.damaged-<time>" and a fresh store made in its place. A
  // file of another program is refused and an in-memory store stands in for this run, as it does
  // when no file can be used at all. A file locked by another process is opened as soon as the
  // lock goes; until then writes wait. Messages go to `warn` (the runtime's warnings), else to
  // standard error; the runtime sets its own once it has the store.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path,
                                               PreferenceWarningSink warn = {});

  // Commits what is pending, trying a busy file again for a while; names how many writes were
  // lost, and their keys.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, PreferenceValue value) override;
  void DeleteKey(const std::string& key) override;
  std::vector<std::string> Keys() const override;
  // One transaction for everything pending. When the file is busy or the write fails, the
  // writes stay pending for the next commit; a value the file cannot hold is dropped alone.
  CommitResult Commit() override;
  bool IsStored(const std::string& key) const override;
  // False while the file is locked by another process since start-up.
  bool IsReadable() const override { return db_ != nullptr; }
  void BeginReads() const override { ++readBatches_; }
  void EndReads() const override;

  const std::string& Path() const { return path_; }
  bool HasPendingWrites() const { return !pending_.empty(); }
  // False while the file is locked by another process since start-up.
  bool IsOpen() const { return db_ != nullptr; }

 private:
  SqlitePreferenceStore(std::string path, sqlite3* db);
  bool Prepare();
  void Close();
  bool TryOpen(int busyTimeoutMs);
  CommitResult CommitWithin(int busyTimeoutMs);
  // The last commit: tries again until the exit's limit, since what it cannot store is lost.
  CommitResult CommitBeforeExit();
  // Says once that changes will not be kept, when the file could only be opened for reading.
  void NoteReadOnly();
  CommitResult Fault(const std::string& fault);
  // Opens the batch's read transaction before a read of the file, if a batch is open.
  void JoinReadBatch() const;
  // Ends the batch's read transaction, if one is open; the batch's next read opens another.
  void EndReadTransaction() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectKeys_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  // nullopt marks a pending delete.
  std::map<std::string, std::optional<PreferenceValue>> pending_;
  std::string lastCommitFault_;
  // Set when the file, locked at start, turned out unusable once it could be read.
  bool givenUp_ = false;
  // The file or its folder cannot be written: values are read, changes stay in memory.
  bool readOnly_ = false;
  mutable int readBatches_ = 0;
};

// "$XDG_DATA_HOME/tarnwell/preferences.sqlite3" (or under ~/.local/share), creating the folder.
std::string DefaultPreferencePath();

}  // namespace tw
