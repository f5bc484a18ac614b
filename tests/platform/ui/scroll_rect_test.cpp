#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace tw {
namespace {

// A 400 x 400 view centred at (360, 640) showing the top of 1000 units of content; the content
// holds a button in its first 100 units (centred at canvas (360, 790)) and another one centred
// 100 units below the view's bottom edge (at (360, 340)).
class Scrolling : public test::UiFixture {
 protected:
  Scrolling() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      ImageBox(canvas, "Under", {360, 300}, {720, 200});
      SceneObject& view = Box(canvas, "View", {360, 640}, {400, 400});
      view.AddComponent<Image>();
      scroll = &view.AddComponent<ScrollRect>();
      SceneObject& viewport = view.AddChild("Viewport");
      viewport.Rect().Stretch();
      viewport.AddComponent<Image>();
      SceneObject& content = viewport.AddChild("Content");
      content.Rect().SetAnchors({0, 1}, {1, 1});
      content.Rect().SetPivot({0.5f, 1});
      content.Rect().SetSizeDelta({0, 1000});
      scroll->viewport = &viewport.Rect();
      scroll->content = &content.Rect();
      top = &AddButton(content, "Top", 950);
      below = &AddButton(content, "Below", 500);  // 100 below the view's bottom edge
    });
    Frame();
  }
  static Button& AddButton(SceneObject& content, const char* name, float y) {
    Image& image = ImageBox(content, name, {200, y}, {200, 80});
    return image.Object().AddComponent<Button>();
  }
  Rect ContentRect() { return scroll->content->CanvasRect(); }

  ScrollRect* scroll = nullptr;
  Button* top = nullptr;
  Button* below = nullptr;
};

TEST_F(Scrolling, PositionPlacesTheContentAndIsClamped) {
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_EQ(ContentRect().y + ContentRect().height, 840) << "top at the view's top";
  EXPECT_EQ(scroll->ScrollRange(), 600);
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_EQ(ContentRect().y, 440) << "bottom at the view's bottom";
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(ContentRect().y + ContentRect().height, 1140);
  scroll->SetVerticalNormalizedPosition(7);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(-1);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(Scrolling, PositionHoldsWhenTheContentChangesSize) {
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  scroll->content->SetSizeDelta({0, 1600});
  Frame();
  EXPECT_EQ(ContentRect().y, 440) << "still at the bottom";
  scroll->content->SetSizeDelta({0, 300});
  Frame();
  EXPECT_EQ(ContentRect().y + ContentRect().height, 840) << "content that fits sits at the top";
}

TEST_F(Scrolling, WheelAndDragMoveThePosition) {
  GetInput().InjectWheel(Px({360, 640}), {0, -3});  // three notches down: 120 units
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 120.0f / 600);
  GetInput().InjectWheel(Px({360, 640}), {0, 10});
  Frame();
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);

  // Pressing the top button and pulling up 300 units scrolls, and does not click the button.
  int clicks = 0;
  top->onClick.AddListener([&] { ++clicks; });
  GetInput().InjectPointerDown(Px({200, 790}));
  GetInput().InjectPointerMove(Px({200, 890}));
  GetInput().InjectPointerMove(Px({200, 1090}));
  GetInput().InjectPointerUp(Px({200, 1090}));
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ContentRect().y + ContentRect().height, 1140);
}

TEST_F(Scrolling, ContentIsClippedToTheViewportInDrawingAndHitting) {
  const PixelRect view{160, 440, 400, 400};
  int drawnBelow = 0;
  for (const DrawItem& item : renderer->items) {
    if (item.rect.y == 1280 - 830 || item.rect.y == 1280 - 380) {  // the buttons
      ASSERT_TRUE(item.clip.has_value());
      EXPECT_EQ(*item.clip, view);
      ++drawnBelow;
    }
  }
  EXPECT_EQ(drawnBelow, 2);
  // The lower button lies outside the view: a press there reaches what is under the view.
  EXPECT_EQ(RaycastTop(rt, Px({360, 340})), rt.Find("Canvas/Under"));
  EXPECT_EQ(PointerTargetAt(rt, Px({360, 790})), &top->Object());
  scroll->SetVerticalNormalizedPosition(0.5f);  // 300 units up
  Frame();
  EXPECT_EQ(PointerTargetAt(rt, Px({360, 340 + 300})), &below->Object());
  EXPECT_EQ(PointerTargetAt(rt, Px({360, 790 + 300})), nullptr) << "scrolled out at the top";
}

}  // namespace
}  // namespace tw
