// The game started while another process holds its preference store in exclusive locking mode:
// a board finished meanwhile is ranked among the results stored before, once the lock goes, both
// when the game starts through the start-up scene and when the play scene is opened alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "board_play.h"
#include "driver_client.h"
#include "level_button.h"
#include "platform/prefs/exclusive_holder.h"

namespace tw::e2e {
namespace {

using nlohmann::json;
using testing_support::ExclusiveHolder;

constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";

struct Record {
  double time;
  int moves;
  std::string dateTime;
};

// Stored before this run: one record first by time, the other close behind by moves, so that a
// board played by tapping each pair at once comes between them in one table or the other.
const Record kFast{0.1, 30, "2020/01/01 - 10:00:00"};
const Record kFrugal{999.0, 11, "2020/01/02 - 10:00:00"};

std::string Key(const char* order, int rank, const char* field) {
  return std::string("TARN WELL_") + order + "_LVL0101_RNK0" + std::to_string(rank) + "_" + field;
}

struct Start {
  const char* name;
  std::vector<std::string> arguments;
};

class LockedStore : public ::testing::TestWithParam<Start> {
 protected:
  LockedStore() : folder(TempDir("locked-store")), prefs(folder + "/prefs.sqlite3") {}
  ~LockedStore() override { std::filesystem::remove_all(folder); }

  // A run before this one stored the language and the two records in both tables.
  void Seed() {
    DriverClient first({"--prefs", prefs, "--scene", "Matcher"});
    auto set = [&](const std::string& key, const json& value, const char* type) {
      ASSERT_TRUE(first.Send({{"op", "prefs"}, {"set", key}, {type, value}})["stored"]) << key;
    };
    set("Screen_Language", 0, "int");
    const std::map<const char*, std::vector<Record>> tables{{"BYTIME", {kFast, kFrugal}},
                                                            {"BYMOVES", {kFrugal, kFast}}};
    for (const auto& [order, records] : tables)
      for (int rank = 1; rank <= 2; ++rank) {
        const Record& r = records[size_t(rank - 1)];
        set(Key(order, rank, "TIMELAPSED"), r.time, "float");
        set(Key(order, rank, "MOVESTAKEN"), r.moves, "int");
        set(Key(order, rank, "DATETIME"), r.dateTime, "string");
      }
    ASSERT_EQ(first.Finish(), 0);
  }

  bool Shown(DriverClient& game, const std::string& path) {
    json found = game.Find(path);
    return found["ok"].get<bool>() && found["object"]["shown"].get<bool>();
  }
  // The three ranks of a table as stored, and as the menu's rows show them.
  std::vector<std::string> StoredDates(DriverClient& game, const char* order) {
    std::vector<std::string> dates;
    for (int rank = 1; rank <= 3; ++rank)
      dates.push_back(
          game.Send({{"op", "prefs"}, {"get", Key(order, rank, "DATETIME")}})["value"].dump());
    return dates;
  }
  std::vector<std::string> ShownDates(DriverClient& game, const char* table) {
    std::vector<std::string> dates;
    for (const char* rank : {"1st", "2nd", "3rd"})
      dates.push_back(game.Find(std::string(kScores) + "/Panel/" + table + rank +
                                "/txtDateTime")["object"]["text"]);
    return dates;
  }

  std::vector<std::string> GameArguments() const {
    std::vector<std::string> arguments{"--prefs", prefs, "--seed", "3"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    return arguments;
  }

  // Through the start-up scene when the run has one: the stored language is unseen as well, so it
  // asks for it.
  void PlayLevel101(DriverClient& game) {
    game.Step(3);
    if (Shown(game, "Canvas/MenuSelectLanguage")) {
      ASSERT_TRUE(TappedThrough(game, "Canvas/MenuSelectLanguage/btnEnglish"));
    }
    for (int frame = 0; frame < 30 && game.Step()["scene"] != "Matcher"; ++frame) {
    }
    game.Step(2);
    ASSERT_TRUE(TappedThrough(game, LevelButton(101)));
    game.Step(2);
    PlayBoard(game);
  }

  std::string folder;
  std::string prefs;
};

TEST_P(LockedStore, AResultFinishedUnderTheLockIsRankedAmongTheOlderOnes) {
  Seed();
  ExclusiveHolder holder(prefs);
  ASSERT_TRUE(holder.Held()) << holder.Error();
  DriverClient game(GameArguments(), std::chrono::seconds(60), folder + "/stderr.txt");
  ASSERT_NO_FATAL_FAILURE(PlayLevel101(game));
  ASSERT_TRUE(Shown(game, kScores));
  const std::string stamp =
      game.Find(std::string(kScores) + "/Panel/ThisTime/txtDateTime")["object"]["text"];
  ASSERT_FALSE(stamp.empty());
  const double seconds =
      std::stod(game.Find(std::string(kScores) + "/Panel/ThisTime/txtTimeLapsed")["object"]["text"]
                    .get<std::string>());
  ASSERT_GT(seconds, kFast.time) << "the new result is to come between the two stored ones";
  const std::string fresh = json(stamp).dump();

  holder.LetGo();
  game.Step(3);
  const std::vector<std::string> byTime{json(kFast.dateTime).dump(), fresh,
                                        json(kFrugal.dateTime).dump()};
  const std::vector<std::string> byMoves{fresh, json(kFrugal.dateTime).dump(),
                                         json(kFast.dateTime).dump()};
  EXPECT_EQ(StoredDates(game, "BYTIME"), byTime);
  EXPECT_EQ(StoredDates(game, "BYMOVES"), byMoves);
  // The menu, still up, shows them together too.
  auto unquoted = [](std::vector<std::string> dates) {
    for (std::string& d : dates) d = json::parse(d).get<std::string>();
    return dates;
  };
  EXPECT_EQ(ShownDates(game, "ByTime"), unquoted(byTime));
  EXPECT_EQ(ShownDates(game, "ByMoves"), unquoted(byMoves));
  ASSERT_EQ(game.Finish(), 0);

  DriverClient again({"--prefs", prefs, "--scene", "Matcher"});
  EXPECT_EQ(StoredDates(again, "BYTIME"), byTime) << "and they were made durable";
}

// Quitting before the lock goes loses this run's changes; the game names them, and the stored
// results are still there for the next run.
TEST_P(LockedStore, QuittingUnderTheLockNamesWhatIsLostAndOverwritesNothing) {
  Seed();
  ExclusiveHolder holder(prefs);
  ASSERT_TRUE(holder.Held()) << holder.Error();
  {
    DriverClient game(GameArguments(), std::chrono::seconds(60), folder + "/stderr.txt");
    ASSERT_NO_FATAL_FAILURE(PlayLevel101(game));
    ASSERT_EQ(game.Finish(), 0);
  }
  std::ifstream in(folder + "/stderr.txt");
  const std::string told{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(told.find("1 result of this run was not saved"), std::string::npos) << told;
  EXPECT_NE(told.find("level 101, "), std::string::npos) << told;
  EXPECT_NE(told.find("preference change"), std::string::npos) << told;
  EXPECT_NE(told.find("\"LAST_PLAYED_LEVEL\""), std::string::npos) << told;
  holder.LetGo();
  DriverClient again({"--prefs", prefs, "--scene", "Matcher"});
  EXPECT_EQ(StoredDates(again, "BYTIME"),
            (std::vector<std::string>{json(kFast.dateTime).dump(), json(kFrugal.dateTime).dump(),
                                      "null"}));
}

INSTANTIATE_TEST_SUITE_P(Starts, LockedStore,
                         testing::Values(Start{"ThroughTheStartUpScene", {}},
                                         Start{"ThePlaySceneAlone", {"--scene", "Matcher"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::e2e
