// The play scene turning with the screen, through the driver: a window made wide during a board
// lays the board out beside the counters and commands on the next frame, with every card, count
// and timer as it was, and back; the title's emblem keeps upright from the accelerometer.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kBoard = "Canvas/BoardArea/Board_5x4_2pc";
constexpr const char* kGrid = "Canvas/BoardArea/Board_5x4_2pc/Cards";

class OrientationTest : public ::testing::Test {
 protected:
  OrientationTest()
      : prefs(TempDir("orientation") + "/prefs.db"),
        game({"--scene", "Matcher", "--seed", "5", "--prefs", prefs}) {}

  void Tap(const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_EQ(answer["hit"], path) << "the tap went elsewhere";
  }
  std::vector<float> Rect(const std::string& path) {
    return game.Find(path)["object"]["rect"].get<std::vector<float>>();
  }
  void Resize(int width, int height) {
    ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", width}, {"height", height}})["ok"]);
    game.Step(1);  // the layout follows within this one frame
  }
  std::vector<std::string> Cards() {
    const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    return all["paths"].get<std::vector<std::string>>();
  }
  // What the player could tell of the board: each card open or matched, and the counts.
  json BoardState() {
    json state;
    for (const std::string& path : Cards()) {
      const json card = game.Inspect(path, "PhotoFrameContainer")["fields"];
      state["cards"][path] = {card["opened"], card["matched"]};
    }
    const json board = game.Inspect(kBoard, "BoardManager")["fields"];
    for (const char* field : {"numMoves", "trialTimer", "shuffleTimer", "isCompleted"})
      state[field] = board[field];
    for (const char* display : {"TimeLapsed", "NumMoves", "ShuffleTimer", "TrialTimer"})
      state[display] =
          game.Find(std::string("Canvas/Header/Displays/") + display + "/Number")["object"]["text"];
    return state;
  }
  json Grid() { return game.Inspect(kGrid, "DynamicGridLayoutController")["fields"]; }

  std::string prefs;
  DriverClient game;
};

TEST_F(OrientationTest, AResizeDuringABoardSwitchesTheLayoutAndKeepsTheBoardAsItWas) {
  game.Step(2);
  Tap("Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage1/btnLevel101");
  game.Step(2);
  // One pair matched, one card left open.
  std::map<std::string, std::vector<std::string>> byName;
  for (const std::string& path : Cards())
    byName[game.Inspect(path, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
        .push_back(path);
  ASSERT_GE(byName.size(), 2u);
  auto pair = byName.begin()->second, other = std::next(byName.begin())->second;
  Tap(pair[0]);
  Tap(pair[1]);
  game.Step(3);
  Tap(other[0]);
  game.Step(1);
  const json before = BoardState();
  ASSERT_EQ(before["cards"][pair[0]], json({true, true}));
  ASSERT_EQ(before["cards"][other[0]], json({true, false}));
  ASSERT_EQ(before["numMoves"], 1);
  EXPECT_EQ(Grid()["nCol"], 4);
  const auto portraitCommands = Rect("Canvas/Commands");

  // Scaled time stands still while the layout is checked, so that the timers can be compared.
  ASSERT_TRUE(game.Send({{"op", "key"}, {"name", "Cancel"}})["ok"]);  // the pause page
  game.Step(1);
  const json paused = BoardState();

  Resize(1280, 720);
  const auto board = Rect("Canvas/BoardArea"), commands = Rect("Canvas/Commands"),
             header = Rect("Canvas/Header");
  EXPECT_LT(board[0] + board[2], commands[0]) << "the board lies left of the commands";
  EXPECT_LT(board[0] + board[2], header[0]);
  EXPECT_LE(header[1] + header[3], commands[1]) << "the counters above the commands";
  EXPECT_LE(commands[0] + commands[2], 1280.5f);
  EXPECT_EQ(Grid()["nCol"], 5);
  EXPECT_EQ(Grid()["nRow"], 4);
  const auto card = Rect(pair[0]);
  EXPECT_GE(card[0], board[0] - 0.5f);
  EXPECT_LE(card[0] + card[2], board[0] + board[2] + 0.5f);
  EXPECT_EQ(BoardState(), paused);
  EXPECT_EQ(game.Find(kBoard)["object"]["path"], kBoard) << "the same board, not a new one";

  Resize(720, 1280);
  EXPECT_EQ(Rect("Canvas/Commands"), portraitCommands);
  EXPECT_EQ(Grid()["nCol"], 4);
  EXPECT_EQ(Grid()["nRow"], 5);
  EXPECT_EQ(BoardState(), paused);
  // Back in the game the open card still waits for its partner.
  Tap("Canvas/Menus/MenuPause/Panel/btnResume");
  game.Step(1);
  EXPECT_EQ(BoardState()["cards"][other[0]], json({true, false}));
}

TEST_F(OrientationTest, TheTitleEmblemTurnsUprightFromTheAccelerometerOnly) {
  // The sensor is chosen when the emblem starts: the readings go in before the first frame.
  ASSERT_TRUE(game.Send(
      {{"op", "device"}, {"hasAccelerometer", true}, {"acceleration", {-1, -1, 0}}})["ok"]);
  game.Step(60);
  const double turned = game.Find("Canvas/Header/Emblem")["object"]["rotation"].get<double>();
  // atan2(-1, 1): a quarter of a right angle clockwise, i.e. 315 degrees.
  EXPECT_NEAR(std::fmod(turned + 360, 360), 315, 0.5);
  ASSERT_TRUE(game.Send({{"op", "device"}, {"acceleration", {0, -1, 0}}})["ok"]);
  game.Step(60);
  const double upright = game.Find("Canvas/Header/Emblem")["object"]["rotation"].get<double>();
  EXPECT_NEAR(std::remainder(upright, 360), 0, 0.5);
}

TEST(OrientationWithoutSensor, TheEmblemNeverTurnsOnADesktop) {
  DriverClient game({"--scene", "Matcher", "--prefs", TempDir("orientation") + "/prefs.db"});
  ASSERT_TRUE(game.Send({{"op", "device"}, {"acceleration", {-1, 0, 0}}})["ok"]);
  game.Step(30);
  EXPECT_EQ(game.Find("Canvas/Header/Emblem")["object"]["rotation"], 0);
}

TEST(StartUpOrientation, TheLanguageMenuStandsBelowTheNameOrBesideItAsTheWindowTurns) {
  DriverClient game({"--scene", "StartUp", "--prefs", TempDir("orientation") + "/prefs.db"});
  auto rect = [&](const char* path) {
    return game.Find(path)["object"]["rect"].get<std::vector<float>>();
  };
  game.Step(2);
  auto brand = rect("Canvas/Brand"), menu = rect("Canvas/MenuSelectLanguage");
  EXPECT_LE(brand[1] + brand[3], menu[1]) << "portrait: the name above the menu";
  ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", 1024}, {"height", 768}})["ok"]);
  game.Step(1);
  brand = rect("Canvas/Brand"), menu = rect("Canvas/MenuSelectLanguage");
  EXPECT_LE(brand[0] + brand[2], menu[0]) << "landscape: the name left of the menu";
  EXPECT_LE(menu[0] + menu[2], 1024.5f);
  EXPECT_LE(menu[1] + menu[3], 768.5f);
  EXPECT_GE(menu[1], -0.5f);
  // The canvas leans to the height in landscape, so that both panels keep their room.
  EXPECT_EQ(game.Inspect("Canvas", "Canvas")["fields"]["matchWidthOrHeight"], 0.75);
}

}  // namespace
}  // namespace tw::e2e
