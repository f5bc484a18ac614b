/*
 * Checks a yes/no menu that pauses the game while it is open. Showing it saves the time scale and
 * sets it to 0; an answer first closes the menu and restores the scale, if its flag says so, and
 * then tells the listeners of that answer. The fixture leaves the menu inactive, so a test must
 * show it and run a frame before the buttons do their work. Listeners set in the scene survive
 * that wiring, while run-time ones on the buttons are dropped.
 */
#include "menus/menu_confirmation.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// What a yes or no listener saw when it ran.
struct Seen {
  bool menuShown;
  float timeScale;
};

// Counts calls for persistent listeners, which are bound here to an object and a method rather
// than to a lambda.
class Recorder : public Component {
  TW_COMPONENT(Recorder, Component)
 public:
  void Heard() { ++calls; }
  int calls = 0;
};

struct ConfirmationTest : ::testing::Test {
  Runtime rt;
  MenuConfirmation* menu = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;

  void SetUp() override {
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("MenuConfirmation");
      menu = &o.AddComponent<MenuConfirmation>();
      menu->txtTitle = &o.AddChild("Title").AddComponent<Text>();
      menu->txtMessage = &o.AddChild("Message").AddComponent<Text>();
      SceneObject& y = o.AddChild("Yes");
      yes = &y.AddComponent<Button>();
      menu->btnYes = yes;
      menu->imgYes = &y.AddComponent<Image>();
      menu->txtYes = &y.AddChild("Caption").AddComponent<Text>();
      SceneObject& n = o.AddChild("No");
      no = &n.AddComponent<Button>();
      menu->btnNo = no;
      menu->imgNo = &n.AddComponent<Image>();
      menu->txtNo = &n.AddChild("Caption").AddComponent<Text>();
      // Starts hidden, so that the start hook does not run before a test has set its flags and
      // listeners and shown the menu.
      o.SetActive(false);
    });
  }
  // Shows the menu and runs the frame whose start hook wires its buttons.
  void ShowAndStart() {
    menu->ShowMenu(true);
    rt.RunFrame(0.1);
  }
};

struct AnswerCase {
  bool pressYes;
  bool closes;
  bool shownAfter;
  float scaleAfter;
};

class AnswerTest : public ConfirmationTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, ListenersRunAfterTheMenuClosedAndTimeCameBack) {
  const AnswerCase& c = GetParam();
  menu->closeMenuOnYes = c.closes;
  menu->closeMenuOnNo = c.closes;
  std::vector<Seen> yesSeen, noSeen;
  // The state is sampled inside the listener, because checks after the press could not tell
  // whether the menu closed before or after the listener ran.
  menu->Yes_Clicked.AddListener([&] {
    yesSeen.push_back({menu->IsShown(), rt.Time().TimeScale()});
  });
  menu->No_Clicked.AddListener([&] { noSeen.push_back({menu->IsShown(), rt.Time().TimeScale()}); });
  ShowAndStart();
  ASSERT_EQ(rt.Time().TimeScale(), 0.0f);

  (c.pressYes ? yes : no)->onClick.Invoke();
  const std::vector<Seen>& heard = c.pressYes ? yesSeen : noSeen;
  const std::vector<Seen>& silent = c.pressYes ? noSeen : yesSeen;
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(silent.empty());
  EXPECT_EQ(heard[0].menuShown, c.shownAfter);
  EXPECT_EQ(heard[0].timeScale, c.scaleAfter);
  EXPECT_EQ(menu->IsShown(), c.shownAfter);
  EXPECT_EQ(rt.Time().TimeScale(), c.scaleAfter);
}

// Closing gives a hidden menu and the scale 1 from before; staying open keeps it shown at 0,
// whichever button was pressed.
INSTANTIATE_TEST_SUITE_P(YesAndNo, AnswerTest,
                         ::testing::Values(AnswerCase{true, true, false, 1.0f},
                                           AnswerCase{true, false, true, 0.0f},
                                           AnswerCase{false, true, false, 1.0f},
                                           AnswerCase{false, false, true, 0.0f}));

TEST_F(ConfirmationTest, AListenerThatOpensTheNextQuestionSavesTheRestoredScale) {
  rt.Time().SetTimeScale(0.5f);
  int asked = 0;
  menu->Yes_Clicked.AddListener([&] {
    if (++asked == 1) menu->ShowMenu(true);
  });
  ShowAndStart();
  yes->onClick.Invoke();
  EXPECT_TRUE(menu->IsShown());
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
  menu->closeMenuOnYes = true;
  yes->onClick.Invoke();
  // The second press does not reopen the menu, as asked is now 2. Getting 0.5 back means that the
  // reopening kept the restored scale; had it saved the paused one, the result would be 0.
  EXPECT_EQ(rt.Time().TimeScale(), 0.5f);
}

TEST_F(ConfirmationTest, TheButtonsAreWiredAtTheStartHookKeepingSceneSetListeners) {
  Recorder* sound = nullptr;
  rt.Build([&] { sound = &rt.CreateObject("Sound").AddComponent<Recorder>(); });
  yes->onClick.AddPersistentListener(Bind(sound, "Heard", &Recorder::Heard));
  int stale = 0;
  yes->onClick.AddListener([&] { ++stale; });
  int answered = 0;
  menu->Yes_Clicked.AddListener([&] { ++answered; });

  yes->onClick.Invoke();
  EXPECT_EQ(answered, 0) << "no handler before the menu has started";

  ShowAndStart();
  // The early press already reached the stale listener, so the counts are cleared before the press
  // that matters.
  stale = 0;
  sound->calls = 0;
  yes->onClick.Invoke();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(stale, 0) << "run-time listeners from before the start hook are gone";
  EXPECT_EQ(sound->calls, 1) << "the scene's own listener stays";
}

TEST_F(ConfirmationTest, AButtonThatOutlivesItsMenuAnswersNobody) {
  Button* outside = nullptr;
  Recorder* heard = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Elsewhere");
    outside = &o.AddComponent<Button>();
    heard = &o.AddComponent<Recorder>();
  });
  menu->btnYes = outside;
  // The original stays inactive and does not start, so the one call counted below comes from the
  // copy, which carries this persistent listener with it.
  menu->Yes_Clicked.AddPersistentListener(Bind(heard, "Heard", &Recorder::Heard));
  // A copy keeps references that point outside it, so it wires the outside button when it starts.
  SceneObject& copy = rt.Instantiate(menu->Object(), nullptr);
  copy.SetActive(true);
  rt.RunFrame(0.1);
  outside->onClick.Invoke();
  ASSERT_EQ(heard->calls, 1);
  rt.Destroy(copy);
  rt.RunFrame(0.1);
  // The outside button survives the copy and is pressed again; the count must stay at 1.
  outside->onClick.Invoke();
  EXPECT_EQ(heard->calls, 1);
}

TEST_F(ConfirmationTest, PropertiesReadAndWriteTheirWidgets) {
  // The same sprite object goes to both images; the checks compare pointers, not contents.
  auto sprite = std::make_shared<const Sprite>(Sprite{"tick", ""});
  menu->SetTitleText("New game");
  menu->SetMessageText("Leave this board?");
  menu->SetYesText("Yes");
  menu->SetNoText("No");
  menu->SetYesImage(sprite);
  menu->SetNoImage(sprite);
  EXPECT_EQ(menu->txtTitle->text(), "New game");
  EXPECT_EQ(menu->MessageText(), "Leave this board?");
  EXPECT_EQ(menu->YesText(), "Yes");
  EXPECT_EQ(menu->NoText(), "No");
  EXPECT_EQ(menu->YesImage(), sprite);
  EXPECT_EQ(menu->imgNo->sprite(), sprite);
}

TEST(ConfirmationWithoutWidgets, ReadsEmptyIgnoresWritesAndStillPauses) {
  Runtime rt;
  MenuConfirmation* menu = nullptr;
  // No widget is assigned, so the properties have to cope with null references.
  rt.Build([&] { menu = &rt.CreateObject("Bare").AddComponent<MenuConfirmation>(); });
  menu->SetTitleText("New game");
  menu->SetMessageText("x");
  menu->SetYesText("x");
  menu->SetNoText("x");
  menu->SetYesImage(std::make_shared<const Sprite>());
  menu->SetNoImage(std::make_shared<const Sprite>());
  EXPECT_EQ(menu->TitleText(), "");
  EXPECT_EQ(menu->MessageText(), "");
  EXPECT_EQ(menu->YesText(), "");
  EXPECT_EQ(menu->NoText(), "");
  EXPECT_EQ(menu->YesImage(), nullptr);
  EXPECT_EQ(menu->NoImage(), nullptr);
  // Hiding comes first to show that it does not spoil the pause that follows.
  menu->ShowMenu(false);
  menu->ShowMenu(true);
  rt.RunFrame(0.1);  // the start hook finds no buttons
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace tw
