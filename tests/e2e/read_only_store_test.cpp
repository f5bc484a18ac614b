// The game with its preference store in a folder it cannot write: it reads the stored language
// and scores, plays on, and says once, in its warnings and on standard error, that changes will
// not be kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "board_play.h"
#include "driver_client.h"
#include "level_button.h"
#include "platform/io/without_root.h"

namespace tw::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::kNobody;

constexpr const char* kStamp = "2020/01/01 - 10:00:00";
constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";

// Write protection does not hold for root, so the game runs as nobody: the folder and its file
// become nobody's, the folder read-only.
class ReadOnlyStore : public ::testing::Test {
 protected:
  ReadOnlyStore() : folder(TempDir("read-only-store")), prefs(folder + "/prefs.sqlite3") {}
  ~ReadOnlyStore() override {
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }

  // A run before this one stored the language and a result of level 101.
  void Seed() {
    DriverClient first({"--prefs", prefs, "--scene", "Matcher"});
    const std::string rank = "TARN WELL_BYTIME_LVL0101_RNK01_";
    first.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 0}});
    first.Send({{"op", "prefs"}, {"set", rank + "TIMELAPSED"}, {"float", 42.0}});
    first.Send({{"op", "prefs"}, {"set", rank + "MOVESTAKEN"}, {"int", 18}});
    first.Send({{"op", "prefs"}, {"set", rank + "DATETIME"}, {"string", kStamp}});
    ASSERT_EQ(first.Finish(), 0);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }

  // What went wrong, or nothing.
  std::string Play() {
    DriverClient game({"--prefs", prefs});
    if (game.Step(3)["scene"] != "Matcher") return "the stored language was not read";
    game.Step(2);
    if (!TappedThrough(game, LevelButton(101))) return "no level button";
    if (!TappedThrough(game, "Canvas/Commands/btnScoreBoard")) return "no scores button";
    const json cell = game.Find(std::string(kScores) + "/Panel/ByTime1st/txtDateTime");
    if (cell["object"]["text"] != kStamp) return "the stored result is not shown: " + cell.dump();
    if (!TappedThrough(game, std::string(kScores) + "/Panel/btnClose")) return "no close";
    const json set = game.Send({{"op", "prefs"}, {"set", "STATUS_SOUND_ON"}, {"int", 0}});
    if (set["stored"] != false) return "a change claimed to be stored: " + set.dump();
    PlayBoard(game);
    const json manager = game.Inspect("Canvas/MatcherManager", "MatcherManager");
    if (manager["fields"]["currentBoardCompleted"] != true) return "the board did not finish";
    int notKept = 0;
    const json warnings = game.Send({{"op", "warnings"}});
    for (const json& line : warnings["lines"])
      notKept += line.get<std::string>().find("will not be kept") != std::string::npos;
    if (notKept != 1) return "said " + std::to_string(notKept) + " times that changes are lost";
    return "";
  }

  std::string folder;
  std::string prefs;
};

TEST_F(ReadOnlyStore, TheGameReadsTheLanguageAndScoresAndSaysOnceChangesAreNotKept) {
  Seed();
  const testing_support::ChildRun run = testing_support::InChildWithoutRoot([&] {
    const std::string wrong = Play();
    std::fprintf(stderr, "%s\n", wrong.c_str());
    return wrong.empty() ? 0 : 1;
  });
  ASSERT_EQ(run.exitCode, 0) << run.told;
  EXPECT_NE(run.told.find("will not be kept"), std::string::npos) << "on standard error too";
  EXPECT_FALSE(fs::exists(prefs + "-wal"));
}

}  // namespace
}  // namespace tw::e2e
