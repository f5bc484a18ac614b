/*
 * Runs the level list menu in a real runtime and checks that it keeps no memory of the time scale:
 * each show stops time and scrolls the list to the top, and each hide sets the scale to 1,
 * whatever the menu's state was before. The fixture wires a scroll list into the menu and leaves
 * the menu inactive, so its tests begin hidden; the last test runs with no list at all.
 */
#include "menus/menu_level_selection.h"

#include <gtest/gtest.h>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

struct LevelSelectionTest : ::testing::Test {
  Runtime rt;
  MenuLevelSelection* menu = nullptr;
  ScrollRect* scroll = nullptr;

  void SetUp() override {
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("MenuLevelSelection");
      menu = &o.AddComponent<MenuLevelSelection>();
      SceneObject& list = o.AddChild("List");
      scroll = &list.AddComponent<ScrollRect>();
      SceneObject& content = list.AddChild("Content");
      content.Rect().SetSizeDelta({100, 5000});  // far taller than the list
      scroll->content = &content.Rect();
      menu->scrollRect = scroll;
      o.SetActive(false);
    });
  }
};

TEST_F(LevelSelectionTest, EveryHideLetsTimeRunAtNormalSpeed) {
  rt.Time().SetTimeScale(0);
  menu->ShowMenu(false);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f) << "even a hidden list releases time";

  rt.Time().SetTimeScale(0.5f);
  menu->ShowMenu(true);
  // The scale is 0.5 both before the show and before the hide, so a hide that restored a saved
  // value, or left the current one, would give 0.5 and not 1.
  rt.Time().SetTimeScale(0.5f);
  menu->ShowMenu(false);
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f) << "nothing saved, nothing restored";
}

TEST_F(LevelSelectionTest, EveryShowStopsTimeAndScrollsToTheTop) {
  rt.Time().SetTimeScale(0.5f);
  menu->ShowMenu(true);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);

  scroll->SetVerticalNormalizedPosition(0.2f);
  // Proves that the list really left the top; otherwise the 1.0 expected after the second show
  // would prove nothing.
  ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.2f);
  rt.Time().SetTimeScale(1);
  menu->ShowMenu(true);
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f) << "a second show acts too";
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  scroll->SetVerticalNormalizedPosition(0.3f);
  menu->ShowMenu(false);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.3f)
      << "hiding leaves the list where it is";
}

TEST(LevelSelectionWithoutList, StillShowsAndStopsTime) {
  Runtime rt;
  MenuLevelSelection* menu = nullptr;
  rt.Build([&] { menu = &rt.CreateObject("Bare").AddComponent<MenuLevelSelection>(); });
  menu->ShowMenu(true);
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace tw
