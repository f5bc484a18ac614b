// Turning the screen turns the board, through the driver: every card of each board template stays
// where it was on the device, so that the landscape board is the upright board turned a quarter
// (which way depends on which way the device turned) and neighbours stay neighbours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

struct Cell {
  int row = 0, col = 0;
  friend bool operator==(Cell, Cell) = default;
};

std::ostream& operator<<(std::ostream& out, Cell c) {
  return out << "(" << c.row << ", " << c.col << ")";
}

// Each card's row and column, from the centres of the rectangles `find` reports.
std::map<std::string, Cell> Cells(DriverClient& game, int& rows, int& cols) {
  const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  std::map<std::string, std::pair<float, float>> centres;
  std::set<int> xs, ys;
  for (const std::string path : all["paths"]) {
    const auto r = game.Find(path)["object"]["rect"].get<std::vector<float>>();
    const float x = r[0] + r[2] / 2, y = r[1] + r[3] / 2;
    centres[path] = {x, y};
    xs.insert(int(std::lround(x)));
    ys.insert(int(std::lround(y)));
  }
  cols = int(xs.size());
  rows = int(ys.size());
  std::map<std::string, Cell> cells;
  for (const auto& [path, c] : centres)
    cells[path] = {int(std::distance(ys.begin(), ys.find(int(std::lround(c.second))))),
                   int(std::distance(xs.begin(), xs.find(int(std::lround(c.first)))))};
  return cells;
}

struct Turn {
  int level;
  const char* device;  // the device orientation the screen turns to
  int width, height;
  // Where the upright board's card at `c` stands after the turn, on a board of `rows` x `cols`.
  Cell (*turned)(Cell c, int rows, int cols);
};

void PrintTo(const Turn& t, std::ostream* out) {
  *out << "level " << t.level << " turned " << t.device;
}

class TurnedBoard : public ::testing::TestWithParam<Turn> {};

TEST_P(TurnedBoard, EveryCardStaysWhereItWasOnTheDevice) {
  const Turn turn = GetParam();
  DriverClient game(
      {"--scene", "Matcher", "--seed", "5", "--prefs", TempDir("turned-board") + "/prefs.db"});
  game.Step(2);
  ASSERT_EQ(game.Tap(LevelButton(turn.level))["hit"], LevelButton(turn.level));
  game.Step(2);
  int rows = 0, cols = 0;
  const std::map<std::string, Cell> upright = Cells(game, rows, cols);
  ASSERT_EQ(int(upright.size()), rows * cols) << "a full grid";

  ASSERT_TRUE(game.Send({{"op", "device"}, {"deviceOrientation", turn.device}})["ok"]);
  ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", turn.width}, {"height", turn.height}})["ok"]);
  game.Step(2);
  int turnedRows = 0, turnedCols = 0;
  const std::map<std::string, Cell> turned = Cells(game, turnedRows, turnedCols);
  ASSERT_EQ(turned.size(), upright.size());
  const bool quarter = turn.width > turn.height;
  EXPECT_EQ(turnedRows, quarter ? cols : rows);
  EXPECT_EQ(turnedCols, quarter ? rows : cols);
  for (const auto& [path, cell] : upright)
    EXPECT_EQ(turned.at(path), turn.turned(cell, rows, cols)) << path << " from " << cell;
}

Cell TopToTheLeft(Cell c, int, int cols) {
  return {cols - 1 - c.col, c.row};
}
Cell TopToTheRight(Cell c, int rows, int) {
  return {c.col, rows - 1 - c.row};
}
Cell UpsideDown(Cell c, int rows, int cols) {
  return {rows - 1 - c.row, cols - 1 - c.col};
}

INSTANTIATE_TEST_SUITE_P(EachTemplate, TurnedBoard,
                         ::testing::Values(Turn{101, "LandscapeLeft", 1280, 720, TopToTheLeft},
                                           Turn{101, "LandscapeRight", 1280, 720, TopToTheRight},
                                           Turn{301, "LandscapeLeft", 1280, 720, TopToTheLeft},
                                           Turn{301, "LandscapeRight", 1280, 720, TopToTheRight},
                                           Turn{401, "LandscapeLeft", 1280, 720, TopToTheLeft},
                                           Turn{401, "LandscapeRight", 1280, 720, TopToTheRight}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + info.param.device;
                         });

// Upside down is reached from landscape (the class of the screen changes there), and the board
// is then the upright board turned half way.
TEST(TurnedBoardUpsideDown, IsTheUprightBoardTurnedHalfWayWhenReachedFromLandscape) {
  DriverClient game(
      {"--scene", "Matcher", "--seed", "5", "--prefs", TempDir("turned-board") + "/prefs.db"});
  game.Step(2);
  ASSERT_EQ(game.Tap(LevelButton(301))["hit"], LevelButton(301));
  game.Step(2);
  int rows = 0, cols = 0;
  const std::map<std::string, Cell> upright = Cells(game, rows, cols);
  for (auto [device, width, height] :
       {std::tuple{"LandscapeLeft", 1280, 720}, std::tuple{"PortraitUpsideDown", 720, 1280}}) {
    ASSERT_TRUE(game.Send({{"op", "device"}, {"deviceOrientation", device}})["ok"]);
    ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", width}, {"height", height}})["ok"]);
    game.Step(2);
  }
  int r = 0, c = 0;
  const std::map<std::string, Cell> turned = Cells(game, r, c);
  for (const auto& [path, cell] : upright)
    EXPECT_EQ(turned.at(path), UpsideDown(cell, rows, cols)) << path << " from " << cell;
}

}  // namespace
}  // namespace tw::e2e
