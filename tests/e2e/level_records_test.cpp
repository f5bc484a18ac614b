// The level buttons as a returning player sees them: each level's best time and fewest moves from
// the two stored tables, or that it has not been played, and the level played last marked and
// holding the keyboard focus when the list opens, in a later run too, in the three languages.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kLevels = "Canvas/Menus/MenuLevelSelection";

class LevelRecords : public ::testing::Test {
 protected:
  LevelRecords() : prefs(TempDir("level_records") + "/prefs.db") {}

  std::vector<std::string> Arguments() const {
    return {"--scene", "Matcher", "--seed", "5", "--prefs", prefs};
  }
  // Writes into the store before the game reads it: a run of its own that only sets keys.
  void Store(const std::vector<json>& sets) {
    DriverClient writer(Arguments());
    for (const json& set : sets) {
      json request = set;
      request["op"] = "prefs";
      ASSERT_TRUE(writer.Send(request)["ok"].get<bool>()) << request.dump();
    }
    ASSERT_EQ(writer.Finish(), 0);
  }
  // A stored record of `order` ("BYTIME" or "BYMOVES"), rank 1.
  static std::vector<json> Record(const std::string& order, int level, double seconds, int moves,
                                  const std::string& stamp) {
    char lvl[8];
    std::snprintf(lvl, sizeof lvl, "%04d", level);
    const std::string key = "TARN WELL_" + order + "_LVL" + lvl + "_RNK01_";
    return {{{"set", key + "TIMELAPSED"}, {"float", seconds}},
            {{"set", key + "MOVESTAKEN"}, {"int", moves}},
            {{"set", key + "DATETIME"}, {"string", stamp}}};
  }
  static std::string RecordLine(DriverClient& game, int level) {
    return game.Find(LevelButton(level) + "/txtRecord")["object"]["text"].get<std::string>();
  }
  static bool Marked(DriverClient& game, int level) {
    return game.Find(LevelButton(level) + "/imgLastPlayed")["object"]["shown"].get<bool>();
  }
  static bool Focused(DriverClient& game, int level) {
    return game.Find(LevelButton(level))["object"]["focused"].get<bool>();
  }
  static std::vector<int> Levels() {
    std::vector<int> levels;
    for (int stage = 1; stage <= 6; ++stage)
      for (int variant = 1; variant <= 3; ++variant) levels.push_back(stage * 100 + variant);
    return levels;
  }

  std::string prefs;
};

TEST_F(LevelRecords, AFreshStoreShowsEveryLevelAsNotPlayedAndNothingMarked) {
  DriverClient game(Arguments());
  game.Step(2);
  for (int level : Levels()) {
    SCOPED_TRACE(level);
    EXPECT_EQ(RecordLine(game, level), "Not played yet");
    EXPECT_FALSE(Marked(game, level));
  }
  EXPECT_TRUE(Focused(game, 101)) << "the first level, as before any choice";
}

TEST_F(LevelRecords, EachButtonShowsTheBestOfEachTableAndTheLastPlayedTakesTheFocus) {
  // The fastest round of 302 is not its round of fewest moves: the line shows the time of the one
  // and the moves of the other. 601 has a result only; 503 was chosen last and never finished.
  std::vector<json> sets;
  for (auto part : {Record("BYTIME", 302, 41.25, 31, "2026/12/01 - 10:00:00"),
                    Record("BYMOVES", 302, 58.5, 18, "2026/12/02 - 10:00:00"),
                    Record("BYTIME", 601, 123.45, 104, "2026/12/03 - 10:00:00"),
                    Record("BYMOVES", 601, 123.45, 104, "2026/12/03 - 10:00:00")})
    sets.insert(sets.end(), part.begin(), part.end());
  sets.push_back({{"set", "LAST_PLAYED_LEVEL"}, {"int", 503}});
  Store(sets);

  DriverClient game(Arguments());
  game.Step(2);
  ASSERT_TRUE(game.Find(kLevels)["object"]["shown"].get<bool>());
  EXPECT_EQ(RecordLine(game, 302), "Best 41.3 s · 18 moves");
  EXPECT_EQ(RecordLine(game, 601), "Best 123.5 s · 104 moves");
  EXPECT_EQ(RecordLine(game, 503), "Not completed yet");
  EXPECT_EQ(RecordLine(game, 301), "Not played yet");
  for (int level : Levels()) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Marked(game, level), level == 503);
    EXPECT_EQ(Focused(game, level), level == 503);
  }
  // Enter plays the level the focus is on; the list, opened again, keeps it marked.
  game.Send({{"op", "key"}, {"name", "Return"}});
  game.Step(2);
  EXPECT_EQ(game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"]["currentLevel"], 503);
  EXPECT_EQ(game.Send({{"op", "prefs"}, {"get", "LAST_PLAYED_LEVEL"}})["value"], 503);
}

TEST_F(LevelRecords, OnAShortScreenTheLevelPlayedLastIsScrolledIntoSight) {
  Store({{{"set", "LAST_PLAYED_LEVEL"}, {"int", 603}}});
  std::vector<std::string> arguments = Arguments();
  arguments.insert(arguments.end(), {"--size", "1280x720"});
  DriverClient game(arguments);
  game.Step(2);
  ASSERT_TRUE(Focused(game, 603));
  const json view = game.Find(std::string(kLevels) + "/Panel/ScrollView")["object"]["rect"];
  const json button = game.Find(LevelButton(603))["object"]["rect"];
  EXPECT_GE(button[1].get<double>(), view[1].get<double>() - 0.5);
  EXPECT_LE(button[1].get<double>() + button[3].get<double>(),
            view[1].get<double>() + view[3].get<double>() + 0.5)
      << "the list opens at the level played last, not at its top";
}

TEST_F(LevelRecords, ABoardPlayedToTheEndShowsOnItsButtonAndItsLevelIsMarkedNextTime) {
  {
    DriverClient game(Arguments());
    game.Step(2);
    ASSERT_TRUE(game.Tap(LevelButton(101))["ok"].get<bool>());
    ASSERT_TRUE(game.Tap("Canvas/Commands/btnNewGame")["ok"].get<bool>());
    // An unfinished board asks first; yes opens the list, where 102 is chosen and played.
    ASSERT_TRUE(game.Tap("Canvas/Menus/MenuConfirmation/Panel/btnYes")["ok"].get<bool>());
    EXPECT_TRUE(Marked(game, 101));
    EXPECT_EQ(RecordLine(game, 101), "Not completed yet");
    ASSERT_TRUE(game.Tap(LevelButton(102))["ok"].get<bool>());
    game.Step(2);
    std::map<std::string, std::vector<std::string>> byName;
    const json cards = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& path : cards["paths"]) {
      const std::string p = path.get<std::string>();
      byName[game.Inspect(p, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
          .push_back(p);
    }
    ASSERT_EQ(byName.size(), 10u);
    for (const auto& [name, pair] : byName) {
      game.Tap(pair[0]);
      game.Tap(pair[1]);
    }
    game.Step(15);
    const std::string scores = "Canvas/Menus/MenuHighScoreBoard/Panel/";
    const std::string time = game.Find(scores + "ByTime1st/txtTimeLapsed")["object"]["text"];
    ASSERT_EQ(game.Find(scores + "ByMoves1st/txtMovesTaken")["object"]["text"], "10");
    ASSERT_TRUE(game.Tap(scores + "btnClose")["ok"].get<bool>());
    ASSERT_TRUE(game.Tap("Canvas/Commands/btnNewGame")["ok"].get<bool>());
    game.Step(2);
    EXPECT_EQ(RecordLine(game, 102), "Best " + time + " s · 10 moves");
    EXPECT_TRUE(Marked(game, 102));
    EXPECT_FALSE(Marked(game, 101));
    EXPECT_TRUE(Focused(game, 102));
    ASSERT_EQ(game.Finish(), 0);
  }
  DriverClient again(Arguments());
  again.Step(2);
  EXPECT_TRUE(Marked(again, 102));
  EXPECT_TRUE(Focused(again, 102));
  EXPECT_EQ(RecordLine(again, 102).substr(0, 5), "Best ");
}

struct LanguageCase {
  int index;
  const char* best;
  const char* notPlayed;
  const char* notCompleted;
};

class LevelRecordLanguages : public LevelRecords,
                             public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LevelRecordLanguages, TheLinesAreInThePlayersLanguage) {
  const LanguageCase c = GetParam();
  std::vector<json> sets = Record("BYTIME", 201, 30, 22, "2026/12/01 - 10:00:00");
  for (const json& set : Record("BYMOVES", 201, 30, 22, "2026/12/01 - 10:00:00"))
    sets.push_back(set);
  sets.push_back({{"set", "LAST_PLAYED_LEVEL"}, {"int", 403}});
  sets.push_back({{"set", "Screen_Language"}, {"int", c.index}});
  Store(sets);
  // Through the start-up scene, which loads the language's table.
  DriverClient game({"--seed", "5", "--prefs", prefs});
  game.Send({{"op", "wait"}, {"seconds", 3}});
  ASSERT_EQ(game.Step()["scene"], "Matcher");
  EXPECT_EQ(RecordLine(game, 201), c.best);
  EXPECT_EQ(RecordLine(game, 202), c.notPlayed);
  EXPECT_EQ(RecordLine(game, 403), c.notCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLanguages, LevelRecordLanguages,
    ::testing::Values(LanguageCase{0, "Best 30.0 s · 22 moves", "Not played yet",
                                   "Not completed yet"},
                      LanguageCase{1, "最佳 30.0 秒 · 22 步", "尚未玩过", "尚未完成"},
                      LanguageCase{2, "ベスト 30.0秒・22手", "未プレイ", "未クリア"}));

}  // namespace
}  // namespace tw::e2e
