/*
 * Opens the diagnostics scene and checks its two panels: the score board run with its log, and the
 * converter between numbers and numerals. Open registers the scenes, loads this one, sets the
 * screen size and runs two frames, and must come before any lookup of an object. The tests then
 * find objects by name, type into fields as a user would, and read back texts or screen
 * rectangles. A second suite repeats the layout check for several screen shapes.
 */
#include "scenes/diagnostics_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"
#include "scores/debug_numerals.h"
#include "scores/score_board_manager.h"

namespace tw {
namespace {

class DiagnosticsSceneTest : public ::testing::Test {
 protected:
  void Open(int width = 720, int height = 1280) {
    // Lines are still recorded with the echo off; the first test reads them back from the log.
    rt.Log().SetEcho(false);
    RegisterScenes(rt);
    rt.OpenScene(kDiagnosticsSceneName);
    rt.GetService<Screen>()->SetSize(width, height);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60);
  }
  SceneObject& Object(const std::string& name) const {
    SceneObject* o = rt.Find("//" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  std::string TextOf(const std::string& name) const {
    SceneObject& o = Object(name);
    // The field is tried first, because its own text is what counts there. Plain labels fall
    // through to Text.
    if (auto* field = o.GetComponent<InputField>()) return field->text();
    return o.GetComponent<Text>()->text();
  }
  // As a user does it: click the field, select all its text, type one character at a time.
  void Type(const std::string& field, const std::string& text) {
    Input& input = *rt.GetService<Input>();
    input.InjectTap(ScreenCenter(Object(field)));
    Frames(1);
    // Without the selection the typed characters would join the text already in the field, such as
    // the 1100 it starts with.
    input.InjectKeyDown(Key::SelectAll);
    input.InjectKeyUp(Key::SelectAll);
    Frames(1);
    // This goes byte by byte, so the text has to be ASCII; a longer UTF-8 character would be
    // injected in pieces.
    for (char c : text) {
      input.InjectText(std::string(1, c));
      // A frame per character lets the panel convert the half-typed text too, so "iv" passes
      // through "i" on its way.
      Frames(1);
    }
  }

  Runtime rt;
};

TEST_F(DiagnosticsSceneTest, TheScoreBoardDriverRunsOnTwoBoardsAndItsLinesReachTheLog) {
  Open();
  auto* manager = Object("ScoreBoardManager").GetComponent<ScoreBoardManager>();
  ASSERT_NE(manager, nullptr);
  // Both boards are used through these pointers below, so a missing one has to end the test here.
  ASSERT_TRUE(manager->scoreBoardByTime && manager->scoreBoardByMoves);
  EXPECT_EQ(manager->scoreBoardByTime->GetOrderType(), ScoreTarnwell::OrderType::ByTime);
  EXPECT_EQ(manager->scoreBoardByMoves->GetOrderType(), ScoreTarnwell::OrderType::ByMoves);
  EXPECT_EQ(manager->scoreBoardByMoves->NameID(), "Tarnwell");

  const std::vector<std::string>& lines = rt.Log().Lines();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines.front(), "Tarnwell_ByTime_LVL0101_RNK01: [10.1, 10, 2019/08/10-11:22:33]");
  EXPECT_EQ(lines[12], "Tarnwell_ByTime_LVL0101_RNK01: [8.8, 8, 2019/08/10-12:23:34]");
  EXPECT_EQ(lines[15], "### Erased ###");
  // The run leaves the store as it found it.
  EXPECT_TRUE(rt.Prefs().Keys().empty());

  std::string shown;
  // Joins the lines with a break between them and none at the ends, to match what the log view
  // shows.
  for (const std::string& line : lines) shown += (shown.empty() ? "" : "\n") + line;
  EXPECT_EQ(TextOf("Lines"), shown);
}

TEST_F(DiagnosticsSceneTest, TheNumeralPanelConvertsWhatIsTypedIntoEitherField) {
  Open();
  // The panel starts with a matching pair: M is 1000 and C is 100.
  EXPECT_EQ(TextOf("arabicsInput"), "1100");
  EXPECT_EQ(TextOf("romansInput"), "MC");

  struct Case {
    const char* field;
    const char* typed;
    const char* number;   // the number field and its label
    const char* numeral;  // the numeral field and its label
  };
  // The cases run one after another in the same scene, so each starts from what the last one left,
  // and the final check after the loop depends on 3999 staying last. In the third case M, CM, XC
  // and IV give 1000 + 900 + 90 + 4 = 1994.
  const Case cases[] = {
      {"arabicsInput", "007", "7", "VII"},
      {"romansInput", "iv", "4", "IV"},
      {"romansInput", "mcmxciv", "1994", "MCMXCIV"},
      // (4)M reads back as −1, which has no numeral; the empty numeral reads as 0.
      {"arabicsInput", "4000", "0", ""},
      {"arabicsInput", "3999", "3999", "MMMCMXCIX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    Type(c.field, c.typed);
    // The field typed into is checked as well, since the panel rewrites it in its normal form:
    // "007" becomes "7" and "iv" becomes "IV".
    EXPECT_EQ(TextOf("arabicsInput"), c.number);
    EXPECT_EQ(TextOf("arabicsOutput"), c.number);
    EXPECT_EQ(TextOf("romansInput"), c.numeral);
    EXPECT_EQ(TextOf("romansOutput"), c.numeral);
  }
  EXPECT_EQ(Object("NumeralsPanel").GetComponent<debugNumerals>()->arabics, 3999);
}

struct Shape {
  int width, height;
  bool stacked;  // the panels one above the other
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Shape.
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

class DiagnosticsShapeTest : public DiagnosticsSceneTest,
                             public ::testing::WithParamInterface<Shape> {};

TEST_P(DiagnosticsShapeTest, BothPanelsAndAllTheirWidgetsFitTheScreen) {
  const Shape& s = GetParam();
  Open(s.width, s.height);
  PixelRect scores = ScreenRect(Object("ScoreBoardsPanel"));
  PixelRect numerals = ScreenRect(Object("NumeralsPanel"));
  if (s.stacked) {
    // Touching edges are allowed, overlap is not. The score boards must come first, above when
    // stacked and on the left otherwise.
    EXPECT_LE(scores.y + scores.height, numerals.y);
  } else {
    EXPECT_LE(scores.x + scores.width, numerals.x);
  }
  for (const char* name : {"ScoreBoardsPanel", "NumeralsPanel", "arabicsInput", "romansOutput",
                           "romansInput", "arabicsOutput", "LogView"}) {
    PixelRect r = ScreenRect(Object(name));
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    // Half a pixel is allowed for rounding when canvas units are scaled to the screen.
    EXPECT_LE(r.x + r.width, float(s.width) + 0.5f) << name;
    EXPECT_LE(r.y + r.height, float(s.height) + 0.5f) << name;
    // An empty rectangle would pass all the bounds above, so the width is checked too.
    EXPECT_GT(r.width, 0) << name;
  }
  // The fields lie inside their panel.
  PixelRect field = ScreenRect(Object("romansInput"));
  EXPECT_GE(field.x, numerals.x);
  EXPECT_LE(field.y + field.height, numerals.y + numerals.height);
}

// The square screen counts as stacked; the panels go side by side only on the two wide ones.
INSTANTIATE_TEST_SUITE_P(Screens, DiagnosticsShapeTest,
                         ::testing::Values(Shape{720, 1280, true}, Shape{1080, 2400, true},
                                           Shape{1280, 720, false}, Shape{2400, 1080, false},
                                           Shape{1024, 1024, true}));

}  // namespace
}  // namespace tw
