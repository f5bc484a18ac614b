// The play scene "Matcher" through the driver, as a player without a mouse: a level chosen, a
// whole board played and the scores closed with the arrow keys, Return and Escape alone.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kScores = "Canvas/Menus/MenuHighScoreBoard";

struct Card {
  std::string path;
  double x, y, height;  // the centre and the height on screen
};

class MatcherKeyboard : public ::testing::Test {
 protected:
  MatcherKeyboard()
      : game({"--scene", "Matcher", "--seed", "5", "--prefs",
              TempDir("matcher_keys") + "/prefs.db"}) {}

  void Key(const char* name) {
    json answer = game.Send({{"op", "key"}, {"name", name}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    game.Step(2);
  }
  bool Focused(const std::string& path) { return game.Find(path)["object"]["focused"] == true; }
  bool Shown(const std::string& path) { return game.Find(path)["object"]["shown"].get<bool>(); }
  std::vector<Card> Cards() {
    std::vector<Card> cards;
    json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& path : all["paths"]) {
      const json rect = game.Find(path.get<std::string>())["object"]["rect"];
      cards.push_back({path.get<std::string>(), rect[0].get<double>() + rect[2].get<double>() / 2,
                       rect[1].get<double>() + rect[3].get<double>() / 2, rect[3].get<double>()});
    }
    return cards;
  }
  const Card* FocusedCard(const std::vector<Card>& cards) {
    for (const Card& c : cards)
      if (Focused(c.path)) return &c;
    return nullptr;
  }
  // Arrow keys towards `target` until it holds the focus, as a player finds a card.
  void MoveTo(const std::vector<Card>& cards, const Card& target) {
    for (int tries = 0; tries < 40; ++tries) {
      const Card* at = FocusedCard(cards);
      ASSERT_NE(at, nullptr) << "the focus left the board";
      if (at == &target) return;
      if (target.y > at->y + at->height / 2)
        Key("Down");
      else if (target.y < at->y - at->height / 2)
        Key("Up");
      else
        Key(target.x > at->x ? "Right" : "Left");
    }
    FAIL() << "never reached " << target.path;
  }

  DriverClient game;
};

TEST_F(MatcherKeyboard, AWholeBoardIsPlayedWithKeysAlone) {
  game.Step(2);
  const std::string levels = "Canvas/Menus/MenuLevelSelection";
  ASSERT_TRUE(Shown(levels));
  EXPECT_TRUE(Focused(levels + "/Panel/ScrollView/Content/Stage1/btnLevel101"));
  Key("Return");
  ASSERT_FALSE(Shown(levels));
  EXPECT_EQ(game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"]["currentLevel"], 101);

  const std::vector<Card> cards = Cards();
  ASSERT_EQ(cards.size(), 20u);
  ASSERT_NE(FocusedCard(cards), nullptr) << "the board takes the focus when the list closes";
  std::map<std::string, std::vector<const Card*>> pairs;
  for (const Card& c : cards)
    pairs[game.Inspect(c.path, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
        .push_back(&c);
  ASSERT_EQ(pairs.size(), 10u);
  for (const auto& [name, pair] : pairs) {
    SCOPED_TRACE(name);
    for (const Card* card : pair) {
      MoveTo(cards, *card);
      Key("Space");
    }
    game.Step(20);  // evaluated, matched
    EXPECT_EQ(game.Inspect(pair[0]->path, "PhotoFrameContainer")["fields"]["matched"], true);
  }
  game.Step(15);
  ASSERT_TRUE(Shown(kScores));
  EXPECT_EQ(
      game.Inspect("Canvas/MatcherManager", "MatcherManager")["fields"]["currentBoardCompleted"],
      true);
  EXPECT_EQ(game.Find(std::string(kScores) + "/Panel/ThisTime/txtMovesTaken")["object"]["text"],
            "10")
      << "one move a pair: no card was pressed twice or missed";
  // The scores take the focus. Escape is the game's: its pause page opens over them, and its
  // button gives the focus back to theirs, which closes them.
  EXPECT_TRUE(Focused(std::string(kScores) + "/Panel/btnClose"));
  Key("Escape");
  EXPECT_TRUE(Shown(kScores));
  EXPECT_TRUE(Focused("Canvas/Menus/MenuPause/Panel/btnResume"));
  Key("Return");
  EXPECT_FALSE(Shown("Canvas/Menus/MenuPause"));
  EXPECT_TRUE(Focused(std::string(kScores) + "/Panel/btnClose"));
  Key("Return");
  EXPECT_FALSE(Shown(kScores));
  // Back on the board, and Escape with no menu up is the game's: the pause page.
  EXPECT_NE(FocusedCard(cards), nullptr);
  Key("Escape");
  EXPECT_TRUE(Shown("Canvas/Menus/MenuPause"));
  EXPECT_TRUE(Focused("Canvas/Menus/MenuPause/Panel/btnResume"));
}

}  // namespace
}  // namespace tw::e2e
