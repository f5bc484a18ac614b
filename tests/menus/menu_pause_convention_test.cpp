// The menu pause, shared by every menu that saves and restores the time scale.
#include <gtest/gtest.h>

#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_pause.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// Each test body runs once per menu type in PausingMenus, with a fresh Runtime each time, so no
// saved scale leaks from one test to the next.
template <class Menu>
struct MenuPauseTest : ::testing::Test {
  Runtime rt;

  // The active argument sets the starting shown state. With true the menu counts as shown although
  // ShowMenu(true) never ran, so it has saved no scale. The reference points into the runtime's
  // object and dangles once that is destroyed.
  Menu& MakeMenu(const char* name, bool active) {
    Menu* menu = nullptr;
    rt.Build([&] {
      SceneObject& o = rt.CreateObject(name);
      menu = &o.template AddComponent<Menu>();
      o.SetActive(active);
    });
    return *menu;
  }
  float Scale() const { return rt.Time().TimeScale(); }
  void SetScale(float s) { rt.Time().SetTimeScale(s); }
};

using PausingMenus = ::testing::Types<MenuConfirmation, MenuAbout, MenuPause>;
TYPED_TEST_SUITE(MenuPauseTest, PausingMenus);

TYPED_TEST(MenuPauseTest, ASecondShowKeepsTheScaleSavedByTheFirst) {
  auto& menu = this->MakeMenu("Menu", false);
  this->SetScale(0.5f);
  menu.ShowMenu(true);
  EXPECT_TRUE(menu.IsShown());
  EXPECT_EQ(this->Scale(), 0.0f);
  // A scale set while the menu is up must not replace the saved one: the last hide gives back 0.5,
  // not 0.7 and not the 0 in force.
  this->SetScale(0.7f);
  menu.ShowMenu(true);
  EXPECT_EQ(this->Scale(), 0.0f) << "showing a shown menu touches nothing: time stays held";
  menu.ShowMenu(false);
  EXPECT_FALSE(menu.IsShown());
  EXPECT_EQ(this->Scale(), 0.5f);
}

TYPED_TEST(MenuPauseTest, RepeatedVisitsEachRestoreWhatTheyFound) {
  auto& menu = this->MakeMenu("Menu", false);
  // Three different scales in a row catch a menu that saves on its first show alone, which would
  // give back 1.0 in the second round.
  for (float scale : {1.0f, 0.25f, 2.0f}) {
    this->SetScale(scale);
    menu.ShowMenu(true);
    EXPECT_EQ(this->Scale(), 0.0f);
    menu.ShowMenu(false);
    EXPECT_EQ(this->Scale(), scale);
  }
  // 0.9 differs from the 2.0 saved last, so a stale restore would be seen.
  this->SetScale(0.9f);
  menu.ShowMenu(false);
  EXPECT_EQ(this->Scale(), 0.9f) << "hiding a hidden menu does not apply the old saved value";
}

TYPED_TEST(MenuPauseTest, HidingAMenuThatWasNeverShownLeavesTimeAlone) {
  auto& menu = this->MakeMenu("Menu", true);
  this->SetScale(0.4f);
  menu.ShowMenu(false);
  EXPECT_FALSE(menu.IsShown());
  EXPECT_EQ(this->Scale(), 0.4f);
}

// Whichever closes last lets time run: the one shown over the other does not put back the 0 it
// found, which would stop time with no menu left to start it.
TYPED_TEST(MenuPauseTest, TwoStackedMenusHoldTimeUntilBothAreHiddenInEitherOrder) {
  auto& below = this->MakeMenu("Below", false);
  auto& above = this->MakeMenu("Above", false);
  // Both rounds use the same two menus, so the second also needs the first to have left nothing
  // held.
  for (bool upperFirst : {true, false}) {
    SCOPED_TRACE(upperFirst ? "the upper one closed first" : "the lower one closed first");
    below.ShowMenu(true);
    above.ShowMenu(true);
    (upperFirst ? above : below).ShowMenu(false);
    EXPECT_EQ(this->Scale(), 0.0f);
    (upperFirst ? below : above).ShowMenu(false);
    EXPECT_EQ(this->Scale(), 1.0f);
  }
}

TYPED_TEST(MenuPauseTest, AMenuDestroyedWhileShownLetsGoOfTime) {
  auto& menu = this->MakeMenu("Menu", false);
  menu.ShowMenu(true);
  ASSERT_EQ(this->Scale(), 0.0f);
  this->rt.Destroy(menu.Object());
  // The release may come with the destruction or during this frame; the check waits for both. The
  // menu reference is not used from here on.
  this->rt.RunFrame(1.0 / 60);
  EXPECT_EQ(this->Scale(), 1.0f);
}

TYPED_TEST(MenuPauseTest, AMenuUnderAHiddenParentStillCountsAsShown) {
  auto& menu = this->MakeMenu("Menu", true);
  SceneObject& parent = this->rt.CreateObject("Parent");
  menu.Object().SetParent(&parent);
  // Switching off the parent leaves the menu's own flag set, and that flag is what IsShown
  // reports.
  parent.SetActive(false);
  EXPECT_TRUE(menu.IsShown());
  this->SetScale(0.6f);
  menu.ShowMenu(true);
  EXPECT_EQ(this->Scale(), 0.6f) << "its own flag is already set";
}

}  // namespace
}  // namespace tw
