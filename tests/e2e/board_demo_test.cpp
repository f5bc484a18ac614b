// The BoardDemo scene through the driver, as a player with a mouse: taps on cards, the delay
// before a group that did not match closes, the trial timer running out, a shuffle that moves
// every card, the music toggle, and a whole board played to completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kBoard = "Canvas/Board";
constexpr const char* kInstructions = "Canvas/Board/Instructions";

class BoardDemoTest : public ::testing::Test {
 protected:
  BoardDemoTest()
      : game({"--scene", "BoardDemo", "--seed", "5", "--prefs",
              TempDir("board-demo") + "/prefs.db"}) {}

  void SetUp() override {
    ASSERT_TRUE(game.Step(2)["ok"].get<bool>());
    json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    ASSERT_TRUE(all["ok"].get<bool>()) << all.dump();
    for (const json& path : all["paths"]) {
      cards.push_back(path.get<std::string>());
      byName[Card(cards.back())["nameID"].get<std::string>()].push_back(cards.back());
    }
    ASSERT_EQ(cards.size(), 20u);
    ASSERT_EQ(byName.size(), 10u);
    Audio();  // forget the one-shots so far
  }

  // Built as an object: a braced list of one pair would make an array.
  json Audio() { return game.Send(json::object({{"op", "audio"}})); }
  json Board() { return game.Inspect(kBoard, "BoardManager")["fields"]; }
  json Card(const std::string& path) { return game.Inspect(path, "PhotoFrameContainer")["fields"]; }
  std::string Instruction() {
    return game.Find(kInstructions)["object"]["text"].get<std::string>();
  }
  void Tap(const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_EQ(answer["hit"], path) << "the tap went elsewhere";
  }
  std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    const json answer = Audio();  // named: a range over a temporary's member would dangle
    for (const json& played : answer["played"]) clips.push_back(played["clip"]);
    return clips;
  }
  std::vector<std::string> ListOrder() {
    std::vector<std::string> order;
    const json board = Board();
    for (const json& path : board["matchElementContainers"])
      order.push_back(path.get<std::string>());
    return order;
  }
  // Two cards that do not match.
  std::pair<std::string, std::string> Mismatch() {
    return {byName.begin()->second[0], std::next(byName.begin())->second[0]};
  }

  DriverClient game;
  std::vector<std::string> cards;
  std::map<std::string, std::vector<std::string>> byName;
};

TEST_F(BoardDemoTest, ANoMatchShowsBothFacesThenClosesAfterItsDelay) {
  EXPECT_EQ(Instruction(), "Flip open 2 matching ones");
  auto [first, second] = Mismatch();
  // A tap runs one frame: its input step opens the card, that frame's board hook follows.
  Tap(first);
  EXPECT_TRUE(Card(first)["opened"].get<bool>());
  EXPECT_EQ(Instruction(), "Flip 1 more matching ones");
  Tap(second);  // opened and evaluated in the same frame
  EXPECT_EQ(Board()["numMoves"], 1);
  EXPECT_TRUE(Card(second)["opened"].get<bool>());
  // A third card is refused while the pair waits to close; both faces stay shown meanwhile.
  const std::string third = std::next(byName.begin(), 2)->second[0];
  Tap(third);
  EXPECT_FALSE(Card(third)["opened"].get<bool>());
  EXPECT_EQ(game.Find(first)["object"]["sprite"], "cards/" + byName.begin()->first);
  game.Step(60);  // a second: still face up, to be remembered
  EXPECT_TRUE(Card(first)["opened"].get<bool>());
  EXPECT_TRUE(Card(second)["opened"].get<bool>());
  game.Step(15);
  EXPECT_FALSE(Card(first)["opened"].get<bool>());
  EXPECT_FALSE(Card(second)["opened"].get<bool>());
  EXPECT_EQ(Instruction(), "Flip open 2 matching ones");
  const std::vector<std::string> played = OneShots();
  EXPECT_EQ(std::count(played.begin(), played.end(), "CardTap"), 2);
  EXPECT_EQ(std::count(played.begin(), played.end(), "NoMatch"), 1);
}

TEST_F(BoardDemoTest, AnAttemptLeftAloneIsClosedWhenTheTrialTimeRunsOut) {
  const std::string card = cards[0];
  Tap(card);
  ASSERT_TRUE(Card(card)["opened"].get<bool>());
  game.Step(60 * 5 + 5);
  EXPECT_FALSE(Card(card)["opened"].get<bool>());
  EXPECT_EQ(Board()["numMoves"], 1);
  const std::vector<std::string> played = OneShots();
  EXPECT_NE(std::find(played.begin(), played.end(), "CloseAll"), played.end());
  EXPECT_FLOAT_EQ(Board()["trialTimer"].get<float>(), 5);
}

TEST_F(BoardDemoTest, TheShuffleButtonMovesEveryCard) {
  std::map<std::string, json> rects;
  for (const std::string& card : cards) rects[card] = game.Find(card)["object"]["rect"];
  const std::vector<std::string> before = ListOrder();
  Tap("Canvas/Commands/btnShuffle");
  const std::vector<std::string> after = ListOrder();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << "list position " << i;
  for (const std::string& card : cards)
    EXPECT_NE(game.Find(card)["object"]["rect"], rects[card]) << card;
  // The grid shows the cards in list order.
  json children = game.Find("Canvas/Board/Cards")["object"]["children"];
  for (size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ("Canvas/Board/Cards/" + children[i].get<std::string>(), after[i]);
  const std::vector<std::string> played = OneShots();
  EXPECT_NE(std::find(played.begin(), played.end(), "Shuffle"), played.end());
}

TEST_F(BoardDemoTest, TheMusicPlaysAndItsToggleStopsIt) {
  auto boardSource = [&] {
    const json answer = Audio();
    for (const json& source : answer["sources"])
      if (source["path"] == kBoard) return source;
    return json();
  };
  json source = boardSource();
  EXPECT_EQ(source["clip"], "BoardMusic");
  EXPECT_TRUE(source["playing"].get<bool>());
  EXPECT_TRUE(source["loop"].get<bool>());
  Tap("Canvas/Commands/tglMusic");
  EXPECT_FALSE(boardSource()["playing"].get<bool>());
}

TEST_F(BoardDemoTest, AWholeBoardIsPlayedToCompletionByTappingCards) {
  auto [first, second] = Mismatch();
  Tap(first);
  Tap(second);
  game.Step(75);  // the miss turns back after its hold
  int moves = 1;
  for (const auto& [name, pair] : byName) {
    Tap(pair[0]);
    Tap(pair[1]);  // after a match the next tap is taken at once
    ++moves;
    EXPECT_EQ(Board()["numMoves"], moves) << name;
    EXPECT_TRUE(Card(pair[0])["matched"].get<bool>()) << name;
    EXPECT_EQ(game.Find(pair[1])["object"]["sprite"], "cards/" + name + "_matched");
  }
  game.Step(15);
  EXPECT_TRUE(Board()["isCompleted"].get<bool>());
  EXPECT_EQ(Instruction(), "Congratulations! Completed in 11 moves!");
  const std::vector<std::string> played = OneShots();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Match"), 10);
  // A completed board takes no more taps.
  Tap(cards[0]);
  EXPECT_EQ(Board()["numMoves"], 11);
}

}  // namespace
}  // namespace tw::e2e
