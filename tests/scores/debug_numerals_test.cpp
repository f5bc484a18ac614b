/*
 * Tests a panel that converts between Arabic numbers and Roman numerals, with an input field and
 * an output label for each direction. Typing into one field makes the component convert the text
 * and write the answer into the other field, whose own change converts it back, until both agree.
 * The tests cover the starting value, the settled result for good and bad input, a panel with a
 * field missing, and a panel destroyed before its fields.
 */
#include "scores/debug_numerals.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace tw {
namespace {

class DebugNumeralsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.Build([&] {
      SceneObject& panel = rt.CreateObject("Panel");
      romansInput = &panel.AddChild("romansInput").AddComponent<InputField>();
      arabicsOutput = &panel.AddChild("arabicsOutput").AddComponent<Text>();
      arabicsInput = &panel.AddChild("arabicsInput").AddComponent<InputField>();
      romansOutput = &panel.AddChild("romansOutput").AddComponent<Text>();
      numerals = &panel.AddComponent<debugNumerals>();
      numerals->romansInput = romansInput;
      numerals->arabicsOutput = arabicsOutput;
      numerals->arabicsInput = arabicsInput;
      numerals->romansOutput = romansOutput;
    });
    // The component fills its fields only once the scene runs, so the tests start after one frame
    // with the first conversion done.
    rt.RunFrame(1.0 / 60);
  }
  // number field, numeral field, number label, numeral label
  std::vector<std::string> Fields() const {
    // The order alternates number and numeral, so a settled panel reads like 7, VII, 7, VII.
    return {arabicsInput->text(), romansInput->text(), arabicsOutput->text(), romansOutput->text()};
  }

  Runtime rt;
  debugNumerals* numerals = nullptr;
  InputField* romansInput = nullptr;
  Text* arabicsOutput = nullptr;
  InputField* arabicsInput = nullptr;
  Text* romansOutput = nullptr;
};

using Shown = std::vector<std::string>;

TEST_F(DebugNumeralsTest, StartsFromItsNumeral) {
  // "MC" goes in first and its answer 1100 replaces the number before that is written.
  EXPECT_EQ(Fields(), (Shown{"1100", "MC", "1100", "MC"}));
  EXPECT_EQ(numerals->arabics, 1100);
  EXPECT_EQ(numerals->romans, "MC");
}

// One typed text settles all four places. "007" becomes VII, and VII read back rewrites the number
// field as 7; "iv" becomes 4, which comes back as the capital IV. The cases share one panel, so
// each also starts from what the previous one left.
TEST_F(DebugNumeralsTest, EachFieldRewritesTheOtherUntilNothingChanges) {
  struct Case {
    bool numberField;
    std::string typed;
    Shown shown;
    int arabics;
  };
  const Case cases[] = {
      {true, "007", {"7", "VII", "7", "VII"}, 7},
      {false, "iv", {"4", "IV", "4", "IV"}, 4},
      {false, "mcmxciv", {"1994", "MCMXCIV", "1994", "MCMXCIV"}, 1994},
      // (4)M reads back as −1, which has no numeral, and "" reads as 0.
      {true, "4000", {"0", "", "0", ""}, 0},
      {true, "12345", {"0", "", "0", ""}, 0},
      {false, "MMMM", {"0", "", "0", ""}, 0},
      {false, "XA", {"0", "", "0", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    (c.numberField ? arabicsInput : romansInput)->SetText(c.typed);
    EXPECT_EQ(Fields(), c.shown);
    EXPECT_EQ(numerals->arabics, c.arabics);
  }
}

TEST_F(DebugNumeralsTest, ANumberTextThatDoesNotParseKeepsTheLastNumber) {
  arabicsInput->SetText("7");
  // These are a word, nothing, one more than the largest 32-bit int, two numbers and a double
  // sign. Each leaves 7 and VII standing instead of resetting the panel to 0.
  for (const char* text : {"seven", "", "2147483648", "1 2", "+-3"}) {
    SCOPED_TRACE(text);
    arabicsInput->SetText(text);
    EXPECT_EQ(numerals->arabics, 7);
    EXPECT_EQ(romansOutput->text(), "VII");
    EXPECT_EQ(romansInput->text(), "VII");
  }
  // Surrounding spaces and a single plus sign are accepted, and the field is rewritten in the
  // plain form 12.
  arabicsInput->SetText(" +12 ");
  EXPECT_EQ(Fields(), (Shown{"12", "XII", "12", "XII"}));
}

TEST(DebugNumerals, WithOneFieldMissingItOnlyFillsTheOther) {
  Runtime rt;
  InputField* romansInput = nullptr;
  debugNumerals* numerals = nullptr;
  rt.Build([&] {
    SceneObject& panel = rt.CreateObject("Panel");
    romansInput = &panel.AddChild("romansInput").AddComponent<InputField>();
    numerals = &panel.AddComponent<debugNumerals>();
    numerals->romansInput = romansInput;
  });
  rt.RunFrame(1.0 / 60);
  // The starting numeral is still written into the one field that exists.
  EXPECT_EQ(romansInput->text(), "MC");
  romansInput->SetText("IV");
  EXPECT_EQ(numerals->romans, "MC") << "no listener without both fields";
}

TEST(DebugNumerals, AFieldThatOutlivesThePanelTypesIntoNothing) {
  Runtime rt;
  InputField* romansInput = nullptr;
  InputField* arabicsInput = nullptr;
  SceneObject* panel = nullptr;
  rt.Build([&] {
    panel = &rt.CreateObject("Panel");
    // The fields hang under an object of their own, so destroying the panel leaves them alive.
    SceneObject& fields = rt.CreateObject("Fields");
    romansInput = &fields.AddChild("romansInput").AddComponent<InputField>();
    arabicsInput = &fields.AddChild("arabicsInput").AddComponent<InputField>();
    auto& numerals = panel->AddComponent<debugNumerals>();
    numerals.romansInput = romansInput;
    numerals.arabicsInput = arabicsInput;
  });
  rt.RunFrame(1.0 / 60);
  rt.Destroy(*panel);
  // A frame is run after Destroy so that the removal has taken effect before the field is typed
  // into.
  rt.RunFrame(1.0 / 60);
  romansInput->SetText("IV");
  // 1100 is still the answer to the starting MC; a listener that had stayed connected would have
  // written 4.
  EXPECT_EQ(arabicsInput->text(), "1100");
}

}  // namespace
}  // namespace tw
