// Small things a player reads at a glance: the answer a question gives to Enter is the one drawn
// as the default, a ticked switch shows a tick, and a timer a level does not have is drawn as not
// in use rather than as an empty box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kQuestion = "Canvas/Menus/MenuConfirmation";
constexpr const char* kDisplays = "Canvas/Header/Displays/";

class PlayerCues : public ::testing::Test {
 protected:
  PlayerCues()
      : game({"--scene", "Matcher", "--seed", "7", "--prefs", TempDir("player_cues") + "/p.db"}) {}
  void SetUp() override { ASSERT_TRUE(game.Step(2)["ok"].get<bool>()); }

  json Object(const std::string& path) { return game.Find(path)["object"]; }
  void Tap(const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  }
  void Key(const std::string& name) {
    game.Send({{"op", "key"}, {"name", name}});
    game.Step();
  }
  int Level() {
    return game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"]["currentLevel"];
  }

  DriverClient game;
};

TEST_F(PlayerCues, TheQuestionDrawsTheFocusedAnswerAsTheDefault) {
  Tap(LevelButton(101));
  game.Step(2);
  const json cards = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  Tap(cards["paths"][0]);
  Tap(cards["paths"][1]);  // one move: the board is under way
  game.Step(30);
  Tap("Canvas/Commands/btnNewGame");
  ASSERT_TRUE(Object(kQuestion)["shown"].get<bool>());
  const json yes = Object(std::string(kQuestion) + "/Panel/btnYes");
  const json no = Object(std::string(kQuestion) + "/Panel/btnNo");
  EXPECT_TRUE(no["focused"].get<bool>());
  EXPECT_FALSE(yes["focused"].get<bool>());
  // The default is drawn as the game's commands to go on are: "Back to the game", "New game".
  const json primary = Object("Canvas/Menus/MenuPause/Panel/btnResume")["color"];
  EXPECT_EQ(no["color"], primary);
  EXPECT_NE(yes["color"], primary);
  // Enter answers with the button drawn as the default: the board stays.
  Key("Return");
  EXPECT_FALSE(Object(kQuestion)["shown"].get<bool>());
  EXPECT_EQ(Level(), 101);
  EXPECT_FALSE(Object("Canvas/Menus/MenuLevelSelection")["shown"].get<bool>());
}

TEST_F(PlayerCues, ATickedSwitchShowsATick) {
  Tap(LevelButton(101));
  Tap("Canvas/Commands/btnPause");
  const std::string toggle = "Canvas/Menus/MenuPause/Panel/tglClearSavedLangPrefOnExit";
  auto on = [&] { return game.Inspect(toggle, "Toggle")["fields"]["isOn"].get<bool>(); };
  EXPECT_FALSE(on()) << "the page opens with the switch off";
  Tap(toggle);
  EXPECT_TRUE(on());
  // The mark the switch shows while on (and hides while off): a tick, not a filled square.
  const std::string mark = game.Inspect(toggle, "Toggle")["fields"]["graphic"];
  EXPECT_EQ(mark, toggle + "/Box/Checkmark");
  EXPECT_EQ(Object(mark)["sprite"], "check");
}

struct TimerCase {
  int level;
  bool shuffle, trial;  // in use
};

class UnusedTimers : public PlayerCues, public ::testing::WithParamInterface<TimerCase> {
 protected:
  bool Unused(const std::string& display) {
    const json dash = Object(kDisplays + display + "/Number/Unused");
    const bool number = !Object(kDisplays + display + "/Number")["text"].get<std::string>().empty();
    EXPECT_FALSE(dash["shown"].get<bool>() && number) << display << ": a dash over a number";
    return dash["shown"].get<bool>();
  }
};

TEST_P(UnusedTimers, ATimerTheLevelLacksIsDrawnAsNotInUse) {
  // Before any board neither timer is in use.
  EXPECT_TRUE(Unused("ShuffleTimer"));
  EXPECT_TRUE(Unused("TrialTimer"));
  const json usedColor = Object(std::string(kDisplays) + "TimeLapsed")["color"];
  EXPECT_NE(Object(std::string(kDisplays) + "ShuffleTimer")["color"], usedColor);

  const TimerCase c = GetParam();
  Tap(LevelButton(c.level));
  game.Step(3);
  EXPECT_EQ(Unused("ShuffleTimer"), !c.shuffle);
  EXPECT_EQ(Unused("TrialTimer"), !c.trial);
  EXPECT_EQ(Object(std::string(kDisplays) + "ShuffleTimer")["color"] == usedColor, c.shuffle);
  EXPECT_EQ(Object(std::string(kDisplays) + "TrialTimer")["color"] == usedColor, c.trial);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnusedTimers,
                         ::testing::Values(TimerCase{101, false, false},
                                           TimerCase{102, false, true}, TimerCase{201, true, true},
                                           TimerCase{303, false, true},
                                           TimerCase{601, true, true}));

}  // namespace
}  // namespace tw::e2e
