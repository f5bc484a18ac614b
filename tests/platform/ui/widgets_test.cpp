/*
 * Tests toggles, buttons and input fields together with the events they raise. One canvas holds a
 * widget of each kind and a Listener that logs the calls it gets, so a test can compare run-time
 * listeners (lambdas) with persistent ones (bound to the Listener by method name). Input goes
 * through injected taps, text and keys, which take effect when a frame runs, while setters called
 * from code notify at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace tw {
namespace {

// What scene-set listeners call.
class Listener : public Component {
  TW_COMPONENT(Listener, Component)
 public:
  // The call log is not among the visited fields; only the tag is.
  void Fields(FieldVisitor& v) override { v.Field("tag", tag); }
  void Ping() { calls.push_back("ping"); }
  void Flag(bool on) { calls.push_back(on ? "on" : "off"); }
  void Named(std::string s) { calls.push_back("text:" + s); }
  std::string tag;
  std::vector<std::string> calls;
};

class Widgets : public test::UiFixture {
 protected:
  Widgets() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      listener = &canvas.AddComponent<Listener>();
      SceneObject& t = Box(canvas, "Toggle", {100, 100}, {80, 80});
      t.AddComponent<Image>();
      toggle = &t.AddComponent<Toggle>();
      // A Box is placed from its parent's lower-left corner, so (40, 40) is the middle of the 80 x
      // 80 toggle, or (100, 100) on the canvas.
      toggle->graphic = &ImageBox(t, "Check", {40, 40}, {40, 40});
      SceneObject& f = Box(canvas, "Field", {360, 400}, {400, 60});
      f.AddComponent<Image>();
      field = &f.AddComponent<InputField>();
      SceneObject& label = f.AddChild("Text");
      // The label fills the field, so its left edge is the field's own: 360 - 400 / 2 = 160. The
      // caret test relies on this.
      label.Rect().Stretch();
      field->textComponent = &label.AddComponent<Text>();
      field->textComponent->SetFontSize(20);
      SceneObject& b = Box(canvas, "Button", {360, 800}, {200, 80});
      b.AddComponent<Image>();
      button = &b.AddComponent<Button>();
    });
    Frame();
  }
  Listener* listener = nullptr;
  Toggle* toggle = nullptr;
  InputField* field = nullptr;
  Button* button = nullptr;
};

TEST_F(Widgets, ToggleNotifiesEveryChangeByClickOrCodeButNotARepeat) {
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // BindDynamic passes the new value on to the method, whereas Bind calls a method that takes no
  // argument.
  toggle->onValueChanged.AddPersistentListener(
      ValueEvent<bool>::BindDynamic(listener, "Flag", &Listener::Flag));
  toggle->onValueChanged.AddPersistentListener(Bind(listener, "Ping", &Listener::Ping));
  ASSERT_TRUE(toggle->isOn());

  // The toggle is already on, so this is the repeat that must stay silent.
  toggle->SetIsOn(true);
  EXPECT_TRUE(seen.empty());
  toggle->SetIsOn(false);
  Tap({100, 100});
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // Persistent listeners run in the order they were added, so the two changes give Flag then Ping,
  // twice.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"off", "ping", "on", "ping"}));

  // Leaves the toggle off, so that a flip by the tap on the disabled toggle below would show as
  // on.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 2u);
  toggle->SetInteractable(false);
  Tap({100, 100});
  EXPECT_FALSE(toggle->isOn()) << "a disabled toggle does not flip";
}

TEST_F(Widgets, ToggleShowsItsCheckMarkOnlyWhenOn) {
  Graphic* check = toggle->graphic.get();
  EXPECT_EQ(check->RenderColor().a, 1);
  toggle->SetIsOn(false);
  // No frame runs in between: the mark is hidden through its render colour as soon as the value
  // changes.
  EXPECT_EQ(check->RenderColor().a, 0);
  EXPECT_EQ(check->color().a, 1) << "the designed colour stays";
}

TEST_F(Widgets, RemovingAllListenersKeepsTheSceneSetOnes) {
  int runtimeCalls = 0;
  button->onClick.AddListener([&] { ++runtimeCalls; });
  button->onClick.AddPersistentListener(Bind(listener, "Ping", &Listener::Ping));
  toggle->onValueChanged.AddListener([&](bool) { ++runtimeCalls; });
  toggle->onValueChanged.AddPersistentListener(Bind(listener, "Ping", &Listener::Ping));
  button->onClick.RemoveAllListeners();
  toggle->onValueChanged.RemoveAllListeners();
  Tap({360, 800});
  toggle->SetIsOn(false);
  EXPECT_EQ(runtimeCalls, 0);
  // One ping comes from the click and one from the toggle's change, as both events are bound to
  // the same listener.
  EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(Widgets, CopiesCarrySceneSetListenersRemappedAndNoRunTimeOnes) {
  SceneObject* tmpl = nullptr;
  rt.Build([&] {
    tmpl = &rt.CreateTemplate("Row");
    Listener& own = tmpl->AddComponent<Listener>();
    own.tag = "inside";
    Toggle& t = tmpl->AddComponent<Toggle>();
    // This target lies inside the template, so a copy must call its own Listener instead. The next
    // binding points outside the template and must keep its target.
    t.onValueChanged.AddPersistentListener(
        ValueEvent<bool>::BindDynamic(&own, "Flag", &Listener::Flag));
    t.onValueChanged.AddPersistentListener(Bind(listener, "Ping", &Listener::Ping));
    t.onValueChanged.AddListener([](bool) { FAIL() << "run-time listeners stay behind"; });
  });
  SceneObject& copy = rt.Instantiate(*tmpl, rt.Find("Canvas"));
  // The copy starts on, so this is a change and raises the event.
  copy.GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_EQ(copy.GetComponent<Listener>()->calls, (std::vector<std::string>{"off"}));
  EXPECT_TRUE(tmpl->GetComponent<Listener>()->calls.empty());
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"ping"}));
}

TEST_F(Widgets, InputFieldNotifiesWhenCodeSetsTheTextButNotARepeat) {
  std::vector<std::string> seen;
  field->onValueChanged.AddListener([&](const std::string& s) { seen.push_back(s); });
  field->onValueChanged.AddPersistentListener(
      ValueEvent<std::string>::BindDynamic(listener, "Named", &Listener::Named));
  field->SetText("Ann");
  field->SetText("Ann");
  // Silent, but it does change the text, which makes the empty string after it a real change. The
  // listeners therefore see "Ann" and "" but neither the second "Ann" nor "Bob".
  field->SetTextWithoutNotify("Bob");
  field->SetText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"Ann", ""}));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"text:Ann", "text:"}));
  EXPECT_EQ(field->textComponent->text(), "");
}

TEST_F(Widgets, TypingNeedsTheFocusThatATapGives) {
  std::vector<std::string> seen;
  field->onValueChanged.AddListener([&](const std::string& s) { seen.push_back(s); });
  GetInput().InjectText("x");
  Frame();
  EXPECT_EQ(field->text(), "") << "not focused";

  Tap({360, 400});
  ASSERT_TRUE(field->IsFocused());
  // Four injections are handled in one frame, yet the field must notify four times instead of once
  // for the final text.
  for (const char* ch : {"h", "é", "日", "本"}) GetInput().InjectText(ch);
  Frame();
  EXPECT_EQ(field->text(), "hé日本");
  EXPECT_EQ(field->textComponent->text(), "hé日本");
  EXPECT_EQ(seen.back(), "hé日本");
  EXPECT_EQ(seen.size(), 4u) << "one change per character";

  // From "hé日本" the first backspace removes 本, Left moves the caret between é and 日, and the
  // second backspace removes é. In UTF-8 these are three and two bytes, so deleting by bytes would
  // leave broken text.
  GetInput().InjectKeyDown(Key::Backspace);
  GetInput().InjectKeyDown(Key::Left);
  GetInput().InjectKeyDown(Key::Backspace);
  Frame();
  EXPECT_EQ(field->text(), "h日") << "backspace takes whole characters";

  // With everything selected, the injected text replaces the old content instead of being added at
  // the caret.
  GetInput().InjectKeyDown(Key::SelectAll);
  GetInput().InjectText("Zoë");
  Frame();
  EXPECT_EQ(field->text(), "Zoë");

  Tap({360, 800});  // elsewhere: the focus ends
  EXPECT_FALSE(field->IsFocused());
  GetInput().InjectText("!");
  Frame();
  EXPECT_EQ(field->text(), "Zoë");

  Tap({360, 400});
  // The tap has just given the field the focus, so hiding it must both stop the typing and end the
  // focus.
  field->Object().SetActive(false);
  GetInput().InjectText("!");
  Frame();
  EXPECT_EQ(field->text(), "Zoë") << "hidden, it types no more";
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(Widgets, InputFieldKeepsToItsCharacterLimitAndDropsLineBreaks) {
  field->SetCharacterLimit(3);
  field->SetText("abcdef");
  EXPECT_EQ(field->text(), "abc");
  field->SetText("");
  Tap({360, 400});
  // The line break is dropped without using up the limit, and the limit counts characters, not
  // bytes: 日本語 is three characters in nine bytes, and x is the fourth character.
  GetInput().InjectText("日\n本語x");
  Frame();
  EXPECT_EQ(field->text(), "日本語");
}

TEST_F(Widgets, FocusedInputFieldDrawsACaret) {
  field->SetText("ab");
  Frame();
  size_t unfocused = renderer->items.size();
  Tap({360, 400});
  Frame();
  EXPECT_EQ(renderer->items.size(), unfocused + 1);
  // The caret stands after "ab" (20 units wide at size 20) from the label's left edge.
  // Drawn over the field's background, under its label.
  const DrawItem& caret = renderer->items[3];
  EXPECT_EQ(renderer->items[4].text, "ab");
  EXPECT_EQ(caret.rect.x, 160 + 20);
  EXPECT_EQ(caret.rect.width, 2);
}

}  // namespace
}  // namespace tw
