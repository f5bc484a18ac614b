// The play scene's effects through the driver, as a player sees them: the rim of light around
// "New game" pulses once a board is done and stops when the next board is set up, the counters'
// pause after a completion clears with the next board, and the time left for an attempt flashes
// in its last two seconds.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kGlow = "Canvas/Commands/btnNewGame/Glow";
constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";
constexpr const char* kTrial = "Canvas/Header/Displays/TrialTimer/Number";
// DisplaysPaused() answers in this order, one entry for each path. The tests compare it with
// vectors of length 4, so a display added here needs those lengths changed too.
const std::vector<std::string> kDisplays = {"Canvas/Header/Displays/TimeLapsed/Number",
                                            "Canvas/Header/Displays/NumMoves/Number",
                                            "Canvas/Header/Displays/ShuffleTimer/Number", kTrial};

class MatcherEffectsTest : public ::testing::Test {
 protected:
  MatcherEffectsTest()
      : game({"--scene", "Matcher", "--seed", "4", "--prefs",
              TempDir("matcher-effects") + "/prefs.db"}) {}
  void SetUp() override { ASSERT_TRUE(game.Step(2)["ok"].get<bool>()); }

  // A hit on a child of `path`, such as a button's label, passes because only the beginning is
  // compared; a menu lying over the control fails. A failed ASSERT leaves this helper only, and
  // the calling test goes on.
  void Tap(const std::string& path) {
    const json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // The type is checked first, because get<std::string>() throws when the hit is null.
    ASSERT_TRUE(answer["hit"].is_string()) << answer.dump();
    ASSERT_EQ(answer["hit"].get<std::string>().substr(0, path.size()), path) << answer.dump();
  }
  json GlowColor() { return game.Find(kGlow)["object"]["color"]; }
  bool FlashPaused() {
    return game.Inspect(kGlow, "ImageFlashController")["fields"]["paused"].get<bool>();
  }
  std::vector<bool> DisplaysPaused() {
    std::vector<bool> paused;
    for (const std::string& d : kDisplays)
      paused.push_back(
          game.Inspect(d, "NumberTextFlashingController")["fields"]["isPaused"].get<bool>());
    return paused;
  }
  // Reads each card's nameID through the driver, so the pairs are known before a card is opened
  // and each one is matched at the first try.
  void PlayWholeBoard() {
    std::map<std::string, std::vector<std::string>> byName;
    const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& path : all["paths"])
      byName[game.Inspect(path, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
          .push_back(path);
    ASSERT_EQ(byName.size(), 10u);
    for (const auto& [name, pair] : byName) {
      Tap(pair[0]);
      Tap(pair[1]);
    }
    // Leaves frames for the last pair to be evaluated and the scores to open, which the callers
    // rely on.
    game.Step(15);
  }

  DriverClient game;
};

TEST_F(MatcherEffectsTest, TheRimPulsesAfterACompletedBoardUntilTheNextBoardIsSetUp) {
  // Taken before a level is chosen; the later checks for a stopped rim compare the whole colour
  // with this one.
  const json rest = GlowColor();
  EXPECT_EQ(rest[3], 0) << "invisible at rest";
  Tap(LevelButton(101));
  game.Step(2);
  EXPECT_TRUE(FlashPaused());
  EXPECT_EQ(DisplaysPaused(), std::vector<bool>(4, false));

  PlayWholeBoard();
  ASSERT_TRUE(game.Find(kScores)["object"]["shown"].get<bool>());
  // The flash is already released here although frozen time keeps the rim dark, so the flag and
  // the colour are checked apart.
  EXPECT_FALSE(FlashPaused());
  EXPECT_EQ(DisplaysPaused(), std::vector<bool>(4, true));
  // The scores freeze scaled time, and the flash with it.
  EXPECT_EQ(game.Step(30)["timeScale"], 0.0);
  EXPECT_EQ(GlowColor(), rest);

  Tap(std::string(kScores) + "/Panel/btnClose");
  // At 60 frames a second the samples lie 1/6 s apart: alphas[3] at about 0.67 s, just past the
  // peak at 0.6 s, and alphas[7] at about 1.33 s, just beyond the end of the pulse.
  std::vector<float> alphas;
  for (int i = 0; i < 8; ++i) {
    game.Step(10);
    alphas.push_back(GlowColor()[3].get<float>());
  }
  // Brightening over half of its 1.2 s pulse, then fading.
  EXPECT_GT(alphas[3], 0.8f);
  EXPECT_LT(alphas[0], alphas[2]);
  EXPECT_LT(alphas[7], alphas[4]);

  Tap("Canvas/Commands/btnNewGame");
  Tap(LevelButton(102));
  // No frame is stepped after the tap, so the level button itself must have stopped the rim. The
  // 60 frames below show that it stays dark.
  EXPECT_TRUE(FlashPaused());
  EXPECT_EQ(GlowColor(), rest);
  EXPECT_EQ(DisplaysPaused(), std::vector<bool>(4, false));
  game.Step(60);
  EXPECT_EQ(GlowColor(), rest);
}

TEST_F(MatcherEffectsTest, PlayAgainOnACompletedBoardAlsoStopsTheRimAndClearsThePause) {
  Tap(LevelButton(101));
  game.Step(2);
  PlayWholeBoard();
  Tap(std::string(kScores) + "/Panel/btnClose");
  game.Step(20);
  // The rim has to be lit here, or the zero alpha after the next tap would prove nothing.
  ASSERT_GT(GlowColor()[3].get<float>(), 0);
  Tap("Canvas/Commands/btnAnotherRound");
  EXPECT_TRUE(FlashPaused());
  EXPECT_EQ(GlowColor()[3], 0);
  EXPECT_EQ(DisplaysPaused(), std::vector<bool>(4, false));
  EXPECT_FALSE(
      game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"]["currentBoardCompleted"]
          .get<bool>());
}

TEST_F(MatcherEffectsTest, TheTimeLeftFlashesInTheLastTwoSecondsOfAnAttempt) {
  Tap(LevelButton(103));  // five seconds for each attempt
  game.Step(2);
  const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  Tap(all["paths"][0]);
  const json ink = game.Inspect(kTrial, "NumberTextFlashingController")["fields"]["normalColor"];
  // 9 times 18 frames are 162, or 2.7 s at 60 frames a second, out of the five seconds.
  for (int i = 0; i < 9; ++i) {
    game.Step(18);  // to 2.3 seconds left
    EXPECT_EQ(game.Find(kTrial)["object"]["color"], ink) << i;
  }
  bool reddened = false;
  // At most 120 more frames, 2 s, so the loop ends with about 0.3 s of the attempt left. It
  // samples every second frame because a flashing colour may be back near `ink` at a single look.
  for (int i = 0; i < 60 && !reddened; ++i) {
    game.Step(2);
    const json color = game.Find(kTrial)["object"]["color"];
    // Red shows as a loss of green: the second channel must fall more than 0.2 below the normal
    // colour.
    reddened = color[1].get<float>() < ink[1].get<float>() - 0.2f;
  }
  EXPECT_TRUE(reddened);
}

}  // namespace
}  // namespace tw::e2e
