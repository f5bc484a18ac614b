// A group that did not match, on each of the play scene's boards, through the driver: once its
// last card has turned face up, every card of the group stays face up and at full width for about
// a second, then turns back. The turn itself is not part of that second.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

struct Board {
  int level;  // a level without a trial limit, so that nothing closes the group early
  int groupSize;
};

void PrintTo(const Board& b, std::ostream* out) {
  *out << "level " << b.level;
}

class MissedGroup : public ::testing::TestWithParam<Board> {};

TEST_P(MissedGroup, StaysFaceUpAtFullWidthForASecondAfterItsLastCardHasTurned) {
  const Board board = GetParam();
  DriverClient game(
      {"--scene", "Matcher", "--seed", "5", "--prefs", TempDir("missed-group") + "/prefs.db"});
  game.Step(2);
  ASSERT_EQ(game.Tap(LevelButton(board.level))["hit"], LevelButton(board.level));
  game.Step(40);  // the first shuffle's glide is over

  const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  std::vector<std::string> group;
  std::vector<std::string> names;
  for (const std::string path : all["paths"]) {
    const std::string name =
        game.Inspect(path, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    group.push_back(path);  // a different face each: the group cannot match
    names.push_back(name);
    if (int(group.size()) == board.groupSize) break;
  }
  ASSERT_EQ(int(group.size()), board.groupSize);
  std::vector<std::string> faces;
  for (const std::string& name : names) faces.push_back("cards/" + name);
  for (const std::string& card : group) {
    if (card != group.front()) game.Step(20);  // the card before has turned
    ASSERT_EQ(game.Tap(card)["hit"], card);
  }

  // The last card: narrowing, then full width with its face, then the turn back.
  const std::string last = group.back();
  bool narrowed = false;
  int heldFrames = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const json object = game.Find(last)["object"];
    const float width = object["drawScale"][0];
    const bool faceUp = object["sprite"] == faces.back();
    if (!narrowed) {
      narrowed = width < 0.5f;
    } else if (width == 1 && faceUp) {
      ++heldFrames;
      for (size_t i = 0; i + 1 < group.size(); ++i) {
        const json other = game.Find(group[i])["object"];
        EXPECT_EQ(other["sprite"], faces[i]) << "frame " << frame << ": the whole group stays up";
        EXPECT_EQ(other["drawScale"], json::array({1, 1})) << "frame " << frame;
      }
    } else if (heldFrames > 0) {
      break;  // turning back
    }
    game.Step();
  }
  ASSERT_TRUE(narrowed);
  // About a second at 60 frames a second.
  EXPECT_GE(heldFrames, 57);
  EXPECT_LE(heldFrames, 66);
  game.Step(30);
  for (const std::string& card : group)
    EXPECT_FALSE(game.Inspect(card, "PhotoFrameContainer")["fields"]["opened"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(EachBoard, MissedGroup,
                         ::testing::Values(Board{101, 2}, Board{301, 2}, Board{401, 3}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace tw::e2e
