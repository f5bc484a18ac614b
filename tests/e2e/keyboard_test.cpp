// Keys by name through the driver, on the Gallery scene: the focus moves over its widgets in
// reading order, skips the covered and the hidden button, and Return and Space press as a tap.

#include <gtest/gtest.h>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

class KeyboardDriver : public ::testing::Test {
 protected:
  KeyboardDriver() : game({"--scene", "Gallery", "--seed", "7"}) {}
  // Presses a key and runs the frames it is down and let go in.
  void Key(const char* name) {
    json answer = game.Send({{"op", "key"}, {"name", name}});
    ASSERT_TRUE(answer["ok"]) << answer;
    game.Step(2);
  }
  bool Focused(const std::string& path) { return game.Find(path)["object"]["focused"] == true; }
  DriverClient game;
};

constexpr const char* kPanel = "Canvas/WidgetsPanel/";

TEST_F(KeyboardDriver, FindReportsTheFocusThatArrowsMoveAndReturnPresses) {
  game.Step();
  EXPECT_EQ(game.Find(std::string(kPanel) + "Button")["object"]["focused"], false);
  Key("Down");
  EXPECT_TRUE(Focused(std::string(kPanel) + "Button"));
  Key("Return");
  EXPECT_EQ(game.Find(std::string(kPanel) + "Clicks")["object"]["text"], "Clicked 1 time");
  Key("Down");
  EXPECT_TRUE(Focused(std::string(kPanel) + "Toggle"));
  EXPECT_FALSE(Focused(std::string(kPanel) + "Button"));
  Key("Space");
  EXPECT_EQ(game.Inspect(std::string(kPanel) + "Toggle", "Toggle")["fields"]["isOn"], false);
  // The covered button beside the toggle and the hidden one over it are never focused.
  Key("Right");
  EXPECT_FALSE(Focused(std::string(kPanel) + "CoveredButton"));
  EXPECT_FALSE(Focused(std::string(kPanel) + "HiddenButton"));
  EXPECT_TRUE(Focused(std::string(kPanel) + "InputField"));
  // Typed text goes to the field once Return starts the editing.
  Key("Return");
  game.Send({{"op", "type"}, {"path", std::string(kPanel) + "InputField"}, {"text", "hi"}});
  EXPECT_EQ(game.Inspect(std::string(kPanel) + "InputField", "InputField")["fields"]["text"], "hi");
}

TEST_F(KeyboardDriver, EveryKeyNameIsTakenAndAnUnknownOneIsRefusedWithTheList) {
  for (const char* name :
       {"Left", "Right", "Up", "Down", "Return", "Space", "Tab", "Escape", "Cancel"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(game.Send({{"op", "key"}, {"name", name}})["ok"]);
    game.Step(2);
  }
  json refused = game.Send({{"op", "key"}, {"name", "Enter"}});
  EXPECT_FALSE(refused["ok"]);
  EXPECT_NE(refused["error"].get<std::string>().find("Return"), std::string::npos) << refused;
}

}  // namespace
}  // namespace tw::e2e
