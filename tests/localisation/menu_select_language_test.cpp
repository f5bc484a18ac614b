/*
 * Checks that a press on a language button becomes a selected index, a hidden menu and two events.
 * The fixture builds the menu and runs one frame so that its start hook connects the buttons, then
 * adds listeners that log an event together with the menu's state at that moment. Tests press a
 * button by invoking its click event, so the whole chain runs inside that call and can be checked
 * without another frame.
 */
#include "localisation/menu_select_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/button.h"

namespace tw {
namespace {

// A language menu with its three buttons, started, and a log of what its listeners saw.
struct MenuFixture {
  Runtime rt;
  Ref<MenuSelectLanguage> menu;
  std::vector<std::string> heard;

  explicit MenuFixture(bool buttonsInsideMenu = true) {
    rt.Build([&] {
      SceneObject& object = rt.CreateObject("MenuSelectLanguage");
      menu = &object.AddComponent<MenuSelectLanguage>();
      // Buttons under a separate object survive when the menu's object is destroyed.
      SceneObject& holder = buttonsInsideMenu ? object : rt.CreateObject("Buttons");
      menu->btnChinese = &holder.AddChild("btnChinese").AddComponent<Button>();
      menu->btnEnglish = &holder.AddChild("btnEnglish").AddComponent<Button>();
      menu->btnJapanese = &holder.AddChild("btnJapanese").AddComponent<Button>();
    });
    rt.RunFrame(1.0 / 60);  // the start hook wires the buttons
    Listen(menu->Chinese_Clicked, "Chinese_Clicked");
    Listen(menu->English_Clicked, "English_Clicked");
    Listen(menu->Japanese_Clicked, "Japanese_Clicked");
    Listen(menu->LanguageSelected, "LanguageSelected");
  }
  // Each listener notes its event with the menu's state as it finds it.
  void Listen(Event& event, std::string name) {
    // The name is copied into the listener because it runs after this call has returned, while the
    // fixture is reached by pointer and must stay where it is.
    event.AddListener([this, name] {
      heard.push_back(name + " " + std::to_string(menu->GetLanguageSelected()) +
                      (menu->IsShown() ? " shown" : " hidden"));
    });
  }
};

TEST(MenuSelectLanguage, EachButtonSetsItsIndexHidesTheMenuThenTellsItsOwnEventAndTheChoice) {
  struct Case {
    const char* button;
    std::vector<std::string> heard;
  };
  // Indexes do not follow the order of the buttons: English is 0, Chinese 1 and Japanese 2.
  const Case cases[] = {
      {"btnChinese", {"Chinese_Clicked 1 hidden", "LanguageSelected 1 hidden"}},
      {"btnEnglish", {"English_Clicked 0 hidden", "LanguageSelected 0 hidden"}},
      {"btnJapanese", {"Japanese_Clicked 2 hidden", "LanguageSelected 2 hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh fixture per case, since a press leaves the menu hidden and its choice set.
    MenuFixture f;
    EXPECT_EQ(f.menu->GetLanguageSelected(), -1);
    ASSERT_TRUE(f.menu->IsShown());
    f.rt.Find(std::string("MenuSelectLanguage/") + c.button)
        ->GetComponent<Button>()
        ->onClick.Invoke();
    EXPECT_EQ(f.heard, c.heard);
    EXPECT_FALSE(f.menu->IsShown());
  }
}

TEST(MenuSelectLanguage, StartHookReplacesRunTimeListenersOfItsButtonsAndKeepsSceneSetOnes) {
  Runtime rt;
  MenuSelectLanguage* menu = nullptr;
  int stray = 0;
  int chosen = 0;
  rt.Build([&] {
    SceneObject& object = rt.CreateObject("MenuSelectLanguage");
    menu = &object.AddComponent<MenuSelectLanguage>();
    Button& english = object.AddChild("btnEnglish").AddComponent<Button>();
    english.onClick.AddListener([&] { ++stray; });
    english.onClick.AddPersistentListener(
        Bind(menu, "ShowMenu", &MenuSelectLanguage::ShowMenu, true));
    menu->btnEnglish = &english;
    // btnChinese and btnJapanese are missing: their steps are skipped.
  });
  rt.RunFrame(1.0 / 60);
  menu->LanguageSelected.AddListener([&] { ++chosen; });
  menu->btnEnglish->onClick.Invoke();
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(menu->GetLanguageSelected(), 0);
  // The one run-time listener is the menu's own handler; the stray one added during the build is
  // gone.
  EXPECT_EQ(menu->btnEnglish->onClick.RuntimeListenerCount(), 1);
  EXPECT_EQ(menu->btnEnglish->onClick.PersistentListeners().size(), 1u);
}

TEST(MenuSelectLanguage, ShowMenuFollowsTheRequestAndLeavesTimeAlone) {
  MenuFixture f;
  // Half speed differs from both normal time and a pause, so a reset or a stop would be noticed.
  f.rt.Time().SetTimeScale(0.5f);
  f.menu->ShowMenu(true);  // already shown
  EXPECT_TRUE(f.menu->IsShown());
  f.menu->ShowMenu(false);
  EXPECT_FALSE(f.menu->IsShown());
  f.menu->ShowMenu(false);
  EXPECT_FALSE(f.menu->IsShown());
  f.menu->ShowMenu(true);
  EXPECT_TRUE(f.menu->IsShown());
  EXPECT_EQ(f.rt.Time().TimeScale(), 0.5f);
}

TEST(MenuSelectLanguage, AButtonThatOutlivesItsMenuDoesNothing) {
  MenuFixture f(/*buttonsInsideMenu=*/false);
  Ref<Button> english = f.menu->btnEnglish;
  f.rt.Destroy(f.menu->Object());
  f.rt.RunFrame(1.0 / 60);
  ASSERT_FALSE(f.menu);
  ASSERT_TRUE(english);
  // The menu wired this button at its start, and the press must now pass without touching the
  // destroyed menu.
  english->onClick.Invoke();
  EXPECT_TRUE(f.heard.empty());
}

}  // namespace
}  // namespace tw
