#include "platform/prefs/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

#include "platform/core/debug_log.h"

namespace tw {
namespace {

// How long an operation waits for another process's lock. A frame's commit gives up almost at
// once and tries again next frame; opening at start-up may wait a little; the last commit at exit
// waits longest, since whatever it cannot store is lost.
constexpr int kFrameBusyTimeoutMs = 1;
constexpr int kOpenBusyTimeoutMs = 100;
constexpr int kExitBusyTimeoutMs = 2000;
// Some locks make SQLite fail at once rather than wait (another process in exclusive locking
// mode), so the exit's wait is spent in short tries.
constexpr int kExitTryMs = 100;
constexpr int kExitPauseMs = 10;

// Why a file could not be used. Only Damaged files are moved aside: a busy or unreadable file
// may be fine and belong to a running copy of the game, a foreign one belongs to someone else.
struct OpenFault {
  enum class Kind { None, Damaged, Foreign, Locked, Unusable } kind = Kind::None;
  std::string what;
  int code = SQLITE_OK;
};

bool IsDamageCode(int code) {
  code &= 0xFF;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

bool IsLockCode(int code) {
  code &= 0xFF;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A statement that failed for its value alone (NaN binds as NULL, a string past the size limit),
// which leaves the rest of the transaction sound.
bool IsValueFault(int code) {
  code &= 0xFF;
  return code == SQLITE_CONSTRAINT || code == SQLITE_TOOBIG || code == SQLITE_MISMATCH ||
         code == SQLITE_RANGE;
}

OpenFault::Kind KindOf(int code) {
  if (IsDamageCode(code)) return OpenFault::Kind::Damaged;
  if (IsLockCode(code)) return OpenFault::Kind::Locked;
  return OpenFault::Kind::Unusable;
}

OpenFault FaultOf(sqlite3* db, int code, const std::string& during) {
  OpenFault fault;
  fault.kind = KindOf(code);
  fault.what = during + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  fault.code = code;
  return fault;
}

OpenFault Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  OpenFault fault;
  if (code != SQLITE_OK) {
    fault.kind = KindOf(code);
    fault.what = std::string(sql) + ": " + (message ? message : sqlite3_errstr(code));
    fault.code = code;
  }
  sqlite3_free(message);
  return fault;
}

OpenFault CheckIntegrity(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  if (code != SQLITE_OK) return FaultOf(db, code, "integrity check");
  OpenFault fault;
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string result = text ? text : "";
    if (result != "ok") {
      // One line on standard error: the first findings are enough to tell what broke.
      for (char& c : result)
        if (c == '\n') c = ' ';
      if (result.size() > 160) result = result.substr(0, 160) + "...";
      fault = {OpenFault::Kind::Damaged, "failed integrity check: " + result};
    }
  } else {
    fault = FaultOf(db, code, "integrity check");
  }
  sqlite3_finalize(statement);
  return fault;
}

// The shape of the preferences table as "name type pk; ..." (empty when there is none).
OpenFault ReadShape(sqlite3* db, std::string& shape) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('preferences')",
                                -1, &statement, nullptr);
  if (code != SQLITE_OK) return FaultOf(db, code, "schema check");
  shape.clear();
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      shape += text ? text : "";
      shape += column < 2 ? " " : "; ";
    }
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) return FaultOf(db, code, "schema check");
  return {};
}

// The table must be exactly ours: a typed value column would convert values (a string "12"
// stored as 12), and without the key as primary key upserts cannot work.
constexpr const char* kOurShape = "key TEXT 1; value  0; ";

OpenFault ReadInteger(sqlite3* db, const char* sql, int& value) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return FaultOf(db, code, sql);
  code = sqlite3_step(statement);
  OpenFault fault;
  if (code == SQLITE_ROW)
    value = sqlite3_column_int(statement, 0);
  else
    fault = FaultOf(db, code, sql);
  sqlite3_finalize(statement);
  return fault;
}

// Whether the file is ours: stamped with our application id, or new (nothing in it), or made
// before the stamp (nothing but our table). `unstamped` tells that the stamp is still to be set.
OpenFault CheckOwner(sqlite3* db, bool& unstamped) {
  int id = 0;
  if (OpenFault fault = ReadInteger(db, "PRAGMA application_id", id);
      fault.kind != OpenFault::Kind::None)
    return fault;
  unstamped = id == 0;
  if (id == SqlitePreferenceStore::kApplicationId) return {};
  if (id != 0)
    return {OpenFault::Kind::Foreign,
            "it belongs to another program (application id " + std::to_string(id) + ")"};
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(
      db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
      &statement, nullptr);
  if (code != SQLITE_OK) return FaultOf(db, code, "reading the tables");
  std::vector<std::string> names;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    names.emplace_back(text ? text : "");
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) return FaultOf(db, code, "reading the tables");
  if (names.empty()) return {};
  std::string shape;
  if (names == std::vector<std::string>{"preferences"}) {
    if (OpenFault fault = ReadShape(db, shape); fault.kind != OpenFault::Kind::None) return fault;
    if (shape == kOurShape) return {};
    return {
        OpenFault::Kind::Foreign,
        "it is not a preferences file of this game: its preferences table has columns " + shape};
  }
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return {OpenFault::Kind::Foreign,
          "it is not a preferences file of this game: it holds " + listed};
}

// The store is the player's own, so a new file is readable by its owner only; SQLite gives the
// journal files beside it the same permissions. An existing file is left as it is.
void CreateOwnerOnly(const std::string& path) {
  if (path.empty()) return;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) ::close(fd);
}

// Opens `name` with `flags` and makes sure it is a sound preferences file of ours, creating the
// table and setting the stamp if needed.
sqlite3* OpenChecked(const std::string& name, int flags, OpenFault& fault, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    fault = FaultOf(db, code, "open");
    fault.kind = OpenFault::Kind::Unusable;
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  // Read-only checks come first, so that a file is refused or moved aside exactly as it was found.
  bool unstamped = false;
  fault = CheckOwner(db, unstamped);
  if (fault.kind == OpenFault::Kind::None) fault = CheckIntegrity(db);
  // A write-protected file still gives its values; commits then fail and say so.
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (fault.kind == OpenFault::Kind::None && !readOnly)
    fault = Execute(db,
                    "CREATE TABLE IF NOT EXISTS preferences ("
                    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  std::string shape;
  if (fault.kind == OpenFault::Kind::None) fault = ReadShape(db, shape);
  if (fault.kind == OpenFault::Kind::None && shape != kOurShape) {
    if (readOnly && shape.empty())
      fault = {OpenFault::Kind::Unusable, "the file is read-only and holds no preferences table"};
    else
      fault = {OpenFault::Kind::Damaged, "the preferences table has another shape: " + shape};
  }
  if (fault.kind == OpenFault::Kind::None && unstamped && !readOnly)
    fault = Execute(
        db, ("PRAGMA application_id=" + std::to_string(SqlitePreferenceStore::kApplicationId) +
             "; PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kFormatVersion))
                .c_str());
  // WAL lets readers and a writer of two processes work side by side; where it cannot be had the
  // default journal and the busy time-out still keep them apart. FULL makes each commit durable.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    if (fault.kind != OpenFault::Kind::None || readOnly) break;
    fault = Execute(db, sql);
  }
  if (fault.kind != OpenFault::Kind::None) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// SQLite's codes for a file beside which nothing can be made (a journal, the write-ahead index).
bool IsWriteProtectedFolder(int code) {
  return code == SQLITE_READONLY_DIRECTORY || code == SQLITE_READONLY_CANTINIT ||
         code == SQLITE_READONLY_CANTLOCK || (code & 0xFF) == SQLITE_CANTOPEN;
}

// The "file:" URI of a path, its own special characters escaped.
std::string FileUri(const std::string& path) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7E) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 0xF]};
    } else {
      uri += char(c);
    }
  }
  return uri;
}

// Opens `path` as a preferences file of ours. In a write-protected folder, where SQLite cannot
// open it for writing, it is read as it is: with its write-ahead index if one is there, else as
// a file that does not change, which holds while nobody can write beside it.
sqlite3* OpenDatabase(const std::string& path, OpenFault& fault, int busyTimeoutMs) {
  CreateOwnerOnly(path);
  sqlite3* db = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fault, busyTimeoutMs);
  if (db || !IsWriteProtectedFolder(fault.code)) return db;
  const OpenFault forWriting = fault;
  for (const char* way : {"?mode=ro", "?immutable=1"}) {
    db = OpenChecked(FileUri(path) + way, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, fault,
                     busyTimeoutMs);
    if (db) return db;
    // What reading finds (damage, another program's file, a lock) is the answer.
    if (fault.kind != OpenFault::Kind::Unusable) return nullptr;
  }
  fault = forWriting;
  return nullptr;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Renames the file and its journal companions to "<path>.damaged-<time>[-n]"; returns the new
// name, or an empty string (and `error`) when the file could not be moved.
std::string MoveAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = path + ".damaged-" + TimeStamp();
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  // A stale log left beside a new file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

std::unique_ptr<PreferenceStore> InMemory(const std::string& path, const std::string& why,
                                          const PreferenceWarningSink& warn) {
  auto store = std::make_unique<MemoryPreferenceStore>();
  store->SetWarningSink(warn);
  WarnOrPrint(warn, "tarnwell: cannot use the preferences file \"" + path + "\" (" + why +
                        "); preferences will not be kept after this run.");
  return store;
}

void BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, index, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, index, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
}

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(statement, column);
      if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
      return PreferenceValue(static_cast<int>(value));
    }
    case SQLITE_FLOAT:
      return PreferenceValue(static_cast<float>(sqlite3_column_double(statement, column)));
    case SQLITE_TEXT: {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      return PreferenceValue(std::string(text ? text : "", static_cast<size_t>(size)));
    }
    default:
      return std::nullopt;
  }
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                             PreferenceWarningSink warn) {
  OpenFault fault;
  sqlite3* db = OpenDatabase(path, fault, kOpenBusyTimeoutMs);
  if (!db && fault.kind == OpenFault::Kind::Damaged) {
    std::string moveError;
    std::string aside = MoveAside(path, moveError);
    if (aside.empty())
      return InMemory(path, fault.what + "; it could not be moved aside: " + moveError, warn);
    WarnOrPrint(warn, "tarnwell: the preferences file \"" + path + "\" is damaged (" + fault.what +
                          "); moved it to \"" + aside +
                          "\" and starting with default preferences.");
    fault = {};
    db = OpenDatabase(path, fault, kOpenBusyTimeoutMs);
  }
  if (!db && fault.kind == OpenFault::Kind::Foreign)
    return InMemory(path, fault.what + "; it was left as it is", warn);
  if (!db && fault.kind == OpenFault::Kind::Locked) {
    WarnOrPrint(warn, "tarnwell: the preferences file \"" + path +
                          "\" is locked by another process (" + fault.what +
                          "); it will be opened when the lock goes, and changes wait until then.");
    std::unique_ptr<SqlitePreferenceStore> waiting(new SqlitePreferenceStore(path, nullptr));
    waiting->SetWarningSink(std::move(warn));
    return waiting;
  }
  if (!db) return InMemory(path, fault.what, warn);
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
  if (!store->Prepare()) return InMemory(path, sqlite3_errmsg(db), warn);
  store->SetWarningSink(std::move(warn));
  store->NoteReadOnly();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db)
    : path_(std::move(path)), db_(db) {
  if (db_) sqlite3_busy_timeout(db_, kFrameBusyTimeoutMs);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  CommitResult result = CommitBeforeExit();
  if (!pending_.empty()) {
    std::string keys;
    for (const auto& [key, value] : pending_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    const bool one = pending_.size() == 1;
    Warn("tarnwell: " + std::to_string(pending_.size()) +
         (one ? " preference change" : " preference changes") + " could not be saved to \"" +
         path_ + "\" (" + result.fault + ") and " + (one ? "is" : "are") + " lost: " + keys + ".");
  }
  Close();
}

CommitResult SqlitePreferenceStore::CommitBeforeExit() {
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + milliseconds(kExitBusyTimeoutMs);
  for (;;) {
    const long long left =
        std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    CommitResult result = CommitWithin(int(std::clamp<long long>(left, 1, kExitTryMs)));
    if (pending_.empty() || givenUp_ || readOnly_ || steady_clock::now() >= deadline) return result;
    std::this_thread::sleep_for(milliseconds(kExitPauseMs));
  }
}

void SqlitePreferenceStore::NoteReadOnly() {
  readOnly_ = db_ && sqlite3_db_readonly(db_, "main") == 1;
  if (readOnly_)
    Warn("tarnwell: the preferences file \"" + path_ +
         "\" can only be read (it or its folder is write-protected); its values are used, but "
         "changes will not be kept after this run.");
}

void SqlitePreferenceStore::Close() {
  EndReadTransaction();
  for (sqlite3_stmt** statement : {&select_, &selectKeys_, &upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferenceStore::Prepare() {
  struct {
    sqlite3_stmt** statement;
    const char* sql;
  } const statements[] = {
      {&select_, "SELECT value FROM preferences WHERE key = ?1"},
      {&selectKeys_, "SELECT key FROM preferences"},
      {&upsert_,
       "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM preferences WHERE key = ?1"},
  };
  for (const auto& s : statements)
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
        SQLITE_OK)
      return false;
  return true;
}

// A file locked at start-up is tried again at each commit, without waiting for it.
bool SqlitePreferenceStore::TryOpen(int busyTimeoutMs) {
  OpenFault fault;
  sqlite3* db = OpenDatabase(path_, fault, busyTimeoutMs);
  if (!db) {
    if (fault.kind == OpenFault::Kind::Locked) return false;
    givenUp_ = true;
    Warn("tarnwell: cannot use the preferences file \"" + path_ + "\" (" + fault.what +
         "); preferences will not be kept after this run.");
    return false;
  }
  db_ = db;
  sqlite3_busy_timeout(db_, kFrameBusyTimeoutMs);
  if (!Prepare()) {
    Warn("tarnwell: cannot use the preferences file \"" + path_ + "\" (" + sqlite3_errmsg(db_) +
         "); preferences will not be kept after this run.");
    Close();
    givenUp_ = true;
    return false;
  }
  Warn("tarnwell: the preferences file \"" + path_ + "\" is free again and in use.");
  NoteReadOnly();
  return true;
}

std::optional<PreferenceValue> SqlitePreferenceStore::Get(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (!db_) return std::nullopt;
  JoinReadBatch();
  BindKey(select_, key);
  std::optional<PreferenceValue> value;
  if (sqlite3_step(select_) == SQLITE_ROW) value = ColumnValue(select_, 0);
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

// Writing what is already there costs no commit. The value compared with is the file's latest,
// not a batch's earlier view, so that a write is never skipped for a value since replaced.
void SqlitePreferenceStore::Set(const std::string& key, PreferenceValue value) {
  EndReadTransaction();
  if (Get(key) == value) return;
  pending_[key] = std::move(value);
}

// While the file cannot be read, a key there is unseen: its delete is kept all the same.
void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  EndReadTransaction();
  if (db_ && !HasKey(key)) return;
  pending_[key] = std::nullopt;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::set<std::string> keys;
  if (db_) JoinReadBatch();
  while (db_ && sqlite3_step(selectKeys_) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectKeys_, 0));
    int size = sqlite3_column_bytes(selectKeys_, 0);
    keys.emplace(text ? text : "", static_cast<size_t>(size));
  }
  if (db_) sqlite3_reset(selectKeys_);
  for (const auto& [key, value] : pending_) {
    if (value)
      keys.insert(key);
    else
      keys.erase(key);
  }
  return {keys.begin(), keys.end()};
}

bool SqlitePreferenceStore::IsStored(const std::string& key) const {
  return db_ && !pending_.contains(key);
}

CommitResult SqlitePreferenceStore::Commit() {
  return CommitWithin(kFrameBusyTimeoutMs);
}

CommitResult SqlitePreferenceStore::CommitWithin(int busyTimeoutMs) {
  // A write cannot start from a read transaction that may be out of date; and a batch held past
  // a frame must not keep the file as it was.
  EndReadTransaction();
  if (!db_ && !givenUp_) TryOpen(busyTimeoutMs);
  if (pending_.empty()) return {};
  if (!db_)
    return Fault(givenUp_ ? "the file cannot be used" : "the file is locked by another process");
  // Said once, when the file was opened.
  if (readOnly_) return {false, "the file can only be read", {}};
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  struct Restore {
    sqlite3* db;
    ~Restore() { sqlite3_busy_timeout(db, kFrameBusyTimeoutMs); }
  } restore{db_};
  // IMMEDIATE takes the write lock up front, so a busy file is found before any work is done.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fault(sqlite3_errmsg(db_));
  CommitResult result;
  std::vector<std::string> why;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    BindKey(statement, key);
    if (value) BindValue(statement, 2, *value);
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) continue;
    if (IsValueFault(code)) {
      result.refused.push_back(key);
      why.push_back(sqlite3_errmsg(db_));
      continue;
    }
    std::string fault = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fault(fault);
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string fault = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fault(fault);
  }
  // A value the file cannot hold would fail every later commit too: it is dropped, and said so.
  for (std::size_t i = 0; i < result.refused.size(); ++i)
    Warn("tarnwell: the preference \"" + result.refused[i] +
         "\" was not saved: the store cannot hold its value (" + why[i] + ").");
  pending_.clear();
  lastCommitFault_.clear();
  return result;
}

void SqlitePreferenceStore::EndReads() const {
  if (readBatches_ > 0 && --readBatches_ == 0) EndReadTransaction();
}

// Deferred: no lock is taken until the first read, which waits no longer than a single read.
// Should the transaction not start, the reads go on one by one as they would without a batch.
void SqlitePreferenceStore::JoinReadBatch() const {
  if (readBatches_ > 0 && sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
}

// Outside a commit, the only transaction this store has open is a batch's read.
void SqlitePreferenceStore::EndReadTransaction() const {
  if (!db_ || sqlite3_get_autocommit(db_)) return;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Commits are retried every frame; the same fault is told once, not once per frame.
CommitResult SqlitePreferenceStore::Fault(const std::string& fault) {
  if (fault != lastCommitFault_) {
    lastCommitFault_ = fault;
    Warn("tarnwell: could not save preferences to \"" + path_ + "\" (" + fault +
         "); will try again.");
  }
  return {false, fault, {}};
}

std::string DefaultPreferencePath() {
  namespace fs = std::filesystem;
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (xdg && xdg[0] == '/')
    base = xdg;
  else if (home && home[0])
    base = fs::path(home) / ".local" / "share";
  else
    base = ".";
  fs::path folder = base / "tarnwell";
  std::error_code ec;
  // Only the player may look inside a folder made for them.
  if (fs::create_directories(folder, ec))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  return (folder / "preferences.sqlite3").string();
}

}  // namespace tw
