// The play scene's two layouts with real fonts: at every screen shape, tall and wide, in each of
// the three languages, every label of every view lies on the screen and has the room its text
// needs; and the board templates' grids, which turn with the orientation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "board/board_manager.h"
#include "board/card_grid_fit.h"
#include "game/matcher_manager.h"
#include "layout/auto_rotate_dynamic_grid_layout_group.h"
#include "layout/dynamic_grid_layout_controller.h"
#include "localized_matcher.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

struct Screen2 {
  int width, height;
};

using Param = std::tuple<const char*, Screen2>;

class MatcherLayouts : public scenes_test::LocalizedMatcher,
                       public testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    const auto& [language, screen] = GetParam();
    Open(language, screen.width, screen.height);
  }
};

TEST_P(MatcherLayouts, EveryViewFitsTheScreen) {
  ForEachView([&](const char*) { ExpectEveryLabelFits(/*levelListScrolls=*/true); });
}

// The card emblem sits over the shining logo's right edge, as one picture, and both keep clear of
// the title, in either layout.
TEST_P(MatcherLayouts, TheHeaderPicturesStandTogetherBesideTheTitle) {
  SceneObject* logo = rt.Find("Canvas/Header/Logo");
  SceneObject* emblem = rt.Find("Canvas/Header/Emblem");
  SceneObject* title = rt.Find("Canvas/Header/txtTitle");
  ASSERT_TRUE(logo && emblem && title);
  const PixelRect l = ScreenRect(*logo), e = ScreenRect(*emblem), t = ScreenRect(*title);
  EXPECT_GT(e.x, l.x + l.width / 2) << "the emblem covers the logo";
  EXPECT_LT(e.x, l.x + l.width) << "the emblem stands apart from the logo";
  EXPECT_LE(e.x + e.width, t.x + 0.5f) << "the emblem runs into the title";
}

// The commands read as one set: no caption is drawn much larger than its neighbours because it
// happens to be short.
TEST_P(MatcherLayouts, TheCommandCaptionsShareOneSize) {
  float smallest = 1e9f, largest = 0;
  for (const char* name : {"btnNewGame", "btnAnotherRound", "btnShuffle", "btnCloseAll",
                           "btnScoreBoard", "btnPause", "btnSound", "btnMusic", "btnQuit"}) {
    SceneObject* label = rt.Find(std::string("Canvas/Commands/") + name + "/Label");
    ASSERT_NE(label, nullptr) << name;
    const float size = label->GetComponent<Text>()->DrawnFontSize();
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
  }
  EXPECT_LE(largest - smallest, 2.5f);
}

// The header's cells and labels lie side by side, none over another, in either layout, and the
// version stands beside the title.
TEST_P(MatcherLayouts, TheHeaderCellsAndLabelsDoNotOverlap) {
  const char* paths[] = {"Canvas/Header/txtTitle",           "Canvas/Header/txtVersion",
                         "Canvas/Header/LevelCell",          "Canvas/Header/Displays/TimeLapsed",
                         "Canvas/Header/Displays/NumMoves",  "Canvas/Header/Displays/ShuffleTimer",
                         "Canvas/Header/Displays/TrialTimer"};
  std::vector<PixelRect> rects;
  for (const char* path : paths) {
    SceneObject* o = rt.Find(path);
    ASSERT_NE(o, nullptr) << path;
    rects.push_back(ScreenRect(*o));
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      EXPECT_TRUE(scenes_test::Apart(rects[i], rects[j])) << paths[i] << " and " << paths[j];
    }
  // The version reads as the title's footnote: on its row, at its right.
  const PixelRect &title = rects[0], &version = rects[1];
  EXPECT_GE(version.y, title.y - 0.5f);
  EXPECT_LE(version.y + version.height, title.y + title.height + 0.5f);
  EXPECT_GE(version.x, title.x + title.width - 0.5f);
}

TEST(MatcherBoardTemplates, EachGridTurnsBetweenItsPortraitAndLandscapeCounts) {
  Runtime rt;
  HeadlessBackend backend(rt, {});
  RegisterScenes(rt);
  rt.OpenScene(kMatcherSceneName);
  backend.Step(1);
  MatcherManager* manager = rt.FindFirst<MatcherManager>();
  ASSERT_NE(manager, nullptr);
  struct Case {
    BoardManager* board;
    int portraitColumns, portraitRows, landscapeColumns, landscapeRows;
  } cases[] = {
      {manager->board_5x4_2pc_Template.get(), 4, 5, 5, 4},
      {manager->board_6x5_2pc_Template.get(), 5, 6, 6, 5},
      {manager->board_6x5_3pc_Template.get(), 5, 6, 6, 5},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.board, nullptr);
    SCOPED_TRACE(c.board->Object().Name());
    SceneObject* cards = c.board->Object().FindChild("Cards");
    ASSERT_NE(cards, nullptr);
    auto* fit = cards->GetComponent<DynamicGridLayoutController>();
    auto* turn = cards->GetComponent<AutoRotateDynamicGridLayoutGroup>();
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(fit->nCol, c.portraitColumns);
    EXPECT_EQ(fit->nRow, c.portraitRows);
    EXPECT_TRUE(turn->setColRow);
    EXPECT_EQ(turn->portraitDynamicGridLayoutGroupSettings.nCol, c.portraitColumns);
    EXPECT_EQ(turn->portraitDynamicGridLayoutGroupSettings.nRow, c.portraitRows);
    EXPECT_EQ(turn->landscapeDynamicGridLayoutGroupSettings.nCol, c.landscapeColumns);
    EXPECT_EQ(turn->landscapeDynamicGridLayoutGroupSettings.nRow, c.landscapeRows);
    EXPECT_EQ(cards->GetComponent<GridLayoutGroup>()->constraint(), GridConstraint::Flexible);
    EXPECT_EQ(cards->GetComponent<CardGridFit>(), nullptr);
    // Every card is stretched over its cell; its picture keeps the card art's shape.
    for (auto& card : c.board->matchElementContainers)
      EXPECT_FLOAT_EQ(card->Object().GetComponent<Image>()->preserveAspect(), 0.8f);
  }
}

std::string Name(const testing::TestParamInfo<Param>& info) {
  const auto& [language, screen] = info.param;
  return std::string(language) + "_" + std::to_string(screen.width) + "x" +
         std::to_string(screen.height);
}

// Phones from 16:9 to 21:9 standing and lying, tablets and a small desktop window.
INSTANTIATE_TEST_SUITE_P(
    ScreenShapesThreeLanguages, MatcherLayouts,
    testing::Combine(testing::Values("en", "zh", "jp"),
                     testing::Values(Screen2{720, 1280}, Screen2{1280, 720}, Screen2{1080, 1920},
                                     Screen2{1920, 1080}, Screen2{768, 1024}, Screen2{1024, 768},
                                     Screen2{1080, 2400}, Screen2{2400, 1080}, Screen2{1080, 2520},
                                     Screen2{2520, 1080}, Screen2{720, 1600}, Screen2{1600, 720},
                                     Screen2{1440, 3200}, Screen2{3200, 1440}, Screen2{800, 600})),
    Name);

}  // namespace
}  // namespace tw
