// The Diagnostics scene through the driver: the score-board test driver's log and the numeral
// panel typed into as a user would.

#include <gtest/gtest.h>

#include <filesystem>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

// The folder is declared before the game because members are initialised in that order and the
// game's arguments use its path.
class DiagnosticsDriver : public ::testing::Test {
 protected:
  DiagnosticsDriver()
      : folder(TempDir("diagnostics")),
        game({"--scene", "Diagnostics", "--prefs", folder + "/prefs.sqlite3"}) {}
  ~DiagnosticsDriver() override {
    // The game has to end before its folder goes, or it could still be using the store. The
    // client's own destructor then finds no process left to finish.
    game.Finish();
    std::filesystem::remove_all(folder);
  }

  // A missing text reads as "?", which none of the expected values equals, so it shows up as a
  // mismatch.
  std::string FieldText(const std::string& name) {
    json answer = game.Inspect("//" + name, "InputField");
    EXPECT_TRUE(answer["ok"]) << answer;
    return answer["fields"].value("text", "?");
  }
  std::string LabelText(const std::string& name) {
    json answer = game.Find("//" + name);
    EXPECT_TRUE(answer["ok"]) << answer;
    return answer["object"].value("text", "?");
  }

  std::string folder;
  DriverClient game;
};

// The scene writes its log while starting up, so two frames are enough and nothing is tapped or
// typed. The line count is asserted first because the checks below index into the array.
TEST_F(DiagnosticsDriver, TheScoreBoardDriverLinesAreReadThroughTheLog) {
  ASSERT_TRUE(game.Step(2)["ok"]);
  json log = game.Send({{"op", "log"}});
  ASSERT_TRUE(log["ok"]) << log;
  const json& lines = log["lines"];
  ASSERT_EQ(lines.size(), 17u) << lines;
  EXPECT_EQ(lines[0], "Tarnwell_ByTime_LVL0101_RNK01: [10.1, 10, 2019/08/10-11:22:33]");
  EXPECT_EQ(lines[9], "### Cleared ###");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "### Loaded ###");
  EXPECT_EQ(lines[14], "Tarnwell_ByTime_LVL0101_RNK03: [9.9, 9, 2019/08/10-22:33:44]");
  EXPECT_EQ(lines[15], "### Erased ###");
  EXPECT_EQ(lines[16], "");
  // Taken: a second read has nothing new.
  EXPECT_TRUE(game.Send({{"op", "log"}})["lines"].empty());

  // The store began in a fresh folder, so an empty key list shows that the scene left none of its
  // scores behind.
  json keys = game.Send({{"op", "prefs"}, {"keys", true}});
  ASSERT_TRUE(keys["ok"]) << keys;
  EXPECT_TRUE(keys["keys"].empty()) << keys;
}

TEST_F(DiagnosticsDriver, TypingIntoEitherFieldRewritesTheOther) {
  ASSERT_TRUE(game.Step(2)["ok"]);
  struct Case {
    const char* field;
    const char* typed;
    const char* number;
    const char* numeral;
  };
  // The cases share one running scene and each starts from the texts the last one left. Typing
  // "iv" over VII must give IV, so typing replaces the text, and 4000 must turn 4 and IV into 0
  // and an empty numeral.
  const Case cases[] = {
      {"arabicsInput", "007", "7", "VII"},
      {"romansInput", "iv", "4", "IV"},
      {"arabicsInput", "4000", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    json typed =
        game.Send({{"op", "type"}, {"path", std::string("//") + c.field}, {"text", c.typed}});
    ASSERT_TRUE(typed["ok"]) << typed;
    EXPECT_EQ(typed["hit"], std::string("Canvas/NumeralsPanel/") + c.field);
    ASSERT_TRUE(game.Step()["ok"]);
    EXPECT_EQ(FieldText("arabicsInput"), c.number);
    EXPECT_EQ(LabelText("arabicsOutput"), c.number);
    EXPECT_EQ(FieldText("romansInput"), c.numeral);
    EXPECT_EQ(LabelText("romansOutput"), c.numeral);
  }
}

}  // namespace
}  // namespace tw::e2e
