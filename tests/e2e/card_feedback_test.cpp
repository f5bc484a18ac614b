// Card feedback in BoardDemo through the driver: `find` reports the picture narrowing and
// widening in a turn while the card's rectangle, sprite and state stay as the board set them.

#include <gtest/gtest.h>

#include <string>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

TEST(CardFeedbackE2e, ATapTurnsTheCardsPictureWhileItsRectAndSpriteStay) {
  DriverClient game(
      {"--scene", "BoardDemo", "--seed", "5", "--prefs", TempDir("card-feedback") + "/prefs.db"});
  ASSERT_TRUE(game.Step(2)["ok"].get<bool>());
  const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  ASSERT_TRUE(all["ok"].get<bool>()) << all.dump();
  const std::string card = all["paths"][0];
  const json rest = game.Find(card)["object"];
  EXPECT_EQ(rest["drawScale"], json::array({1, 1}));
  EXPECT_EQ(rest["sprite"], "cards/back");
  const std::string face =
      "cards/" + game.Inspect(card, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>();

  ASSERT_EQ(game.Tap(card)["hit"], card);
  float narrowest = 1;
  int frames = 0;
  for (; frames < 30; ++frames) {
    const json object = game.Find(card)["object"];
    SCOPED_TRACE(object.dump());
    EXPECT_EQ(object["rect"], rest["rect"]);
    EXPECT_EQ(object["sprite"], face);  // shown at once; only the drawing turns
    EXPECT_EQ(object["drawScale"][1], 1);
    const float x = object["drawScale"][0];
    narrowest = std::min(narrowest, x);
    if (x == 1 && narrowest < 1) break;
    game.Step();
  }
  EXPECT_LT(narrowest, 0.2f);
  // About 0.18 s at 60 frames a second.
  EXPECT_GE(frames, 8);
  EXPECT_LE(frames, 14);
  EXPECT_TRUE(game.Inspect(card, "PhotoFrameContainer")["fields"]["opened"].get<bool>());
}

TEST(CardFeedbackE2e, ObjectsWithoutAPictureReportARestingScale) {
  DriverClient game({"--scene", "BoardDemo", "--prefs", TempDir("card-feedback") + "/prefs.db"});
  const json board = game.Find("Canvas/Board");
  ASSERT_TRUE(board["ok"].get<bool>()) << board.dump();
  EXPECT_EQ(board["object"]["drawScale"], json::array({1, 1}));
}

}  // namespace
}  // namespace tw::e2e
