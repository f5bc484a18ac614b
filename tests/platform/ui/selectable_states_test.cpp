/*
 * Drives a button with injected pointer input, frame by frame, and checks both its selection state
 * and the colour its graphic is drawn in. The state changes in the frame that sees the input,
 * while the colour may still be fading, so the tests read the colour before and after Settle to
 * tell a fade from a jump. The fixture builds the button and runs one frame before a test sends
 * its first input.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace tw {
namespace {

// One button at (360, 640), 200 x 100, with the default colours and fade.
class SelectableStates : public test::UiFixture {
 protected:
  SelectableStates() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      button = &ImageBox(canvas, "B", {360, 640}, {200, 100}).Object().AddComponent<Button>();
    });
    Frame();
  }
  void Hover(Vec2 canvas) {
    GetInput().InjectPointerMove(Px(canvas));
    Frame();
  }
  // Long enough for any fade to end.
  void Settle() {
    // Twenty steps of 1/60 s cover a third of a second; a fade set longer than that would need a
    // larger count.
    for (int i = 0; i < 20; ++i) Frame();
  }
  Color Drawn() const { return button->targetGraphic->RenderColor(); }

  Button* button = nullptr;
};

TEST_F(SelectableStates, HoverHighlightsAndLeavingEndsIt) {
  Hover({360, 640});
  EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
  EXPECT_NE(Drawn(), button->highlightedColor) << "a fade, not a jump";
  Settle();
  EXPECT_EQ(Drawn(), button->highlightedColor);
  // The button spans x 260 to 460 and y 590 to 690, so (100, 100) is well clear of it.
  Hover({100, 100});
  Settle();
  EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
  EXPECT_EQ(Drawn(), button->normalColor);
  // Leaving the window counts as leaving the button.
  Hover({360, 640});
  GetInput().InjectPointerLeave();
  Settle();
  EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(SelectableStates, TheFadeRunsOnRealTimeWhileAMenuFreezesScaledTime) {
  rt.Time().SetTimeScale(0);
  Hover({360, 640});
  Settle();
  EXPECT_EQ(Drawn(), button->highlightedColor);
}

TEST_F(SelectableStates, APressShowsAtOnceAndEvenAQuickTapIsSeen) {
  Hover({360, 640});
  GetInput().InjectPointerDown(Px({360, 640}));
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
  EXPECT_EQ(Drawn(), button->pressedColor);
  GetInput().InjectPointerUp(Px({360, 640}));
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
  Settle();
  EXPECT_EQ(Drawn(), button->highlightedColor);
  // Press and release within one frame: the pressed colour still shows, then fades.
  Tap({360, 640});
  EXPECT_NE(Drawn(), button->highlightedColor);
  Settle();
  EXPECT_EQ(Drawn(), button->highlightedColor);
}

TEST_F(SelectableStates, AControlThatCannotBePressedShowsNoHoverAndNoPress) {
  button->SetInteractable(false);
  // No frame has run since the setter, so the setter itself must apply the colour.
  EXPECT_EQ(Drawn(), button->disabledColor) << "disabled at once, no fade";
  Hover({360, 640});
  Tap({360, 640});
  Settle();
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
  EXPECT_EQ(Drawn(), button->disabledColor);
}

TEST_F(SelectableStates, SomethingOpeningOverTheHoveredControlEndsItsHover) {
  Hover({360, 640});
  EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
  // The image covers the whole 720 x 1280 canvas, and with it the button under the resting
  // pointer. No pointer event follows, so the hover must be worked out again by the frame itself.
  rt.Build([&] { ImageBox(*rt.Find("Canvas"), "Menu", {360, 640}, {720, 1280}); });
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
  rt.Find("Canvas/Menu")->SetActive(false);
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted) << "the pointer never moved";
}

}  // namespace
}  // namespace tw
