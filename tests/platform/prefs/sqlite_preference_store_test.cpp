/*
 * Checks that the preference store keeps typed values across runs, holds writes back until a
 * commit, and copes with files that are locked, damaged, foreign or write-protected. A typical
 * test opens a store on a file in a TempFolder, disturbs that file through a second store, a raw
 * SQLite connection or a child process, and reopens it to see what was really saved. What the
 * store says, on captured stderr or to a sink given to Open, is checked as part of the result.
 * Tests that take away write permission run the store in a child without root's rights.
 */
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/runtime.h"
#include "platform/io/temp_folder.h"
#include "platform/io/without_root.h"
#include "platform/prefs/exclusive_holder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildRun;
using testing_support::ExclusiveHolder;
using testing_support::InChildWithoutRoot;
using testing_support::TempFolder;

// Gives the full paths of files whose name has ".damaged-" anywhere in it. Directory order is
// unspecified, so callers go by the count, or by the one entry when there is one.
std::vector<std::string> DamagedCopies(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

// Reads the whole file unchanged. A file that cannot be opened gives an empty string, so a
// comparison before and after means something only when the file was there at first.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the statements on a connection of its own and closes it, so no lock is left behind when it
// returns. sqlite3_open creates a missing file, which is how the tests build theirs from nothing.
// A failed ASSERT leaves this helper, not the calling test.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The permission bits of `path`; -1 when there is no such file.
int ModeOf(const std::string& path) {
  struct stat st {};
  // st_mode also carries the file type; the mask leaves the permission bits, so a plain file gives
  // 0600 and not 0100600.
  return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A common, permissive umask for the length of a test, so that what a file gets is the store's.
class Umask {
 public:
  // umask returns the mask it replaces, so one call both sets and saves. The mask belongs to the
  // whole process: without the destructor, later tests would create their files under it.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// A store of another kind, such as the in-memory fallback, answers false. A false here therefore
// does not show by itself that anything reached a file.
bool HasPendingWrites(const PreferenceStore& store) {
  auto* sqlite = dynamic_cast<const SqlitePreferenceStore*>(&store);
  return sqlite && sqlite->HasPendingWrites();
}

// Lets the folder be read and entered by everyone (the child may not be its owner), but written
// by its owner alone, or by nobody.
void OpenToReaders(const std::string& folder, bool ownerWrites) {
  // Replaces the mode outright: 0755 when the owner may write, else 0555. The folder starts as
  // mkdtemp made it, 0700, which would keep a child running as nobody from even reaching the file.
  fs::permissions(
      folder, (ownerWrites ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec) |
                  fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec);
}

TEST(SqlitePreferenceStore, ValuesKeepTheirTypeAcrossRuns) {
  TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
  // The length is given because a string built from the bare literal would end at the zero byte
  // and hold just "a".
  const std::string withZero("a\0b", 3);
  {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("MIN", INT_MIN);
    store->SetInt("MAX", INT_MAX);
    store->SetFloat("TIME", 8.8f);
    store->SetFloat("TINY", 1e-30f);
    store->SetString("LANG", "\xE4\xB8\xAD\xE6\x96\x87");
    store->SetString("NUMERIC_TEXT", "12");
    store->SetString("EMPTY", "");
    store->SetString("ZERO", withZero);
    store->Commit();
  }
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(store->GetInt("MIN"), INT_MIN);
  EXPECT_EQ(store->GetInt("MAX"), INT_MAX);
  // Every float fits exactly in SQLite's 8-byte REAL, so exact equality holds even for 8.8f, which
  // has no exact binary form.
  EXPECT_EQ(store->GetFloat("TIME"), 8.8f);
  EXPECT_EQ(store->GetFloat("TINY"), 1e-30f);
  EXPECT_EQ(store->GetString("LANG"), "\xE4\xB8\xAD\xE6\x96\x87");
  // Get compares the type along with the value: text that looks like a number must not come back
  // as the integer 12, nor an empty string as an absent key.
  EXPECT_EQ(store->Get("NUMERIC_TEXT"), std::optional<PreferenceValue>(std::string("12")));
  EXPECT_EQ(store->Get("EMPTY"), std::optional<PreferenceValue>(std::string()));
  EXPECT_EQ(store->GetString("ZERO"), withZero);
  // Asked as another type, a value reads as the default.
  EXPECT_EQ(store->GetInt("TIME", -1), -1);
  EXPECT_EQ(store->GetFloat("MAX", -1), -1);
  EXPECT_EQ(store->GetString("MIN", "d"), "d");
  // Eight different keys were set; the empty string counts as a value like the others.
  EXPECT_EQ(store->Keys().size(), 8u);
}

TEST(SqlitePreferenceStore, PendingWritesAndDeletesReadAtOnceAndLastUntilCommit) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  // Stands for another process: it shares the file with the first store but sees nothing of its
  // pending writes.
  auto other = SqlitePreferenceStore::Open(path);
  store->SetInt("KEPT", 1);
  store->SetInt("GONE", 2);
  store->Commit();

  store->SetInt("NEW", 3);
  store->DeleteKey("GONE");
  store->SetInt("KEPT", 4);
  EXPECT_EQ(store->GetInt("NEW"), 3);
  EXPECT_FALSE(store->HasKey("GONE"));
  EXPECT_EQ(store->GetInt("KEPT"), 4);
  // The list is the file's keys with the pending changes laid over them: GONE drops out and NEW
  // joins, though the file still has the former and lacks the latter.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"KEPT", "NEW"}));
  // Nothing reaches the file before the commit.
  EXPECT_EQ(other->GetInt("KEPT"), 1);
  EXPECT_TRUE(other->HasKey("GONE"));
  EXPECT_FALSE(other->HasKey("NEW"));

  store->Commit();
  EXPECT_FALSE(HasPendingWrites(*store));
  store->SetInt("KEPT", 4);  // unchanged values and absent keys make no work
  store->DeleteKey("GONE");
  EXPECT_FALSE(HasPendingWrites(*store));
  // The second store was open all along, so it must read the file again rather than keep the 1 it
  // saw above.
  EXPECT_EQ(other->GetInt("KEPT"), 4);
  EXPECT_FALSE(other->HasKey("GONE"));
  EXPECT_EQ(other->GetInt("NEW"), 3);
}

TEST(SqlitePreferenceStore, TwoStoresOnOneFileKeepEachOthersWrites) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto a = SqlitePreferenceStore::Open(path);
  auto b = SqlitePreferenceStore::Open(path);
  a->SetInt("A", 1);
  b->SetInt("B", 2);
  b->SetInt("SHARED", 20);
  a->SetInt("SHARED", 10);  // pending in a
  // The file now has SHARED = 20, while a still holds its 10 back. When a commits, it must write
  // its two keys and leave B alone.
  b->Commit();
  EXPECT_EQ(a->GetInt("B"), 2);
  EXPECT_EQ(a->GetInt("SHARED"), 10);  // its own pending write wins over b's commit
  a->Commit();
  for (auto* store : {a.get(), b.get()}) {
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_EQ(store->GetInt("B"), 2);
    EXPECT_EQ(store->GetInt("SHARED"), 10);  // the later commit
  }
}

using Values = std::vector<std::optional<PreferenceValue>>;

TEST(SqlitePreferenceStore, ReadsInABatchEqualSingleReads) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("INT", 7);
  store->SetFloat("FLOAT", 2.5f);
  store->SetString("TEXT", "t");
  store->SetInt("GONE", 1);
  store->SetInt("MINE", 1);
  store->Commit();
  {
    // If what this batch read outlived its guard, the reads below would still give INT as 7 and
    // miss OTHERS.
    PreferenceReadBatch earlier(*store);
    EXPECT_EQ(store->GetInt("INT"), 7);
  }
  // Another connection's commit after that batch, and this store's own pending writes.
  RunSql(path,
         "INSERT INTO preferences VALUES ('OTHERS', 5);"
         "UPDATE preferences SET value = 8 WHERE key = 'INT'");
  store->DeleteKey("GONE");
  store->SetInt("MINE", 2);
  store->SetString("NEW", "n");

  // One key for each way a value can come about: unchanged in the file, changed or added by
  // another connection, changed, added or deleted by a pending write, and absent.
  const std::vector<std::string> keys = {"INT",  "FLOAT", "TEXT",   "GONE",
                                         "MINE", "NEW",   "OTHERS", "ABSENT"};
  Values single, batched;
  for (const std::string& key : keys) single.push_back(store->Get(key));
  std::vector<std::string> singleKeys = store->Keys(), batchedKeys;
  {
    // Nested guards, so the batched reads also run at a depth of two.
    PreferenceReadBatch outer(*store);
    PreferenceReadBatch inner(*store);
    for (const std::string& key : keys) batched.push_back(store->Get(key));
    batchedKeys = store->Keys();
  }
  EXPECT_EQ(batched, single);
  EXPECT_EQ(batchedKeys, singleKeys);
  // Spelled out, since the two ways of reading could agree on a wrong answer. INT is 8 from the
  // other connection, MINE is the pending 2 over the file's 1, and GONE is hidden by its pending
  // delete.
  EXPECT_EQ(single, (Values{8, 2.5f, std::string("t"), std::nullopt, 2, std::string("n"), 5,
                            std::nullopt}));
  EXPECT_EQ(batchedKeys,
            (std::vector<std::string>{"FLOAT", "INT", "MINE", "NEW", "OTHERS", "TEXT"}));
}

// Two stores on one file, as two processes have them, with K = 1 committed.
class SqlitePreferenceReadBatch : public testing::Test {
 protected:
  SqlitePreferenceReadBatch() {
    other->SetInt("K", 1);
    other->Commit();
  }
  // The order of these members matters: path is made from folder, and both stores from path.
  // Destruction runs backwards, so the stores close before the folder is removed.
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(path);
  std::unique_ptr<PreferenceStore> other = SqlitePreferenceStore::Open(path);
};

TEST_F(SqlitePreferenceReadBatch, ACommitInsideABatchLandsAndTheBatchGoesOn) {
  PreferenceReadBatch batch(*store);
  EXPECT_EQ(store->GetInt("K"), 1);
  other->SetInt("K", 2);
  ASSERT_TRUE(other->Commit().stored) << "a batch holds up no other process's commit";
  // Compared with the file's 2, not the 1 the batch read: a real write, not one skipped.
  store->SetInt("K", 1);
  store->SetInt("MINE", 3);
  // The pending 1 covers both the file's 2 and the batch's earlier read, which happens to be 1 as
  // well; the check through the other store below tells them apart.
  EXPECT_EQ(store->GetInt("K"), 1);
  EXPECT_TRUE(store->Commit().stored);
  EXPECT_FALSE(HasPendingWrites(*store));
  EXPECT_EQ(other->GetInt("K"), 1);
  EXPECT_EQ(other->GetInt("MINE"), 3);
  other->SetInt("LATER", 4);
  ASSERT_TRUE(other->Commit().stored);
  EXPECT_EQ(store->GetInt("LATER"), 4);  // after its commit the batch reads the file anew
  store->SetInt("AGAIN", 5);
  EXPECT_TRUE(store->Commit().stored);
  EXPECT_EQ(other->GetInt("AGAIN"), 5);
}

TEST_F(SqlitePreferenceReadBatch, ABatchSharesOneReadUntilItsOutermostGuardEnds) {
  {
    PreferenceReadBatch outer(*store);
    {
      PreferenceReadBatch inner(*store);
      EXPECT_EQ(store->GetInt("K"), 1);
    }
    other->SetInt("K", 2);
    ASSERT_TRUE(other->Commit().stored);
    // The inner guard has ended by now, and the file holds 2. Had the inner one closed the batch,
    // this read would give 2.
    EXPECT_EQ(store->GetInt("K"), 1) << "the file as it was at the batch's first read";
  }
  EXPECT_EQ(store->GetInt("K"), 2);
  // The guard is made before K becomes 3, but nothing is read under it until after that commit.
  PreferenceReadBatch next(*store);
  other->SetInt("K", 3);
  ASSERT_TRUE(other->Commit().stored);
  EXPECT_EQ(store->GetInt("K"), 3) << "a batch's view starts at its first read, not before";
}

TEST(SqlitePreferenceStore, ABatchReadsAndCommitsAsBeforeWhileAnotherProcessWrites) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("K", 1);
  store->Commit();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock and the update stays uncommitted. With the write-ahead
  // log readers are not kept out, so the store must go on seeing K = 1.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE preferences SET value = 9", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  PreferenceReadBatch batch(*store);
  EXPECT_EQ(store->GetInt("K", -1), 1);
  store->SetInt("NEW", 2);
  testing::internal::CaptureStderr();
  // The lock is held from this same thread and cannot go away during the call, so the commit has
  // to fail. Stderr is captured to keep the expected complaint out of the test's output.
  CommitResult busy = store->Commit();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(busy.stored);
  EXPECT_EQ(store->GetInt("NEW"), 2);
  EXPECT_EQ(store->GetInt("K", -1), 1);

  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_TRUE(store->Commit().stored);
  // The holder's commit made K 9. The store had no pending write to K, so storing NEW must not
  // bring the old 1 back, and the batch must drop the view that held it.
  EXPECT_EQ(store->GetInt("K", -1), 9);
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("NEW"), 2);
}

TEST(SqlitePreferenceStore, ConcurrentProcessesLoseNoWrites) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  // The temporary store is closed at the end of this statement, so no SQLite connection is open
  // across the forks; SQLite does not allow one to be carried into a child.
  SqlitePreferenceStore::Open(path);  // create the file before the race
  constexpr int kFrames = 60;
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    pid_t pid = fork();
    if (pid == 0) {
      auto store = SqlitePreferenceStore::Open(path);
      for (int frame = 0; frame < kFrames; ++frame) {
        // Each child has keys of its own, such as "C0_17" and "C1_17", so a lost write shows as a
        // missing key. LAST_WRITER is the one both fight over.
        store->SetInt("C" + std::to_string(child) + "_" + std::to_string(frame), frame);
        store->SetInt("LAST_WRITER", child);
        store->Commit();
      }
      bool isSqlite = dynamic_cast<SqlitePreferenceStore*>(store.get()) != nullptr;
      store.reset();  // a frame's commit may have found the file busy; the last one waits
      // _exit runs no destructors, so the store had to be reset by hand above. It also keeps the
      // child from running the parent's TempFolder destructor and deleting the folder under the
      // other child.
      _exit(isSqlite ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto store = SqlitePreferenceStore::Open(path);
  // 60 keys from each of the two children and the shared LAST_WRITER make 121.
  EXPECT_EQ(store->Keys().size(), 2u * kFrames + 1);
  for (int child = 0; child < 2; ++child)
    for (int frame = 0; frame < kFrames; ++frame)
      EXPECT_EQ(store->GetInt("C" + std::to_string(child) + "_" + std::to_string(frame), -1),
                frame);
}

TEST(SqlitePreferenceStore, AProcessKilledAfterAFrameKeepsThatFramesWrites) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    Runtime runtime;
    runtime.SetPrefs(SqlitePreferenceStore::Open(path));
    runtime.Prefs().SetInt("SCORE", 42);
    runtime.Prefs().SetString("Screen_Language", "1");
    runtime.RunFrame(1.0 / 60);  // the end of the frame commits
    runtime.Prefs().SetInt("SCORE", 43);
    runtime.Prefs().SetInt("UNFINISHED", 1);
    // The byte tells the parent that the frame is committed and the later changes are made, so the
    // kill comes at a known point.
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 instead of blocking for good.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  // SIGKILL cannot be caught, so no destructor gets a chance to commit the 43 and UNFINISHED. What
  // is found afterwards is the frame's own commit.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(store->GetInt("SCORE"), 42);
  EXPECT_EQ(store->GetString("Screen_Language"), "1");
  EXPECT_FALSE(store->HasKey("UNFINISHED"));
}

TEST(SqlitePreferenceStore, WritesStayPendingWhileTheFileIsBusy) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // Takes the write lock without changing anything, so each commit until the ROLLBACK finds the
  // file busy.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("K", 1);
  store->SetString("ORDER", "first");
  testing::internal::CaptureStderr();
  CommitResult busy = store->Commit();  // gives up at once; the frame goes on
  // Changes after a failed commit go on top of those still waiting: ORDER is written twice, and K
  // is set, deleted and set again. The last word on each must win.
  store->SetString("ORDER", "second");
  store->DeleteKey("K");
  store->SetInt("K", 2);
  CommitResult again = store->Commit();  // the same fault again, told only once
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(busy.stored);
  EXPECT_FALSE(again.stored);
  EXPECT_FALSE(busy.fault.empty());
  // Reading and being stored are separate questions: GetInt gives the pending 2 while IsStored
  // says that the file does not have it.
  EXPECT_FALSE(store->IsStored("K"));
  EXPECT_EQ(store->GetInt("K"), 2);
  EXPECT_TRUE(HasPendingWrites(*store));
  // Each message is one line, so one newline means that the second failure was not told again.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  CommitResult stored = store->Commit();
  EXPECT_TRUE(stored.stored);
  EXPECT_TRUE(store->IsStored("K"));
  EXPECT_FALSE(HasPendingWrites(*store));
  // The later writes win, as they were made.
  auto reread = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(reread->GetInt("K"), 2);
  EXPECT_EQ(reread->GetString("ORDER"), "second");
}

// The holder lets go a second after taking the lock, or as soon as the commit has returned: a
// commit that waited for the lock would get it and store.
TEST(SqlitePreferenceStore, AFramesCommitDoesNotWaitForALock) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  std::mutex mutex;
  std::condition_variable changed;
  bool locked = false, done = false;
  std::thread holder([&] {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::unique_lock lock(mutex);
    // Set once the lock is taken, so the main thread cannot start its commit before there is
    // something to block it.
    locked = true;
    changed.notify_all();
    // Waiting releases the mutex, which lets the main thread see locked and later set done. The
    // predicate keeps a spurious wake-up from dropping the lock early.
    changed.wait_for(lock, std::chrono::seconds(1), [&] { return done; });
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return locked; });
  }
  store->SetInt("K", 1);
  testing::internal::CaptureStderr();
  CommitResult result = store->Commit();
  testing::internal::GetCapturedStderr();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  changed.notify_all();
  holder.join();
  EXPECT_FALSE(result.stored);
  // The failed commit kept its change pending, so the same change is stored now that the lock is
  // gone.
  EXPECT_TRUE(store->Commit().stored);
}

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores. make must leave a file at path, because the test compares its bytes with the copy
// moved aside.
struct DamagedFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class DamagedFiles : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFiles, AreMovedAsideAndTheGameGoesOnWithDefaults) {
  TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
  GetParam().make(path);
  const std::string before = ReadBytes(path);

  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  std::string told = testing::internal::GetCapturedStderr();

  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find(path), std::string::npos) << told;
  EXPECT_NE(told.find("damaged"), std::string::npos) << told;

  auto copies = DamagedCopies(folder);
  ASSERT_EQ(copies.size(), 1u);
  // A plain comparison in EXPECT_TRUE, so a mismatch does not print kilobytes of binary data.
  EXPECT_TRUE(ReadBytes(copies[0]) == before);  // kept as it was
  EXPECT_NE(told.find(copies[0]), std::string::npos) << told;

  EXPECT_EQ(store->GetInt("STATUS_SOUND_ON", 1), 1);
  // 0 differs from the default of 1, so reading 0 after the reopen shows that the fresh file
  // really keeps values.
  store->SetInt("STATUS_SOUND_ON", 0);
  store->Commit();
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("STATUS_SOUND_ON", 1), 0);
}

TEST(SqlitePreferenceStore, ANewFileAndItsJournalAreTheOwnersAlone) {
  // Under this mask SQLite's usual creation mode gives 0644, so the 0600 expected below has to
  // come from the store.
  Umask umask(022);
  TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("STATUS_MUSIC_ON", 0);
  store->Commit();  // the write-ahead log and its index exist while the store is open
  for (const std::string& file : {path, path + "-wal", path + "-shm"})
    EXPECT_EQ(ModeOf(file), 0600) << file;
}

TEST(SqlitePreferenceStore, TheFreshFileBesideADamagedOneIsTheOwnersAlone) {
  Umask umask(022);
  TempFolder folder;
  // The damaged file gets 0644 on the next line, so a fresh file that took over its mode would be
  // readable by everyone and fail the check.
  const std::string path = folder.Write("preferences.sqlite3", "not a database at all");
  ::chmod(path.c_str(), 0644);
  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(DamagedCopies(folder).size(), 1u);
  EXPECT_EQ(ModeOf(path), 0600);
}

// Four kinds of damage, from a file that is no database at all to one that starts well and breaks
// further in. OtherShape and TypedValues carry an application_id: a table of the wrong shape
// without one is left alone as foreign, as ForeignFiles shows below.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFiles,
    testing::Values(
        DamagedFile{"Garbage",
                    [](const std::string& path) {
                      std::string garbage;
                      // A fixed pattern, starting 7, 138, 18, so each run meets the same file. It
                      // lacks the text that a SQLite file begins with.
                      for (int i = 0; i < 8192; ++i)
                        garbage += static_cast<char>((i * 131 + 7) % 251);
                      std::ofstream(path, std::ios::binary) << garbage;
                    }},
        DamagedFile{"OtherShape",
                    [](const std::string& path) {
                      RunSql(path,
                             "PRAGMA application_id=1415007568;"
                             "CREATE TABLE preferences (id INTEGER, name TEXT)");
                    }},
        DamagedFile{"TypedValues",
                    [](const std::string& path) {
                      // A TEXT column turns numbers into text as they are stored, so a table like
                      // this could not keep an int apart from a string.
                      RunSql(path,
                             "PRAGMA application_id=1415007568;"
                             "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)");
                    }},
        DamagedFile{
            "BrokenPages",
            [](const std::string& path) {
              // The small page size, set before the first table exists, spreads the 400 rows over
              // many pages, so that there are pages to break behind the first ones.
              RunSql(path,
                     "PRAGMA page_size=1024; PRAGMA journal_mode=DELETE;"
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
                     "INSERT INTO preferences SELECT 'KEY_' || i, i FROM n;");
              std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
              // Skips pages 1 and 2 and overwrites pages 3 to 5, bytes 2048 to 5119. The header
              // and the schema on page 1 stay whole, so the file still looks like a database with
              // the right table.
              file.seekp(2 * 1024);
              std::string junk(3 * 1024, '\x5A');
              file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, AFileThatCannotBeOpenedFallsBackToMemory) {
  TempFolder folder;
  // SQLite creates a missing file but not missing folders, so this open has to fail.
  const std::string path = folder.File("no/such/folder/p.sqlite3");
  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  std::string told = testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_NE(told.find(path), std::string::npos) << told;
  store->SetInt("K", 1);
  store->Commit();
  EXPECT_EQ(store->GetInt("K"), 1);
  EXPECT_FALSE(fs::exists(folder.File("no")));
}

TEST(SqlitePreferenceStore, AFileLockedAtStartIsOpenedWhenTheLockGoes) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  // With a rollback journal, BEGIN EXCLUSIVE keeps readers out as well as writers. With a
  // write-ahead log readers would still get in, and the store could open the file.
  RunSql(path,
         "PRAGMA journal_mode=DELETE;"
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
         "INSERT INTO preferences VALUES ('K', 7), ('OLD', 1);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("NEW", 3);
  // The store has not seen the file and cannot know whether OLD exists, so the delete must be kept
  // until it can be carried out.
  store->DeleteKey("OLD");
  CommitResult whileLocked = store->Commit();
  std::string told = testing::internal::GetCapturedStderr();
  // Points at the object that store owns. The same one is asked again after the lock goes, which
  // shows that it opened the file itself and was not replaced.
  auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
  ASSERT_NE(sqlite, nullptr) << told;
  EXPECT_FALSE(sqlite->IsOpen());
  EXPECT_FALSE(store->IsReadable()) << "the file's values are unseen, not absent";
  EXPECT_FALSE(whileLocked.stored);
  EXPECT_FALSE(store->IsStored("NEW"));
  EXPECT_NE(told.find("locked"), std::string::npos) << told;
  // A locked file must not be taken for a damaged one: moving it aside would pull it from under
  // the process that holds it.
  EXPECT_TRUE(DamagedCopies(folder).empty());

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  testing::internal::CaptureStderr();
  // Does two things in one call: it opens the file, which had failed until now, and then stores
  // the changes made in the meantime.
  CommitResult afterwards = store->Commit();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(sqlite->IsOpen());
  EXPECT_TRUE(store->IsReadable());
  EXPECT_TRUE(afterwards.stored);
  EXPECT_TRUE(store->IsStored("NEW"));
  EXPECT_EQ(store->GetInt("K"), 7);  // the file's own values read again
  auto reread = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(reread->GetInt("K"), 7);
  EXPECT_EQ(reread->GetInt("NEW"), 3);
  EXPECT_FALSE(reread->HasKey("OLD"));
}

// A store opened while another process holds its file, its messages kept.
class SqliteStoreLockedAtStart : public testing::Test {
 protected:
  void SetUp() override {
    SqlitePreferenceStore::Open(path).reset();  // the holder writes into the game's table
    // Built here and not with the fixture's members, because its INSERT needs the table that the
    // line above creates.
    holder.emplace(path);
    ASSERT_TRUE(holder->Held()) << holder->Error();
    store = SqlitePreferenceStore::Open(path, [this](std::string line) { told.push_back(line); });
  }

  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  std::optional<ExclusiveHolder> holder;
  std::vector<std::string> told;
  // Declared last and so destroyed first: the sink writes to told, which must still be there when
  // the store says its last words.
  std::unique_ptr<PreferenceStore> store;
};

// The last commit spends its whole wait trying: a holder that lets go within it loses nothing.
TEST_F(SqliteStoreLockedAtStart, TheLastCommitStoresOnceTheLockGoesWithinItsWait) {
  store->SetInt("STATUS_MUSIC_ON", 0);
  store->SetString("TARN WELL_BYMOVES_LVL0101_RNK01_DATETIME", "2019/08/10 - 11:22:33");
  // The file is held, so this commit cannot store; both changes are left for the one made when the
  // store is destroyed.
  store->Commit();
  std::thread lettingGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder->LetGo();
  });
  // The destructor's commit starts while the file is still held and has to last beyond the 300 ms
  // until the other thread lets go.
  store.reset();
  lettingGo.join();
  // Messages about the lock itself are fine here; one that speaks of a loss is not.
  for (const std::string& line : told) EXPECT_EQ(line.find("lost"), std::string::npos) << line;
  auto reread = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(reread->GetInt("STATUS_MUSIC_ON", 1), 0);
  EXPECT_EQ(reread->GetString("TARN WELL_BYMOVES_LVL0101_RNK01_DATETIME"), "2019/08/10 - 11:22:33");
}

TEST_F(SqliteStoreLockedAtStart, QuittingNamesHowManyChangesAreLostAndTheirKeys) {
  store->SetInt("STATUS_SOUND_ON", 0);
  store->SetInt("Screen_Language", 1);
  // Counts as a change although nothing ever set the key: the file is unseen, so the delete might
  // matter.
  store->DeleteKey("STATUS_MUSIC_ON");
  // The holder keeps the file throughout, so the last commit's wait runs out and all three changes
  // are given up.
  store.reset();
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find("3 preference changes"), std::string::npos) << told.back();
  // The keys come in byte order, not in the order they were changed: "STATUS_M" is before
  // "STATUS_S", and the capital T puts both before "Screen".
  EXPECT_NE(told.back().find("\"STATUS_MUSIC_ON\", \"STATUS_SOUND_ON\", \"Screen_Language\""),
            std::string::npos)
      << told.back();
  EXPECT_NE(told.back().find("lost"), std::string::npos) << told.back();
}

// Given a sink, a store waiting for a lock says both its messages there and nothing on stderr.
TEST(SqlitePreferenceStore, AStoreGivenASinkTellsItAlone) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  RunSql(path,
         "PRAGMA journal_mode=DELETE;"
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::vector<std::string> told;
  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path, [&](std::string line) { told.push_back(line); });
  // Released before the first commit, so each message has one cause: the open that found the file
  // locked, and the commit that found it free.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  store->SetInt("K", 1);
  EXPECT_TRUE(store->Commit().stored);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find("locked"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("free again"), std::string::npos) << told[1];
}

TEST(SqlitePreferenceStore, AValueTheFileCannotHoldIsRefusedAlone) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
  // SQLite turns a NaN into NULL, which the NOT NULL column rejects. That makes it a value the
  // file cannot take, however often it is tried.
  store->SetFloat("BAD", std::nanf(""));
  store->SetInt("GOOD", 5);
  store->SetFloat("HUGE", INFINITY);  // an infinity is a value like any other
  testing::internal::CaptureStderr();
  CommitResult result = store->Commit();
  std::string told = testing::internal::GetCapturedStderr();
  // One refused value does not fail the commit: GOOD and HUGE are stored, and BAD is reported and
  // dropped. Were it kept pending, it would come up again at every later commit.
  EXPECT_TRUE(result.stored);
  EXPECT_EQ(result.refused, std::vector<std::string>{"BAD"});
  EXPECT_NE(told.find("\"BAD\""), std::string::npos) << told;
  EXPECT_FALSE(HasPendingWrites(*store));
  store.reset();
  auto reread = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(reread->GetInt("GOOD"), 5);
  EXPECT_EQ(reread->GetFloat("HUGE"), INFINITY);
  EXPECT_FALSE(reread->HasKey("BAD"));
}

// A write-protected file still gives its values; what could not be saved is named at exit.
TEST(SqlitePreferenceStore, AReadOnlyFileNamesTheLostWritesAtExit) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("KEPT", 1);
    store->Commit();
  }
  // Takes the file out of write-ahead-log mode, so it stands alone without a -wal or -shm file and
  // can be read without creating one.
  RunSql(path, "PRAGMA journal_mode=DELETE");
  const std::string before = ReadBytes(path);
  OpenToReaders(folder.Path(), true);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The child's exit code tells which step failed: 4 for the value read, 5 for the commit, 100
  // when it could not give up root, and -1 when it did not end by itself.
  ChildRun child = InChildWithoutRoot([&] {
    auto store = SqlitePreferenceStore::Open(path);
    if (store->GetInt("KEPT") != 1) return 4;
    store->SetInt("LOST_ONE", 2);
    store->SetString("LOST_TWO", "x");
    CommitResult result = store->Commit();
    if (result.stored || store->IsStored("LOST_ONE")) return 5;
    // Destroying the store is what names the lost changes. They go to the child's stderr, which
    // the parent gets as told.
    store.reset();
    return 0;
  });
  ASSERT_EQ(child.exitCode, 0) << child.told;
  EXPECT_NE(child.told.find("2 preference changes"), std::string::npos) << child.told;
  EXPECT_NE(child.told.find("\"LOST_ONE\", \"LOST_TWO\""), std::string::npos) << child.told;
  EXPECT_NE(child.told.find("lost"), std::string::npos) << child.told;
  EXPECT_TRUE(ReadBytes(path) == before);
}

// A folder that cannot be written takes no journal, so SQLite cannot open the file for writing;
// the store still reads it, keeps changes for the run and says once that they will not last.
TEST(SqlitePreferenceStore, AWriteProtectedFolderGivesItsValuesAndSaysOnceChangesAreNotKept) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  {
    auto store = SqlitePreferenceStore::Open(path);  // a write-ahead log, as the game makes it
    store->SetInt("Screen_Language", 2);
    store->SetString("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME", "2019/08/10 - 11:22:33");
    store->Commit();
  }
  // The file itself stays writable by its owner; it is the folder's 0555 that stops a child
  // running under the owner's id.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  OpenToReaders(folder.Path(), false);
  const std::string before = ReadBytes(path);
  ChildRun child = InChildWithoutRoot([&] {
    std::vector<std::string> warnings;
    auto store = SqlitePreferenceStore::Open(
        path, [&](std::string line) { warnings.push_back(std::move(line)); });
    if (!dynamic_cast<SqlitePreferenceStore*>(store.get())) return 3;
    if (store->GetInt("Screen_Language", -1) != 2) return 4;
    if (store->GetString("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME").empty()) return 5;
    if (!store->IsReadable()) return 6;
    store->SetInt("STATUS_SOUND_ON", 0);
    // Three frames try and fail, yet the count below allows one warning for the whole run.
    for (int frame = 0; frame < 3; ++frame)
      if (store->Commit().stored) return 7;
    if (store->GetInt("STATUS_SOUND_ON", 1) != 0) return 8;  // kept for the run
    if (warnings.size() != 1) return 9;
    // A store with a sink tells that alone, so the warning is printed here for the parent to find
    // in told.
    std::fprintf(stderr, "%s\n", warnings[0].c_str());
    return 0;
  });
  // Write permission comes back before the first ASSERT, which may leave the test: without it
  // TempFolder could not remove the files unless run as root.
  OpenToReaders(folder.Path(), true);
  ASSERT_EQ(child.exitCode, 0) << child.told;
  EXPECT_NE(child.told.find("will not be kept"), std::string::npos) << child.told;
  EXPECT_NE(child.told.find(path), std::string::npos) << child.told;
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_FALSE(fs::exists(path + "-wal"));
}

struct ForeignFile {
  const char* name;
  const char* sql;
};

// Each case builds a valid SQLite database that is not the game's. Unlike a damaged file it must
// keep its name and its bytes, so the store has to work from memory instead.
class ForeignFiles : public testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignFiles, AreRefusedAndLeftAsTheyAre) {
  TempFolder folder;
  const std::string path = folder.File("someone-elses.sqlite3");
  RunSql(path, GetParam().sql);
  const std::string before = ReadBytes(path);

  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  std::string told = testing::internal::GetCapturedStderr();

  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr) << told;
  EXPECT_NE(told.find(path), std::string::npos) << told;
  EXPECT_NE(told.find("left as it is"), std::string::npos) << told;
  // A write, a commit and a close: had the store kept hold of the file, one of these would change
  // its bytes or leave a journal beside it.
  store->SetInt("K", 1);
  store->Commit();
  store.reset();
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_TRUE(DamagedCopies(folder).empty());
  EXPECT_FALSE(fs::exists(path + "-wal"));
}

// The right table is not enough: beside a stranger's table, or under another application's id, it
// is still refused. The last case has the same table as OtherShape above but no id, and that alone
// makes it foreign and not damaged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignFiles,
    testing::Values(
        ForeignFile{"OtherTables", "CREATE TABLE contacts (name TEXT, phone TEXT)"},
        ForeignFile{"OurTableBesideOthers",
                    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                    "CREATE TABLE contacts (name TEXT)"},
        ForeignFile{"AnotherApplicationId",
                    "PRAGMA application_id=42;"
                    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"},
        ForeignFile{"ATableOfThatNameButAnotherShape",
                    "CREATE TABLE preferences (id INTEGER, name TEXT)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, AStoreMadeBeforeTheStampIsAcceptedAndStamped) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  // The right table, with the application_id left at SQLite's default of 0. That must count as not
  // yet stamped, unlike the 42 refused above.
  RunSql(path,
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
         "INSERT INTO preferences VALUES ('Screen_Language', 2)");
  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(told.empty()) << told;
  EXPECT_EQ(store->GetInt("Screen_Language"), 2);
  // Closed first, so the raw connection below reads what the store left in the file for good.
  store.reset();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), SqlitePreferenceStore::kApplicationId);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST(DefaultPreferencePath, UsesTheDataFolderAndCreatesIt) {
  TempFolder folder;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate what getenv returned. An unset variable becomes
  // "" here, so the pointers are kept to tell it from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", folder.File("xdg").c_str(), 1);
  // Asking for the path is what creates the folder; nothing else in this test makes it.
  EXPECT_EQ(DefaultPreferencePath(), folder.File("xdg/tarnwell/preferences.sqlite3"));
  EXPECT_TRUE(fs::is_directory(folder.File("xdg/tarnwell")));
  EXPECT_EQ(ModeOf(folder.File("xdg/tarnwell")), 0700);

  // The XDG rules have relative paths ignored, so the path falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", folder.Path().c_str(), 1);
  EXPECT_EQ(DefaultPreferencePath(), folder.File(".local/share/tarnwell/preferences.sqlite3"));
  EXPECT_TRUE(fs::is_directory(folder.File(".local/share/tarnwell")));

  // The old pointers are tested for null and not read. A variable that was unset is removed again,
  // since setting it to "" would not be the same.
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace tw
