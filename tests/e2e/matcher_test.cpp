// The play scene "Matcher" through the driver, as a player with a mouse: a level chosen by its
// button, a whole board played by tapping cards, the result in both high-score tables and in the
// store, the back key, the pause page's controls, and the sound switch across two runs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kManager = "Canvas/MatcherManager";
constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";
constexpr const char* kPause = "Canvas/Menus/MenuPause";

// Each test gets its own game, started on the play scene with a fixed seed. The helpers ask the
// running game afresh on each call, so a value read before a tap or step has to be read again
// afterwards.
class MatcherTest : public ::testing::Test {
 protected:
  MatcherTest() : prefs(TempDir("matcher") + "/prefs.db"), game(Arguments()) {}

  // The sound test starts a second game with these same arguments, so both runs read and write one
  // preference store.
  std::vector<std::string> Arguments() const {
    return {"--scene", "Matcher", "--seed", "3", "--prefs", prefs};
  }
  // A fatal failure here keeps the test body from running, so no test goes on against a game that
  // did not start.
  void SetUp() override { ASSERT_TRUE(game.Step(2)["ok"].get<bool>()); }

  // The hit object may be a part of the control, such as a button's label, so only the start of
  // its path is compared. A tap that hits nothing gives an empty string, which fails against the
  // path. A failed assertion leaves this helper only; the calling test runs on.
  void Tap(const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_EQ(answer["hit"].is_string() ? answer["hit"].get<std::string>().substr(0, path.size())
                                        : std::string(),
              path)
        << "the tap went elsewhere: " << answer.dump();
  }
  bool Shown(const std::string& path) { return game.Find(path)["object"]["shown"].get<bool>(); }
  json Manager() { return game.Inspect(kManager, "MatcherManager")["fields"]; }
  // The value stays JSON because the store holds numbers as well as strings; the caller compares
  // it or converts it.
  json Pref(const std::string& key) { return game.Send({{"op", "prefs"}, {"get", key}})["value"]; }
  json Audio() { return game.Send(json::object({{"op", "audio"}})); }
  // Cards of the current board by identity.
  std::map<std::string, std::vector<std::string>> CardsByName() {
    std::map<std::string, std::vector<std::string>> byName;
    json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& path : all["paths"]) {
      const std::string p = path.get<std::string>();
      // The first card of a name creates its list and later ones join it, so 20 cards in pairs
      // give ten names of two paths each. The map sorts by name, so a walk over it follows the
      // names and not the cards' places on the board.
      byName[game.Inspect(p, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
          .push_back(p);
    }
    return byName;
  }

  // Must stay declared above the game: members are initialised in this order, and Arguments()
  // reads this path while the game is being constructed.
  std::string prefs;
  DriverClient game;
};

TEST_F(MatcherTest, TheGameOpensOnTheLevelSelectionWithEveryLevelButtonBound) {
  EXPECT_EQ(game.Step()["scene"], "Matcher");
  EXPECT_TRUE(Shown("Canvas/Menus/MenuLevelSelection"));
  json all = game.Send({{"op", "all"}, {"component", "Button"}});
  int levels = 0;
  for (const json& path : all["paths"])
    if (path.get<std::string>().find("/btnLevel") != std::string::npos) ++levels;
  EXPECT_EQ(levels, 18);
  json listeners = game.Inspect("//btnLevel203", "Button")["fields"]["onClick"];
  // The promotions' four come last (tests/e2e/promotions_test.cpp).
  ASSERT_EQ(listeners.size(), 13u) << listeners;
  // The choice is remembered first: the list marks it when it opens again.
  EXPECT_EQ(listeners[0],
            json({{"target", LevelButton(203)}, {"method", "Remember"}, {"argument", nullptr}}));
  EXPECT_EQ(listeners[1], json({{"target", kManager}, {"method", "SetLevel"}, {"argument", 203}}));
  EXPECT_EQ(listeners[2], json({{"target", "Canvas/Menus/MenuLevelSelection"},
                                {"method", "ShowMenu"},
                                {"argument", false}}));
  // The new board stops the rim's flash and clears the counters' pause after a completion.
  const std::string glow = "Canvas/Commands/btnNewGame/Glow";
  EXPECT_EQ(listeners[3], json({{"target", glow}, {"method", "Pause"}, {"argument", nullptr}}));
  EXPECT_EQ(listeners[4], json({{"target", glow}, {"method", "Reset"}, {"argument", nullptr}}));
  std::vector<std::string> unpaused;
  // Entries 5 to 8 belong to the four counters. With the five checked above they make nine, which
  // leaves 9 to 12 for the promotions, 13 in all. Targets are gathered and compared as one list,
  // so their order counts too.
  for (size_t i = 5; i < 9; ++i) {
    EXPECT_EQ(listeners[i]["method"], "SetIsPaused");
    EXPECT_EQ(listeners[i]["argument"], false);
    unpaused.push_back(listeners[i]["target"]);
  }
  EXPECT_EQ(unpaused, (std::vector<std::string>{"Canvas/Header/Displays/TimeLapsed/Number",
                                                "Canvas/Header/Displays/NumMoves/Number",
                                                "Canvas/Header/Displays/ShuffleTimer/Number",
                                                "Canvas/Header/Displays/TrialTimer/Number"}));
}

TEST_F(MatcherTest, OnAShortScreenTheLevelListScrollsToTheTappedLevel) {
  ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", 1280}, {"height", 720}})["ok"].get<bool>());
  game.Step(2);
  // Tap checks what was hit, so this passes only if the button itself was reached at this height.
  Tap(LevelButton(603));
  EXPECT_EQ(Manager()["currentLevel"], 603);
  EXPECT_FALSE(Shown("Canvas/Menus/MenuLevelSelection"));
}

TEST_F(MatcherTest, AWholeBoardPlayedByTappingEntersBothTablesHighlighted) {
  Tap(LevelButton(101));
  EXPECT_FALSE(Shown("Canvas/Menus/MenuLevelSelection"));
  EXPECT_EQ(Manager()["currentLevel"], 101);
  // Level 101 is shown as stage I, board 01.
  EXPECT_EQ(game.Find("Canvas/Header/txtBoardName")["object"]["text"], "I - 01");
  game.Step(2);
  auto byName = CardsByName();
  ASSERT_EQ(byName.size(), 10u);
  for (const auto& [name, pair] : byName) {
    // Fatal, since both cards are indexed next.
    ASSERT_EQ(pair.size(), 2u) << name;
    Tap(pair[0]);
    Tap(pair[1]);
  }
  // Gives the game frames to finish the board and open the scores.
  game.Step(15);
  EXPECT_TRUE(Manager()["currentBoardCompleted"].get<bool>());
  ASSERT_TRUE(Shown(kScores));
  const json scores = game.Inspect(kScores, "MenuHighScoreBoard")["fields"];
  // The highlight colour is read from the score board itself, so the test holds whatever colour is
  // set there.
  const json ranked = scores["rankedEntryColor"];
  auto cell = [&](const std::string& row, const std::string& field) {
    return game.Find(std::string(kScores) + "/Panel/" + row + "/" + field)["object"];
  };
  // The date text of this game serves as its mark: both tables and the store must carry the same
  // one.
  const std::string stamp = cell("ThisTime", "txtDateTime")["text"];
  for (const char* row : {"ByTime1st", "ByMoves1st"}) {
    SCOPED_TRACE(row);
    // Ten pairs opened without a miss make ten moves.
    EXPECT_EQ(cell(row, "txtMovesTaken")["text"], "10");
    EXPECT_EQ(cell(row, "txtDateTime")["text"], stamp);
    for (const char* field : {"txtTimeLapsed", "txtMovesTaken", "txtDateTime"})
      EXPECT_EQ(cell(row, field)["color"], ranked) << field;
    // Swaps the last three characters, so "ByTime1st" becomes "ByTime2nd". The second rank must
    // still be blank, which shows that the game was entered once in each table.
    EXPECT_EQ(cell(std::string(row).replace(std::string(row).size() - 3, 3, "2nd"),
                   "txtMovesTaken")["text"],
              "---");
  }
  for (const char* order : {"BYTIME", "BYMOVES"}) {
    // The level is padded to four digits and the rank to two, as in "TARN
    // WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN".
    const std::string key = std::string("TARN WELL_") + order + "_LVL0101_RNK01_";
    EXPECT_EQ(Pref(key + "MOVESTAKEN"), 10) << key;
    EXPECT_EQ(Pref(key + "DATETIME"), stamp) << key;
    // The time taken is not fixed by the test, so it only has to be above zero.
    EXPECT_GT(Pref(key + "TIMELAPSED").get<double>(), 0) << key;
  }
  const json audio = Audio();
  bool fanfare = false;
  // Other clips may have played as well, so the whole list is searched.
  for (const json& played : audio["played"]) fanfare = fanfare || played["clip"] == "BoardComplete";
  EXPECT_TRUE(fanfare);
  // Closing the scores lets the game go on: a new game asks nothing on a completed board.
  Tap(std::string(kScores) + "/Panel/btnClose");
  Tap("Canvas/Commands/btnNewGame");
  EXPECT_TRUE(Shown("Canvas/Menus/MenuLevelSelection"));
  EXPECT_FALSE(Shown("Canvas/Menus/MenuConfirmation"));
}

TEST_F(MatcherTest, TheBackKeyOpensThePausePageAndItsControlsWork) {
  Tap(LevelButton(102));
  game.Step(2);
  ASSERT_TRUE(game.Send({{"op", "key"}, {"name", "Cancel"}})["ok"].get<bool>());
  json step = game.Step(2);  // the key's frame opens the page; the next starts its clock
  EXPECT_TRUE(Shown(kPause));
  EXPECT_EQ(step["timeScale"], 0.0);
  EXPECT_FALSE(game.Find(std::string(kPause) + "/Panel/txtDateTime")["object"]["text"]
                   .get<std::string>()
                   .empty());

  Tap(std::string(kPause) + "/Panel/btnQRCode01");
  EXPECT_TRUE(Shown(std::string(kPause) + "/btnQRCode01Large"));
  // The enlarged code is a button too, and pressing it closes it.
  Tap(std::string(kPause) + "/btnQRCode01Large");
  EXPECT_FALSE(Shown(std::string(kPause) + "/btnQRCode01Large"));

  Tap(std::string(kPause) + "/Panel/tglClearSavedLangPrefOnExit");
  EXPECT_TRUE(Manager()["clearLangPrefOnExit"].get<bool>());

  Tap(std::string(kPause) + "/Panel/btnAbout");
  EXPECT_TRUE(Shown("Canvas/Menus/MenuAbout"));
  Tap("Canvas/Menus/MenuAbout/Panel/btnOK");
  EXPECT_FALSE(Shown("Canvas/Menus/MenuAbout"));

  Tap(std::string(kPause) + "/Panel/btnResume");
  EXPECT_FALSE(Shown(kPause));
  // The time scale is read from the answer to a step taken after the page has closed.
  EXPECT_EQ(game.Step()["timeScale"], 1.0);
}

TEST_F(MatcherTest, QuitOnAnUnfinishedBoardAsksAndYesEndsTheGame) {
  Tap(LevelButton(101));
  game.Step(2);
  Tap("Canvas/Commands/btnQuit");
  EXPECT_TRUE(Shown("Canvas/Menus/MenuConfirmation"));
  // The new-game command uses the same confirmation menu, so the title tells which question is
  // being asked.
  EXPECT_EQ(game.Find("Canvas/Menus/MenuConfirmation/Panel/txtTitle")["object"]["text"], "Quit");
  Tap("Canvas/Menus/MenuConfirmation/Panel/btnNo");
  EXPECT_FALSE(Shown("Canvas/Menus/MenuConfirmation"));
  Tap("Canvas/Commands/btnQuit");
  // Sent through the driver directly, without the helper's check of what was hit, as this press
  // ends the game.
  json answer = game.Tap("Canvas/Menus/MenuConfirmation/Panel/btnYes");
  EXPECT_TRUE(answer["ok"].get<bool>()) << answer;
  // The quit event comes as a line of its own after the tap's answer, so it is read separately.
  EXPECT_EQ(game.ReadLine(), json({{"event", "quit"}}));
}

TEST_F(MatcherTest, TheSoundSwitchIsStoredAndAppliedAtTheNextStart) {
  Tap(LevelButton(101));
  EXPECT_FALSE(Audio()["paused"].get<bool>());
  Tap("Canvas/Commands/btnSound");
  EXPECT_TRUE(Audio()["paused"].get<bool>());
  EXPECT_EQ(Pref("STATUS_SOUND_ON"), 0);
  game.Step();
  // The first run has to end before the second opens the same store.
  ASSERT_EQ(game.Finish(), 0);

  DriverClient again(Arguments());
  ASSERT_TRUE(again.Step(2)["ok"].get<bool>());
  // Checked before any level is chosen: the stored setting applies from the start.
  EXPECT_TRUE(again.Send(json::object({{"op", "audio"}}))["paused"].get<bool>());
  // The level list covers the commands at the start, so a level is chosen before the switch is
  // pressed.
  again.Tap(LevelButton(101));
  again.Tap("Canvas/Commands/btnSound");
  EXPECT_FALSE(again.Send(json::object({{"op", "audio"}}))["paused"].get<bool>());
  EXPECT_EQ(again.Send({{"op", "prefs"}, {"get", "STATUS_SOUND_ON"}})["value"], 1);
}

}  // namespace
}  // namespace tw::e2e
