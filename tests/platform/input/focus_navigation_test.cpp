#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/hit_test.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace tw {
namespace {

// A board of 3 x 2 cards (C00 ... C12, row then column, the top row first) and two commands below
// it, each in a focus group, and a menu that covers the screen, hidden: its Yes and No buttons,
// No the menu's back control.
class FocusNavigation : public test::UiFixture {
 public:
  FocusNavigation() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      SceneObject& board = Box(canvas, "Board", {360, 640}, {720, 1280});
      boardGroup = &board.AddComponent<FocusGroup>();
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
          std::string name = "C" + std::to_string(row) + std::to_string(column);
          AddButton(board, name, {160 + 200.0f * float(column), 900 - 140.0f * float(row)},
                    {120, 120});
        }
      SceneObject& commands = Box(canvas, "Commands", {360, 200}, {720, 200});
      commands.AddComponent<FocusGroup>();
      AddButton(commands, "New", {200, 100}, {200, 80});
      AddButton(commands, "Quit", {520, 100}, {200, 80});
      menu = &AddMenu(canvas, "Menu");
    });
    Frame();
  }

  Button& AddButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = ImageBox(parent, name.c_str(), at, size).Object();
    Button& button = o.AddComponent<Button>();
    button.fadeDuration = 0;
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // A modal menu over the whole screen with Yes and No; No hides it and is its back control.
  SceneObject& AddMenu(SceneObject& canvas, const char* name) {
    SceneObject& m = ImageBox(canvas, name, {360, 640}, {720, 1280}).Object();
    FocusGroup& group = m.AddComponent<FocusGroup>();
    group.modal = true;
    AddButton(m, std::string(name) + "Yes", {260, 640}, {160, 80});
    Button& no = AddButton(m, std::string(name) + "No", {460, 640}, {160, 80});
    no.onClick.AddListener([&m] { m.SetActive(false); });
    group.cancelControl = &no;
    m.SetActive(false);
    return m;
  }

  void Press(Key key) {
    GetInput().InjectKeyDown(key);
    GetInput().InjectKeyUp(key);
    Frame();
  }
  std::string FocusedName() {
    Selectable* s = GetInput().Navigation().Selected();
    return s ? s->Object().Name() : "(none)";
  }
  Button& ButtonAt(const char* path) { return *rt.Find(path)->GetComponent<Button>(); }
  void Focus(const char* path) {
    ASSERT_TRUE(GetInput().Navigation().Select(&ButtonAt(path))) << path;
  }

  struct Step {
    Key key;
    const char* focused;
  };
  void Play(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      Press(steps[i].key);
      EXPECT_EQ(FocusedName(), steps[i].focused);
    }
  }

  FocusGroup* boardGroup = nullptr;
  SceneObject* menu = nullptr;
  std::vector<std::string> clicks;
};

// A second scene in one test, for comparisons and tables of cases.
struct Fresh : FocusNavigation {
  using UiFixture::Frame;
  using UiFixture::GetInput;
  using UiFixture::rt;
  using UiFixture::Tap;
  void TestBody() override {}
};

TEST_F(FocusNavigation, ArrowsFollowTheGridAndTabCyclesTheGroups) {
  EXPECT_EQ(FocusedName(), "(none)");
  Play({
      {Key::Right, "C00"},  // nothing focused: the first group's first control
      {Key::Right, "C01"},
      {Key::Right, "C02"},
      {Key::Right, "C10"},  // reading order goes on in the next row
      {Key::Left, "C02"},
      {Key::Down, "C12"},
      {Key::Down, "C12"},  // the edge: the focus stays
      {Key::Up, "C02"},
      {Key::Left, "C01"},
      {Key::Down, "C11"},
      {Key::Up, "C01"},
      {Key::Up, "C01"},
      {Key::Tab, "New"},
      {Key::Right, "Quit"},
      {Key::Right, "Quit"},
      {Key::Up, "Quit"},   // arrows stay in their group
      {Key::Tab, "C01"},   // back where the board's focus was
      {Key::Tab, "Quit"},  // and the commands' too
  });
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusNavigation, AGroupsFirstSelectedIsWhereTabEntersIt) {
  boardGroup->firstSelected = &ButtonAt("Canvas/Board/C11");
  Play({{Key::Tab, "C11"}, {Key::Tab, "New"}, {Key::Tab, "C11"}});
}

TEST_F(FocusNavigation, HiddenDisabledAndCoveredControlsAreSkipped) {
  rt.Find("Canvas/Board/C01")->SetActive(false);
  ButtonAt("Canvas/Board/C02").SetInteractable(false);
  rt.Build([&] { ImageBox(*rt.Find("Canvas/Board"), "Cover", {360, 760}, {100, 100}); });
  Frame();
  Play({
      {Key::Right, "C00"},
      {Key::Right, "C10"},  // C01 hidden, C02 disabled
      {Key::Right, "C12"},  // C11 covered
      {Key::Up, "C00"},     // the row above holds C00 alone
      {Key::Down, "C10"},
  });
  // What is skipped cannot be given the focus either.
  EXPECT_FALSE(GetInput().Navigation().Select(&ButtonAt("Canvas/Board/C11")));
  EXPECT_FALSE(GetInput().Navigation().Select(&ButtonAt("Canvas/Board/C02")));
  EXPECT_EQ(FocusedName(), "C10");
}

TEST_F(FocusNavigation, AFocusedControlThatIsHiddenCoveredOrDisabledGivesTheFocusToItsNearest) {
  struct Case {
    const char* name;
    void (*change)(Runtime&);
    const char* focused;
  };
  const Case cases[] = {
      {"hidden", [](Runtime& r) { r.Find("Canvas/Board/C11")->SetActive(false); }, "C01"},
      {"disabled",
       [](Runtime& r) {
         r.Find("Canvas/Board/C11")->GetComponent<Button>()->SetInteractable(false);
       },
       "C01"},
      {"destroyed", [](Runtime& r) { r.Destroy(*r.Find("Canvas/Board/C11")); }, "C01"},
      {"whole group hidden", [](Runtime& r) { r.Find("Canvas/Board")->SetActive(false); }, "New"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh fixture;
    fixture.Focus("Canvas/Board/C11");
    c.change(fixture.rt);
    fixture.Frame();  // a destroy is done at the frame's end, the next input step finds it
    fixture.Frame();
    EXPECT_EQ(fixture.FocusedName(), c.focused);
  }
}

TEST_F(FocusNavigation, AMenuTakesTheFocusHoldsItAndGivesItBackWhenItCloses) {
  Focus("Canvas/Board/C11");
  menu->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "MenuYes");
  Play({
      {Key::Right, "MenuNo"},
      {Key::Down, "MenuNo"},  // nothing of the board below it
      {Key::Tab, "MenuNo"},   // the menu is the only group now
      {Key::Left, "MenuYes"},
  });
  EXPECT_FALSE(GetInput().Navigation().Select(&ButtonAt("Canvas/Board/C00")));
  // Escape presses the back control, which closes the menu; the focus goes back to the card.
  Press(Key::Escape);
  EXPECT_EQ(clicks, std::vector<std::string>{"MenuNo"});
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(FocusedName(), "C11");
}

TEST_F(FocusNavigation, MenusOverMenusGiveTheFocusBackInTurn) {
  SceneObject* second = nullptr;
  rt.Build([&] { second = &AddMenu(*rt.Find("Canvas"), "Second"); });
  Focus("Canvas/Board/C10");
  menu->SetActive(true);
  Frame();
  Press(Key::Right);
  EXPECT_EQ(FocusedName(), "MenuNo");
  second->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "SecondYes");
  second->SetActive(false);
  Frame();
  EXPECT_EQ(FocusedName(), "MenuNo");
  // One menu closing as another opens in its place (a question asked from the pause page): the
  // second gives the focus back to where it was before the first.
  menu->SetActive(false);
  second->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "SecondYes");
  second->SetActive(false);
  Frame();
  EXPECT_EQ(FocusedName(), "C10");
}

TEST_F(FocusNavigation, AMenuOpenedWithNothingFocusedLeavesTheFirstGroupFocusedWhenItCloses) {
  menu->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "MenuYes");
  menu->SetActive(false);
  Frame();
  EXPECT_EQ(FocusedName(), "C00");
}

TEST_F(FocusNavigation, AMenuWhoseButtonsComeLaterTakesTheFocusWhenTheyDo) {
  Focus("Canvas/Board/C00");
  rt.Find("Canvas/Menu/MenuYes")->SetActive(false);
  rt.Find("Canvas/Menu/MenuNo")->SetActive(false);
  menu->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "(none)") << "nothing under the menu keeps it";
  rt.Find("Canvas/Menu/MenuNo")->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "MenuNo");
  Press(Key::Escape);
  EXPECT_EQ(FocusedName(), "C00");
}

TEST_F(FocusNavigation, CancelThatClosesAMenuNeverReachesTheGame) {
  Focus("Canvas/Board/C00");
  menu->SetActive(true);
  Frame();
  Input& input = GetInput();
  // Held for three frames, as a player holds a key: the game reads Cancel in every one of them.
  input.InjectKeyDown(Key::Escape);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
    EXPECT_FALSE(input.GetButton("Cancel"));
  }
  input.InjectKeyUp(Key::Escape);
  Frame();
  EXPECT_FALSE(input.GetButtonUp("Cancel"));
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(clicks, std::vector<std::string>{"MenuNo"});
  // With no menu shown, Cancel is the game's.
  input.InjectKeyDown(Key::Escape);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Cancel"));
  input.InjectKeyUp(Key::Escape);
  Frame();
  EXPECT_TRUE(input.GetButtonUp("Cancel"));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusNavigation, AMenuWithoutABackControlLeavesCancelToTheGame) {
  menu->GetComponent<FocusGroup>()->cancelControl = nullptr;
  menu->SetActive(true);
  Frame();
  GetInput().InjectKeyDown(Key::Escape);
  Frame();
  EXPECT_TRUE(GetInput().GetButtonDown("Cancel"));
  EXPECT_TRUE(menu->IsShown());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigation, EnterAndSpacePressTheFocusedControlAsATapDoes) {
  for (Key key : {Key::Enter, Key::Space}) {
    SCOPED_TRACE(key == Key::Enter ? "Enter" : "Space");
    Fresh byKey;
    Fresh byTap;
    byKey.Focus("Canvas/Board/C12");
    byKey.Press(key);
    byTap.Tap({560, 760});
    EXPECT_EQ(byKey.clicks, byTap.clicks);
    EXPECT_EQ(byKey.clicks, std::vector<std::string>{"C12"});
    ASSERT_NE(byKey.GetInput().LastClickTarget(), nullptr);
    EXPECT_EQ(byKey.GetInput().LastClickTarget()->Path(),
              byTap.GetInput().LastClickTarget()->Path());
    EXPECT_FALSE(byKey.GetInput().GetButtonDown("Submit")) << "the game does not see it used";
    // A tap gives the focus too, not shown until a key is used.
    EXPECT_EQ(byTap.FocusedName(), "C12");
    EXPECT_FALSE(byTap.GetInput().Navigation().FocusShown());
  }
}

TEST_F(FocusNavigation, EnterWithNothingFocusedIsTheGamesSubmit) {
  GetInput().InjectKeyDown(Key::Enter);
  Frame();
  EXPECT_TRUE(GetInput().GetButtonDown("Submit"));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigation, TheShownFocusIsRingedAndTintedAPointerPressHidesIt) {
  Color ring = ui.focusRingColor;
  auto ringBars = [&] {
    int n = 0;
    for (const DrawItem& item : renderer->items) n += item.color == ring ? 1 : 0;
    return n;
  };
  Focus("Canvas/Board/C00");
  Frame();
  EXPECT_EQ(ringBars(), 0) << "given by code, not yet shown";
  Press(Key::Right);
  EXPECT_EQ(ringBars(), 4);
  Button& c01 = ButtonAt("Canvas/Board/C01");
  EXPECT_EQ(c01.CurrentState(), SelectionState::Selected);
  EXPECT_EQ(c01.targetGraphic->RenderColor(), c01.selectedColor);
  // The ring lies just outside the card, on the last items drawn.
  const DrawItem& top = renderer->items[renderer->items.size() - 4];
  PixelRect card = ScreenRect(c01.Object());
  EXPECT_LT(top.rect.x, card.x);
  EXPECT_LT(top.rect.y, card.y);
  EXPECT_GT(top.rect.x + top.rect.width, card.x + card.width);
  Tap({200, 200});
  EXPECT_EQ(ringBars(), 0);
  EXPECT_EQ(FocusedName(), "New");
  EXPECT_EQ(c01.CurrentState(), SelectionState::Normal);
}

// A picture kept to its shape in a wider cell, as a card in a stretched grid cell: the ring hugs
// the picture as drawn, not the cell.
TEST_F(FocusNavigation, TheRingFitsAPictureKeptToItsShapeNotItsCell) {
  Button& c01 = ButtonAt("Canvas/Board/C01");
  c01.Object().GetComponent<Image>()->SetPreserveAspect(0.5f);
  Focus("Canvas/Board/C00");
  Press(Key::Right);
  ASSERT_EQ(FocusedName(), "C01");
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  int bars = 0;
  for (const DrawItem& item : renderer->items)
    if (item.color == ui.focusRingColor) {
      ++bars;
      left = std::min(left, item.rect.x);
      top = std::min(top, item.rect.y);
      right = std::max(right, item.rect.x + item.rect.width);
      bottom = std::max(bottom, item.rect.y + item.rect.height);
    }
  ASSERT_EQ(bars, 4);
  const PixelRect cell = ScreenRect(c01.Object());
  const float width = ui.focusRingWidth;  // the canvas is drawn at its own size
  EXPECT_FLOAT_EQ(left, cell.x + cell.width / 4 - width);
  EXPECT_FLOAT_EQ(right, cell.x + cell.width * 3 / 4 + width);
  EXPECT_FLOAT_EQ(top, cell.y - width);
  EXPECT_FLOAT_EQ(bottom, cell.y + cell.height + width);
}

TEST_F(FocusNavigation, ArrowsMoveOutOfAnInputFieldThatKeepsItsEditingKeys) {
  InputField* field = nullptr;
  rt.Build([&] {
    SceneObject& f = ImageBox(*rt.Find("Canvas/Commands"), "Field", {360, 20}, {300, 40}).Object();
    field = &f.AddComponent<InputField>();
    SceneObject& label = f.AddChild("Text");
    label.Rect().Stretch();
    field->textComponent = &label.AddComponent<Text>();
  });
  Frame();
  field->SetText("ab");
  ASSERT_TRUE(GetInput().Navigation().Select(field));
  Press(Key::Enter);  // as a click: editing starts
  ASSERT_TRUE(field->IsFocused());
  Press(Key::Left);  // the caret, not the focus
  EXPECT_EQ(FocusedName(), "Field");
  EXPECT_EQ(field->CaretPosition(), 1);
  GetInput().InjectKeyDown(Key::Space);  // typed: the text input brings the space
  GetInput().InjectText(" ");
  GetInput().InjectKeyUp(Key::Space);
  Frame();
  EXPECT_EQ(field->text(), "a b");
  EXPECT_TRUE(field->IsFocused());
  Press(Key::Up);
  EXPECT_EQ(FocusedName(), "New");
  EXPECT_FALSE(field->IsFocused()) << "editing ends where the focus leaves";
}

TEST_F(FocusNavigation, AControlTheScrollViewClipsIsReachedAndScrolledIntoView) {
  ScrollRect* scroll = nullptr;
  rt.Build([&] {
    SceneObject& view = ImageBox(*rt.Find("Canvas"), "List", {360, 400}, {300, 200}).Object();
    view.AddComponent<FocusGroup>();
    scroll = &view.AddComponent<ScrollRect>();
    SceneObject& content = view.AddChild("Content");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 600});
    scroll->content = &content.Rect();
    for (int i = 0; i < 6; ++i) {
      std::string name = "Item" + std::to_string(i);
      SceneObject& item = content.AddChild(name);
      item.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
      item.Rect().SetAnchoredPosition({0, -50 - 100.0f * float(i)});
      item.Rect().SetSizeDelta({200, 80});
      item.AddComponent<Image>();
      item.AddComponent<Button>();
    }
  });
  Frame();
  Button& last = *rt.Find("Canvas/List/Content/Item5")->GetComponent<Button>();
  ASSERT_EQ(PointerTargetAt(rt, ScreenCenter(last.Object())), nullptr) << "clipped at first";
  ASSERT_TRUE(
      GetInput().Navigation().Select(rt.Find("Canvas/List/Content/Item0")->GetComponent<Button>()));
  Play({{Key::Down, "Item1"},
        {Key::Down, "Item2"},
        {Key::Down, "Item3"},
        {Key::Down, "Item4"},
        {Key::Down, "Item5"}});
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.1f);
  EXPECT_EQ(PointerTargetAt(rt, ScreenCenter(last.Object())), &last.Object());
  Play({{Key::Up, "Item4"},
        {Key::Up, "Item3"},
        {Key::Up, "Item2"},
        {Key::Up, "Item1"},
        {Key::Up, "Item0"}});
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.9f);
}

}  // namespace
}  // namespace tw
