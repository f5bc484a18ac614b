// The house promotions in the running game, through the driver: the banner under a menu that
// froze time, its store link, the reward panel over a running board and the back key during it,
// and the interstitial after a completed board's scores.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "board_play.h"
#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kBanner = "AdSystem/Banner";
constexpr const char* kPanel = "AdSystem/RewardPanel";
constexpr const char* kInterstitial = "AdSystem/Interstitial";
constexpr const char* kOtherGames = "Canvas/Commands/OtherGamesSlot/btnOtherGames";
constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";

class Promotions : public ::testing::Test {
 protected:
  Promotions()
      : folder(TempDir("promotions")),
        game({"--prefs", folder + "/prefs.sqlite3", "--seed", "11"}) {}
  ~Promotions() override { std::filesystem::remove_all(folder); }

  // The game command on a later run: English is stored, so the play scene opens at once.
  void SetUp() override {
    ASSERT_TRUE(game.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 0}})["ok"]);
    ASSERT_EQ(game.Step(3)["scene"], "Matcher");
    game.Step(2);  // the play scene's start hooks
  }

  void Tap(const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    ASSERT_TRUE(answer["hit"].is_string()) << path << ": " << answer;
    ASSERT_EQ(answer["hit"].get<std::string>().substr(0, path.size()), path) << answer;
  }
  bool Shown(const std::string& path) {
    json found = game.Find(path);
    return found["ok"].get<bool>() && found["object"]["shown"].get<bool>();
  }
  std::string Board() {
    const json boards = game.Send({{"op", "all"}, {"component", "BoardManager"}});
    for (const json& p : boards["paths"])
      if (p.get<std::string>().rfind("Canvas/BoardArea/", 0) == 0) return p;
    return "";
  }
  // What time could move on the board: its two timers, its moves, and scaled time, from which
  // the controller takes the elapsed time.
  json Timers() {
    const json board = game.Inspect(Board(), "BoardManager")["fields"];
    const json manager = game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"];
    return {board["shuffleTimer"], board["trialTimer"], board["numMoves"], manager["newGameTime"],
            game.Step(0)["time"]};
  }
  double TimeScale() { return game.Step(0)["timeScale"].get<double>(); }
  void PlayBoard() { e2e::PlayBoard(game); }

  std::string folder;
  DriverClient game;
};

TEST_F(Promotions, TheBannerComesAboutTwoSecondsAfterStartUnderTheFrozenLevelSelection) {
  EXPECT_TRUE(Shown("Canvas/Menus/MenuLevelSelection"));
  EXPECT_EQ(TimeScale(), 0.0);
  json early = game.Send({{"op", "wait"}, {"seconds", 1.5}});
  EXPECT_LT(early["realtime"].get<double>(), 2.0);
  EXPECT_FALSE(Shown(kBanner));
  game.Send({{"op", "wait"}, {"seconds", 1.0}});
  EXPECT_TRUE(Shown(kBanner));
  EXPECT_EQ(TimeScale(), 0.0);
  EXPECT_EQ(game.Inspect("Canvas/Promotions", "ShowBannerAds")["fields"]["adUnitName"],
            "Level Transit");
}

// The letters of a link's last part, in lower case: "lanternlane" of both
// "appstream://example.tarnwell.LanternLane" and "https://tarnwell.example/games/lantern-lane".
std::string GameOf(const std::string& link) {
  std::string letters;
  for (char c : link.substr(link.find_last_of("./") + 1))
    if (std::isalpha(static_cast<unsigned char>(c)))
      letters += char(std::tolower(static_cast<unsigned char>(c)));
  return letters;
}

TEST_F(Promotions, ATapOnTheBannerOpensTheStorePageWhereASoftwareCentreTakesItElseTheWebPage) {
  game.Send({{"op", "wait"}, {"seconds", 2.5}});
  ASSERT_TRUE(Shown(kBanner));
  game.Send(json::object({{"op", "urls"}}));
  std::vector<std::string> opened;
  for (bool centre : {true, false}) {
    const json device = game.Send({{"op", "device"}, {"storeLinks", centre}});
    ASSERT_EQ(device["storeLinks"], centre) << device;
    Tap(kBanner);
    const json urls = game.Send(json::object({{"op", "urls"}}))["urls"];
    ASSERT_EQ(urls.size(), 1u) << urls;
    opened.push_back(urls[0]);
  }
  EXPECT_EQ(opened[0].rfind("appstream://example.tarnwell.", 0), 0u) << opened[0];
  EXPECT_EQ(opened[1].rfind("https://tarnwell.example/games/", 0), 0u) << opened[1];
  EXPECT_EQ(GameOf(opened[0]), GameOf(opened[1])) << "the page of the game the banner shows";
}

// Each promotion picture names its game and says a line about it in the run's language.
TEST(PromotionCaptions, EveryPictureNamesItsGameInTheRunsLanguage) {
  struct Game {
    const char* pictures;
    const char* key;
  } const games[] = {{"lantern-lane", "LANTERN_LANE"},
                     {"orchard-sums", "ORCHARD_SUMS"},
                     {"tidepool-patience", "TIDEPOOL_PATIENCE"}};
  const char* files[] = {"Tarnwell_en.json", "Tarnwell_zh.json", "Tarnwell_jp.json"};
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE(files[language]);
    std::ifstream in(std::string(TARNWELL_SOURCE_DATA_DIR) + "/" + files[language]);
    std::map<std::string, std::string> table;
    const json parsed = json::parse(in);
    for (const json& item : parsed["items"]) table[item["key"]] = item["value"];
    const std::string folder = TempDir("captions");
    DriverClient game({"--prefs", folder + "/prefs.sqlite3", "--seed", "3"});
    ASSERT_TRUE(game.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", language}})["ok"]);
    game.Step(5);
    game.Send({{"op", "wait"}, {"seconds", 2.5}});
    game.Tap(LevelButton(101));
    game.Step(2);
    game.Tap(kOtherGames);
    game.Step(2);
    for (const char* holder : {kBanner, "AdSystem/RewardPanel"}) {
      SCOPED_TRACE(holder);
      const json picture = game.Find(holder)["object"];
      ASSERT_TRUE(picture["shown"].get<bool>());
      const std::string sprite = picture["sprite"];
      const std::string at =
          std::string(holder) == kBanner ? holder : std::string(holder) + "/Frame";
      bool known = false;
      for (const Game& g : games) {
        if (sprite.rfind(std::string(g.pictures) + "_", 0) != 0) continue;
        known = true;
        const std::string stem = std::string("PROMOTION_") + g.key;
        EXPECT_EQ(game.Find(at + "/txtName")["object"]["text"], table.at(stem + "_NAME"));
        EXPECT_EQ(game.Find(at + "/txtLine")["object"]["text"], table.at(stem + "_LINE"));
      }
      EXPECT_TRUE(known) << sprite;
    }
    ASSERT_EQ(game.Finish(), 0);
    std::filesystem::remove_all(folder);
  }
}

TEST_F(Promotions, AfterABurstOfWindowResizesTheBannerHasTheSizeOneResizeGives) {
  game.Send({{"op", "wait"}, {"seconds", 2.5}});
  ASSERT_TRUE(Shown(kBanner));
  auto resize = [&](int width, int height, int frames) {
    ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", width}, {"height", height}})["ok"]);
    game.Step(frames);
  };
  resize(1080, 1920, 2);
  const json once = game.Find(kBanner)["object"]["rect"];
  // A window dragged about, standing all the while: some sizes last a frame, some none.
  resize(360, 640, 1);
  resize(1440, 2560, 0);
  resize(600, 900, 1);
  resize(2000, 3000, 0);
  resize(1080, 1920, 2);
  EXPECT_EQ(game.Find(kBanner)["object"]["rect"], once);
  // Standing at a size it never had, it takes that size's fit: the whole width less its margins.
  resize(540, 960, 2);
  const json small = game.Find(kBanner)["object"]["rect"];
  EXPECT_NEAR(small[2].get<double>(), 540 * 0.99 - 10, 0.01) << small;
  EXPECT_NEAR(small[1].get<double>() + small[3].get<double>(), 960, 0.01) << "on the bottom edge";
}

TEST_F(Promotions, ALevelButtonHandsTheBannerToThePlayingPlacementAndNewGameHandsItBack) {
  const json listeners = game.Inspect(LevelButton(203), "Button")["fields"]["onClick"];
  std::vector<std::string> methods;
  for (const json& l : listeners) methods.push_back(l["method"]);
  // The promotions' four come last.
  ASSERT_GE(methods.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(methods.end() - 4, methods.end()),
            (std::vector<std::string>{"Pause", "Resume", "Disarm", "SetActive"}));
  EXPECT_EQ(listeners[listeners.size() - 4]["target"], "Canvas/Promotions");
  // The first banner placement on the object is the level selection's.
  auto transitPaused = [&] {
    return game.Inspect("Canvas/Promotions", "ShowBannerAds")["fields"]["paused"].get<bool>();
  };
  EXPECT_FALSE(transitPaused());
  Tap(LevelButton(101));
  EXPECT_TRUE(Shown(kBanner)) << "the playing placement shows it at once";
  EXPECT_TRUE(transitPaused());
  // "No" to the new game's question goes back to play, and to the playing placement.
  Tap("Canvas/Commands/btnNewGame");
  Tap("Canvas/Menus/MenuConfirmation/Panel/btnNo");
  EXPECT_TRUE(transitPaused());
  Tap("Canvas/Commands/btnNewGame");
  Tap("Canvas/Menus/MenuConfirmation/Panel/btnYes");
  ASSERT_TRUE(Shown("Canvas/Menus/MenuLevelSelection"));
  EXPECT_FALSE(transitPaused());
  EXPECT_TRUE(Shown(kBanner));
}

TEST_F(Promotions, MenusCoverTheOtherGamesButtonSoThePanelNeverOpensOverOne) {
  auto tapUnder = [&](const char* menu) {
    SCOPED_TRACE(menu);
    const json tap = game.Tap(kOtherGames);
    ASSERT_TRUE(tap["ok"].get<bool>()) << tap;
    EXPECT_EQ(tap["hit"].get<std::string>().rfind(std::string("Canvas/Menus/") + menu, 0), 0u)
        << tap;
    EXPECT_FALSE(Shown(kPanel));
  };
  tapUnder("MenuLevelSelection");
  if (Shown("Canvas/Menus/MenuLevelSelection")) Tap(LevelButton(101));
  game.Send({{"op", "key"}, {"name", "Cancel"}});
  game.Step(2);
  ASSERT_TRUE(Shown("Canvas/Menus/MenuPause"));
  tapUnder("MenuPause");
}

TEST_F(Promotions, TheGameEndedPlacementStaysInTheHubsListUnused) {
  const json hub = game.Inspect("AdSystem", "AdSystem")["fields"];
  std::vector<std::string> names;
  for (const json& pair : hub["interstitialList"]) names.push_back(pair["adName"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Level Completed", "Game Ended"}));
  const json placements = game.Send({{"op", "all"}, {"component", "ShowInterstitialAds"}});
  ASSERT_EQ(placements["paths"].size(), 1u);
  EXPECT_EQ(game.Inspect(placements["paths"][0], "ShowInterstitialAds")["fields"]["adUnitName"],
            "Level Completed");
}

TEST_F(Promotions, TheRewardPanelOverARunningBoardLeavesItsTimersWhereTheyWere) {
  Tap(LevelButton(201));  // a shuffle every 60 s
  game.Send({{"op", "wait"}, {"seconds", 1.0}});
  Tap(kOtherGames);
  ASSERT_TRUE(Shown(kPanel));
  const json before = Timers();
  EXPECT_EQ(TimeScale(), 0.0);
  game.Send({{"op", "wait"}, {"seconds", 3.0}});
  EXPECT_EQ(Timers(), before);
  // The reward comes after five seconds of real time; the frame that ends the panel still ran
  // on frozen time.
  for (int frame = 0; frame < 240 && Shown(kPanel); ++frame) game.Step(1);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(Timers(), before) << "the board goes on from where it was";
  EXPECT_TRUE(Shown(std::string(kOtherGames) + "/txtThanks"));
  EXPECT_EQ(game.Find(std::string(kOtherGames) + "/txtThanks")["object"]["text"],
            "Thank you for looking!");
  EXPECT_EQ(TimeScale(), 1.0);
  game.Step(6);
  EXPECT_LT(Timers()[0].get<double>(), before[0].get<double>());
  // A new board takes the thank-you away.
  Tap("Canvas/Commands/btnNewGame");
  Tap("Canvas/Menus/MenuConfirmation/Panel/btnYes");
  Tap(LevelButton(101));
  EXPECT_FALSE(Shown(std::string(kOtherGames) + "/txtThanks"));
}

TEST_F(Promotions, TheBackKeyDuringThePanelSkipsItAndNeverLeavesTheBoardFrozen) {
  Tap(LevelButton(201));
  game.Step(2);
  Tap(kOtherGames);
  ASSERT_TRUE(Shown(kPanel));
  const json before = Timers();
  ASSERT_TRUE(game.Send({{"op", "key"}, {"name", "Cancel"}})["ok"].get<bool>());
  game.Step(2);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_FALSE(Shown("Canvas/Menus/MenuPause")) << "the key was the panel's";
  EXPECT_FALSE(Shown(std::string(kOtherGames) + "/txtThanks")) << "skipped: no reward";
  EXPECT_EQ(TimeScale(), 1.0);
  game.Step(6);
  EXPECT_LT(Timers()[0].get<double>(), before[0].get<double>()) << "the board runs";
  // With the panel gone the key opens the pause page again.
  game.Send({{"op", "key"}, {"name", "Cancel"}});
  game.Step(2);
  EXPECT_TRUE(Shown("Canvas/Menus/MenuPause"));
}

// Found by a storm of presses: the panel opened just before the board's end and the scores came
// up under it. Each of the two holds scaled time until it goes, whichever goes first, and the
// interstitial after the scores holds none; no order leaves time stopped with nothing shown.
TEST_F(Promotions, ThePanelOverAFinishingBoardAndTheScoresUnderItLeaveTimeRunning) {
  Tap(LevelButton(101));
  game.Step(2);
  for (const auto& [name, cards] : CardsByName(game))
    for (const std::string& card : cards) Tap(card);
  // Pressed as the last pair matches: the board ends a few frames later, under the panel.
  Tap(kOtherGames);
  game.Step(15);
  ASSERT_TRUE(Shown(kPanel));
  ASSERT_TRUE(Shown(kScores));
  EXPECT_EQ(TimeScale(), 0.0);
  game.Send({{"op", "key"}, {"name", "Cancel"}});
  game.Step(2);
  ASSERT_FALSE(Shown(kPanel));
  ASSERT_TRUE(Shown(kScores));
  EXPECT_EQ(TimeScale(), 0.0) << "the scores still hold time";
  Tap(std::string(kScores) + "/Panel/btnClose");
  ASSERT_TRUE(Shown(kInterstitial));
  EXPECT_EQ(TimeScale(), 1.0) << "the interstitial holds none";
  game.Send({{"op", "key"}, {"name", "Cancel"}});
  game.Step(2);
  EXPECT_FALSE(Shown(kInterstitial));
  game.Send({{"op", "wait"}, {"seconds", 10.0}});
  EXPECT_EQ(TimeScale(), 1.0);

  // Another round runs on time: two unlike cards turn face down again and the next tap counts.
  Tap("Canvas/Commands/btnAnotherRound");
  game.Step(2);
  const auto byName = CardsByName(game);
  ASSERT_GE(byName.size(), 2u);
  const std::string first = byName.begin()->second[0],
                    second = std::next(byName.begin())->second[0];
  Tap(first);
  Tap(second);
  game.Send({{"op", "wait"}, {"seconds", 3.0}});
  for (const std::string& card : {first, second})
    EXPECT_FALSE(game.Inspect(card, "PhotoFrameContainer")["fields"]["opened"].get<bool>()) << card;
  Tap(first);
  EXPECT_TRUE(game.Inspect(first, "PhotoFrameContainer")["fields"]["opened"].get<bool>());
}

TEST_F(Promotions, ACompletedBoardsScoresOfferTheInterstitialAtMostOnceInTwoMinutes) {
  Tap(LevelButton(101));
  // Scores looked at during a board offer nothing.
  Tap("Canvas/Commands/btnScoreBoard");
  Tap(std::string(kScores) + "/Panel/btnClose");
  EXPECT_FALSE(Shown(kInterstitial));

  PlayBoard();
  ASSERT_TRUE(Shown(kScores));
  EXPECT_FALSE(Shown(kInterstitial)) << "not over the scores";
  Tap(std::string(kScores) + "/Panel/btnClose");
  ASSERT_TRUE(Shown(kInterstitial));
  game.Send({{"op", "key"}, {"name", "Cancel"}});
  game.Step(2);
  EXPECT_FALSE(Shown(kInterstitial));
  EXPECT_FALSE(Shown("Canvas/Menus/MenuPause")) << "the key closed the interstitial alone";

  // A second board soon after: no interstitial.
  Tap("Canvas/Commands/btnAnotherRound");
  PlayBoard();
  ASSERT_TRUE(Shown(kScores));
  Tap(std::string(kScores) + "/Panel/btnClose");
  EXPECT_FALSE(Shown(kInterstitial));
}

}  // namespace
}  // namespace tw::e2e
