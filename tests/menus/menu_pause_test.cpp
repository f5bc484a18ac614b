/*
 * Checks what the pause page does beyond stopping time: it resets its toggle at each opening,
 * shows enlarged pictures by index and keeps a clock text going while the scale is 0. The fixture
 * builds the page with its widgets and a listener object, then leaves it hidden. Tests of the
 * pictures and the clock open the page and run one frame first, so that the start hook has done
 * its work.
 */
#include "menus/menu_pause.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// Receives the toggle's changes and keeps each value in order, so a test sees how many notices
// came as well as what they said.
class FlagHolder : public Component {
  TW_COMPONENT(FlagHolder, Component)
 public:
  void SetClearSavedLangPrefOnExit(bool value) { heard.push_back(value); }
  std::vector<bool> heard;
};

struct PauseTest : ::testing::Test {
  Runtime rt;
  MenuPause* menu = nullptr;
  Toggle* toggle = nullptr;
  FlagHolder* controller = nullptr;
  SceneObject* large1 = nullptr;
  SceneObject* large2 = nullptr;

  void SetUp() override {
    rt.Build([&] {
      controller = &rt.CreateObject("Controller").AddComponent<FlagHolder>();
      SceneObject& o = rt.CreateObject("MenuPause");
      menu = &o.AddComponent<MenuPause>();
      menu->txtDateTime = &o.AddChild("DateTime").AddComponent<Text>();
      large1 = &o.AddChild("QRCode01Large");
      menu->btnQRCode01Large = &large1->AddComponent<Button>();
      large2 = &o.AddChild("QRCode02Large");
      menu->btnQRCode02Large = &large2->AddComponent<Button>();
      toggle = &o.AddChild("ClearLanguage").AddComponent<Toggle>();
      // The dynamic binding passes the toggle's new value to the handler, which is how heard comes
      // to hold both false and true.
      toggle->onValueChanged.AddPersistentListener(ValueEvent<bool>::BindDynamic(
          controller, "SetClearSavedLangPrefOnExit", &FlagHolder::SetClearSavedLangPrefOnExit));
      menu->tglClearSavedLangPrefOnExit = toggle;
      o.SetActive(false);
    });
  }
  void ShowAndStart() {
    menu->ShowMenu(true);
    rt.RunFrame(0.1);
  }
};

TEST_F(PauseTest, OpeningSwitchesTheToggleOffAndTellsItsListeners) {
  // Turned on without notice, the toggle gives the opening a real change to make while heard stays
  // empty, so the single false below comes from the opening.
  toggle->SetIsOnWithoutNotify(true);
  rt.Time().SetTimeScale(0.75f);
  menu->ShowMenu(true);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(controller->heard, std::vector<bool>{false});
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);

  toggle->SetIsOn(true);  // the player asks to forget the language
  menu->ShowMenu(true);
  EXPECT_TRUE(toggle->isOn()) << "showing a shown page changes nothing";
  menu->ShowMenu(false);
  EXPECT_EQ(rt.Time().TimeScale(), 0.75f);
  EXPECT_TRUE(toggle->isOn()) << "closing keeps the choice for the way out";

  // The full record is false from the first opening, true from the player and false from this one;
  // the repeated show and the close add nothing.
  menu->ShowMenu(true);
  EXPECT_FALSE(toggle->isOn()) << "every visit starts off";
  EXPECT_EQ(controller->heard, (std::vector<bool>{false, true, false}));
}

TEST_F(PauseTest, TheStartHookHidesBothEnlargedPictures) {
  ShowAndStart();
  EXPECT_FALSE(large1->ActiveSelf());
  EXPECT_FALSE(large2->ActiveSelf());
}

struct QrCase {
  int idx;
  bool shows1;
  bool shows2;
};

class QrIndexTest : public PauseTest, public ::testing::WithParamInterface<QrCase> {};

TEST_P(QrIndexTest, OnlyOneAndTwoNameAPicture) {
  // The start hook hides both pictures first, so one found active afterwards was shown by the call
  // under test.
  ShowAndStart();
  menu->ShowQRCodeLarge(GetParam().idx, true);
  EXPECT_EQ(large1->ActiveSelf(), GetParam().shows1);
  EXPECT_EQ(large2->ActiveSelf(), GetParam().shows2);
  // For 1 and 2 this undoes the show; for 0, 3 and -1 it must be as harmless as the show was.
  menu->ShowQRCodeLarge(GetParam().idx, false);
  EXPECT_FALSE(large1->ActiveSelf());
  EXPECT_FALSE(large2->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Indices, QrIndexTest,
                         ::testing::Values(QrCase{1, true, false}, QrCase{2, false, true},
                                           QrCase{0, false, false}, QrCase{3, false, false},
                                           QrCase{-1, false, false}));

TEST_F(PauseTest, TheNamedShortcutsReachTheirPictures) {
  ShowAndStart();
  menu->ShowQRCode02Large(true);
  EXPECT_TRUE(large2->ActiveSelf());
  menu->ShowQRCode01Large(true);
  EXPECT_TRUE(large1->ActiveSelf());
  menu->ShowQRCode02Large(false);
  EXPECT_FALSE(large2->ActiveSelf());
}

TEST_F(PauseTest, TheClockRunsWhileScaledTimeIsFrozen) {
  ShowAndStart();
  ASSERT_EQ(rt.Time().TimeScale(), 0.0f);
  // Emptying the text makes sure that the match comes from the next frame, run at scale 0, and not
  // from text left by the first.
  menu->txtDateTime->SetText("");
  rt.RunFrame(0.1);
  EXPECT_TRUE(std::regex_match(menu->txtDateTime->text(),
                               std::regex(R"(\d{4}/\d{2}/\d{2} - \d{2}:\d{2}:\d{2})")))
      << menu->txtDateTime->text();
}

TEST(PauseWithoutWidgets, PausesAndTakesEveryIndexQuietly) {
  Runtime rt;
  MenuPause* menu = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Bare");
    menu = &o.AddComponent<MenuPause>();
    o.SetActive(false);
  });
  // Every widget pointer is unset here, so opening, the start hook, the clock and the picture
  // calls all have to cope with null, while time still goes to 0 and back to 1.
  menu->ShowMenu(true);
  rt.RunFrame(0.1);
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
  menu->ShowQRCodeLarge(1, true);
  menu->ShowQRCodeLarge(2, true);
  menu->ShowMenu(false);
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace tw
