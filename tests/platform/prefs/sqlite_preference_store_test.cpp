#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/runtime.h"
#include "platform/io/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::vector<std::string> DamagedCopies(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

bool HasPendingWrites(const PreferenceStore& store) {
  auto* sqlite = dynamic_cast<const SqlitePreferenceStore*>(&store);
  return sqlite && sqlite->HasPendingWrites();
}

TEST(SqlitePreferenceStore, ValuesKeepTheirTypeAcrossRuns) {
  TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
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
  EXPECT_EQ(store->GetFloat("TIME"), 8.8f);
  EXPECT_EQ(store->GetFloat("TINY"), 1e-30f);
  EXPECT_EQ(store->GetString("LANG"), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(store->Get("NUMERIC_TEXT"), std::optional<PreferenceValue>(std::string("12")));
  EXPECT_EQ(store->Get("EMPTY"), std::optional<PreferenceValue>(std::string()));
  EXPECT_EQ(store->GetString("ZERO"), withZero);
  // Asked as another type, a value reads as the default.
  EXPECT_EQ(store->GetInt("TIME", -1), -1);
  EXPECT_EQ(store->GetFloat("MAX", -1), -1);
  EXPECT_EQ(store->GetString("MIN", "d"), "d");
  EXPECT_EQ(store->Keys().size(), 8u);
}

TEST(SqlitePreferenceStore, PendingWritesAndDeletesReadAtOnceAndLastUntilCommit) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  auto store = SqlitePreferenceStore::Open(path);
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

TEST(SqlitePreferenceStore, ConcurrentProcessesLoseNoWrites) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  SqlitePreferenceStore::Open(path);  // create the file before the race
  constexpr int kFrames = 60;
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    pid_t pid = fork();
    if (pid == 0) {
      auto store = SqlitePreferenceStore::Open(path);
      for (int frame = 0; frame < kFrames; ++frame) {
        store->SetInt("C" + std::to_string(child) + "_" + std::to_string(frame), frame);
        store->SetInt("LAST_WRITER", child);
        store->Commit();
      }
      bool isSqlite = dynamic_cast<SqlitePreferenceStore*>(store.get()) != nullptr;
      _exit(isSqlite && !HasPendingWrites(*store) ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto store = SqlitePreferenceStore::Open(path);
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
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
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
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("K", 1);
  testing::internal::CaptureStderr();
  store->Commit();  // gives up after the busy time-out
  store->Commit();  // the same fault again, told only once
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store->HasKey("K"));
  EXPECT_TRUE(HasPendingWrites(*store));
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  store->Commit();
  EXPECT_FALSE(HasPendingWrites(*store));
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("K"), 1);
}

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
  EXPECT_TRUE(ReadBytes(copies[0]) == before);  // kept as it was
  EXPECT_NE(told.find(copies[0]), std::string::npos) << told;

  EXPECT_EQ(store->GetInt("STATUS_SOUND_ON", 1), 1);
  store->SetInt("STATUS_SOUND_ON", 0);
  store->Commit();
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("STATUS_SOUND_ON", 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFiles,
    testing::Values(
        DamagedFile{"Garbage",
                    [](const std::string& path) {
                      std::string garbage;
                      for (int i = 0; i < 8192; ++i)
                        garbage += static_cast<char>((i * 131 + 7) % 251);
                      std::ofstream(path, std::ios::binary) << garbage;
                    }},
        DamagedFile{"OtherShape",
                    [](const std::string& path) {
                      RunSql(path, "CREATE TABLE preferences (id INTEGER, name TEXT)");
                    }},
        DamagedFile{"TypedValues",
                    [](const std::string& path) {
                      RunSql(path, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)");
                    }},
        DamagedFile{
            "BrokenPages",
            [](const std::string& path) {
              RunSql(path,
                     "PRAGMA page_size=1024; PRAGMA journal_mode=DELETE;"
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
                     "INSERT INTO preferences SELECT 'KEY_' || i, i FROM n;");
              std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
              file.seekp(2 * 1024);
              std::string junk(3 * 1024, '\x5A');
              file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, AFileThatCannotBeOpenedFallsBackToMemory) {
  TempFolder folder;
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

TEST(SqlitePreferenceStore, ALockedFileIsLeftAlone) {
  TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  RunSql(path,
         "PRAGMA journal_mode=DELETE;"
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
         "INSERT INTO preferences VALUES ('K', 7);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  testing::internal::CaptureStderr();
  auto store = SqlitePreferenceStore::Open(path);
  std::string told = testing::internal::GetCapturedStderr();
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr) << told;
  EXPECT_TRUE(DamagedCopies(folder).empty());
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("K"), 7);
}

TEST(DefaultPreferencePath, UsesTheDataFolderAndCreatesIt) {
  TempFolder folder;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", folder.File("xdg").c_str(), 1);
  EXPECT_EQ(DefaultPreferencePath(), folder.File("xdg/tarnwell/preferences.sqlite3"));
  EXPECT_TRUE(fs::is_directory(folder.File("xdg/tarnwell")));

  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", folder.Path().c_str(), 1);
  EXPECT_EQ(DefaultPreferencePath(), folder.File(".local/share/tarnwell/preferences.sqlite3"));
  EXPECT_TRUE(fs::is_directory(folder.File(".local/share/tarnwell")));

  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace tw
