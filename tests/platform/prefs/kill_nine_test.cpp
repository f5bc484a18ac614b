// A process that saves results frame after frame is killed at random moments: every commit it was
// told was stored is found again, whole, and the file is never damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/io/temp_folder.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace tw {
namespace {

constexpr int kSlots = 50;  // result records, rewritten in turn as the rounds go by

std::string Slot(int round, const char* field) {
  return "RESULT_" + std::to_string(round % kSlots) + "_" + field;
}

// The child: one round a frame, each a result (three fields), a counter and a key set or deleted
// in turn; after a commit reported stored, the round goes down the pipe.
[[noreturn]] void SaveRoundsUntilKilled(const std::string& path, int report, unsigned seed) {
  auto store = SqlitePreferenceStore::Open(path);
  std::mt19937 random(seed);
  for (int round = store->GetInt("COUNTER") + 1;; ++round) {
    store->SetFloat(Slot(round, "TIME"), static_cast<float>(round) + 0.5f);
    store->SetInt(Slot(round, "MOVES"), round);
    // Strings of varied size spread the writes over several pages.
    store->SetString(Slot(round, "DATE"),
                     std::to_string(round) + std::string(random() % 3000, 'd'));
    store->SetInt("COUNTER", round);
    if (round % 2)
      store->SetInt("ODD", round);
    else
      store->DeleteKey("ODD");
    if (store->Commit().stored && write(report, &round, sizeof round) != sizeof round) _exit(1);
  }
}

TEST(KillNine, EveryWriteReportedStoredSurvivesAndTheFileIsNeverDamaged) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
  std::mt19937 random(20261223);  // the kill moments vary, the same each run
  int lastReported = 0;
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeEnds[0]);
      SaveRoundsUntilKilled(path, pipeEnds[1], random());
    }
    close(pipeEnds[1]);
    // Let it store a few rounds, then kill it somewhere in the middle of one.
    const int rounds = 1 + static_cast<int>(random() % 30);
    for (int seen = 0, round = 0; seen < rounds; ++seen) {
      ASSERT_EQ(read(pipeEnds[0], &round, sizeof round), ssize_t(sizeof round));
      lastReported = round;
    }
    usleep(static_cast<useconds_t>(random() % 4000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (int round = 0; read(pipeEnds[0], &round, sizeof round) == sizeof round;)
      lastReported = round;
    close(pipeEnds[0]);

    testing::internal::CaptureStderr();
    auto store = SqlitePreferenceStore::Open(path);
    std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(told.empty()) << told;  // neither damaged nor refused
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    const int counter = store->GetInt("COUNTER");
    ASSERT_GE(counter, lastReported);
    // The last commit landed whole: each slot holds the latest round that wrote it.
    for (int slot = 0; slot < kSlots && slot <= counter; ++slot) {
      int round = counter - ((counter - slot) % kSlots + kSlots) % kSlots;
      if (round <= 0) continue;
      EXPECT_EQ(store->GetInt(Slot(round, "MOVES"), -1), round) << "slot " << slot;
      EXPECT_EQ(store->GetFloat(Slot(round, "TIME")), static_cast<float>(round) + 0.5f);
      EXPECT_TRUE(store->GetString(Slot(round, "DATE")).starts_with(std::to_string(round)));
    }
    EXPECT_EQ(store->HasKey("ODD"), counter % 2 == 1);
    if (counter % 2) {
      EXPECT_EQ(store->GetInt("ODD"), counter);
    }
    lastReported = counter;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
}

}  // namespace
}  // namespace tw
