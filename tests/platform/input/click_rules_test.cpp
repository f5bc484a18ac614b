#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "platform/input/install_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace tw {
namespace {

// Two buttons side by side, A at (200, 600) and B at (520, 600), each 200 x 100 with a label.
class ClickRules : public test::UiFixture {
 protected:
  ClickRules() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      a = &AddButton(canvas, "A", {200, 600});
      b = &AddButton(canvas, "B", {520, 600});
    });
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    Frame();
  }
  static Button& AddButton(SceneObject& parent, const char* name, Vec2 at) {
    SceneObject& o = ImageBox(parent, name, at, {200, 100}).Object();
    Button& button = o.AddComponent<Button>();
    SceneObject& label = o.AddChild("Label");
    label.Rect().Stretch();
    label.AddComponent<Text>().SetText(name);
    return button;
  }
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

TEST_F(ClickRules, PressAndReleaseOnTheSameButtonClicksIt) {
  Tap({200, 600});  // on the label, which passes the press up to its button
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(GetInput().LastPressTarget(), &a->Object());
  EXPECT_EQ(PointerTargetAt(rt, Px({200, 600})), &a->Object());
  EXPECT_EQ(RaycastTop(rt, Px({200, 600})), rt.Find("Canvas/A/Label"));
  // A press on one and a release on the other clicks neither.
  GetInput().InjectPointerDown(Px({200, 600}));
  GetInput().InjectPointerUp(Px({520, 600}));
  Frame();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  // Sliding off and back on before the release still clicks.
  GetInput().InjectPointerDown(Px({520, 600}));
  GetInput().InjectPointerMove(Px({200, 600}));
  GetInput().InjectPointerUp(Px({520, 610}));
  Frame();
  EXPECT_EQ(clicksB, 1);
}

TEST_F(ClickRules, HiddenObjectsTakeNothing) {
  rt.Find("Canvas/A")->SetActive(false);
  Tap({200, 600});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(PointerTargetAt(rt, Px({200, 600})), nullptr);
  EXPECT_EQ(GetInput().LastPressTarget(), nullptr);
}

TEST_F(ClickRules, ACoveredButtonTakesNothingAndTheCoverTakesThePress) {
  rt.Build([&] { ImageBox(*rt.Find("Canvas"), "Cover", {360, 600}, {720, 300}); });
  Tap({200, 600});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(RaycastTop(rt, Px({200, 600})), rt.Find("Canvas/Cover"));
  EXPECT_EQ(PointerTargetAt(rt, Px({200, 600})), nullptr) << "the cover reacts to nothing";
  // A cover that is not a raycast target lets presses through.
  rt.Find("Canvas/Cover")->GetComponent<Image>()->SetRaycastTarget(false);
  Tap({200, 600});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickRules, ADisabledButtonTakesThePressButDoesNotClick) {
  a->SetInteractable(false);
  Tap({200, 600});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(GetInput().LastPressTarget(), &a->Object());
  EXPECT_EQ(a->targetGraphic->RenderColor().a, 0.5f) << "drawn faded";
  a->SetInteractable(true);
  Tap({200, 600});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickRules, AListenerThatHidesTheButtonEndsItsClicks) {
  a->onClick.AddListener([&] { a->Object().SetActive(false); });
  GetInput().InjectTap(Px({200, 600}));
  GetInput().InjectTap(Px({200, 600}));
  Frame();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickRules, HitsFollowRotation) {
  // Turned a quarter, A is 100 wide and 200 high on screen.
  a->Object().Rect().SetLocalEulerZ(90);
  Frame();
  EXPECT_EQ(PointerTargetAt(rt, Px({200, 680})), &a->Object());
  EXPECT_EQ(PointerTargetAt(rt, Px({280, 600})), nullptr);
  Tap({200, 520});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickRules, LaterCanvasesDrawAndHitOnTop) {
  rt.Build([&] {
    SceneObject& over = MakeCanvas("Over");
    over.GetComponent<Canvas>()->SetSortingOrder(1);
    ImageBox(over, "Shade", {200, 600}, {100, 100});
  });
  // Built after, but a root created later than "Over" with a lower order stays below it.
  rt.Build([&] { ImageBox(MakeCanvas("Late"), "Low", {200, 600}, {50, 50}); });
  Frame();
  EXPECT_EQ(RaycastTop(rt, Px({200, 600})), rt.Find("Over/Shade"));
  EXPECT_EQ(renderer->items.back().rect, (PixelRect{150, 630, 100, 100}));
}

TEST_F(ClickRules, ToggleFlipsOnClick) {
  Toggle* toggle = nullptr;
  rt.Build([&] {
    SceneObject& o = ImageBox(*rt.Find("Canvas"), "T", {360, 200}, {80, 80}).Object();
    toggle = &o.AddComponent<Toggle>();
  });
  Tap({360, 200});
  EXPECT_FALSE(toggle->isOn());
  Tap({360, 200});
  EXPECT_TRUE(toggle->isOn());
}

TEST(CancelButton, IsDownOnlyInTheFramePressed) {
  Runtime rt;
  InstallUi(rt);
  Input& input = *rt.GetService<Input>();
  input.InjectKeyDown(Key::Escape);
  rt.RunFrame(0.016);
  EXPECT_TRUE(input.GetButtonDown("Cancel"));
  EXPECT_TRUE(input.GetButton("Cancel"));
  rt.RunFrame(0.016);
  EXPECT_FALSE(input.GetButtonDown("Cancel")) << "still held, no longer new";
  EXPECT_TRUE(input.GetButton("Cancel"));
  input.InjectKeyUp(Key::Escape);
  rt.RunFrame(0.016);
  EXPECT_TRUE(input.GetButtonUp("Cancel"));
  EXPECT_FALSE(input.GetButton("Cancel"));
  // The phone's back key is the same button, even pressed and let go within one frame.
  input.InjectKeyDown(Key::Back);
  input.InjectKeyUp(Key::Back);
  rt.RunFrame(0.016);
  EXPECT_TRUE(input.GetButtonDown("Cancel"));
  rt.RunFrame(0.016);
  EXPECT_FALSE(input.GetButtonDown("Cancel"));
  EXPECT_FALSE(input.GetButtonDown("NoSuchButton"));
}

}  // namespace
}  // namespace tw
