#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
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

TEST_F(Scrolling, RevealMovesTheLeastThatShowsATargetAndATallOneFromItsTop) {
  SceneObject* tall = nullptr;
  rt.Build([&] {
    tall = &ImageBox(scroll->content->Object(), "Tall", {200, 600}, {200, 500}).Object();
  });
  Frame();
  const Rect view = scroll->Viewport()->CanvasRect();
  auto top = [](const Rect& r) { return r.y + r.height; };
  struct Case {
    const char* name;
    SceneObject* target;
    float startPosition;
    bool moves;
    // Where the target ends: its top at the view's top, or its bottom at the view's bottom.
    bool topAtTop;
  };
  const Case cases[] = {
      {"already shown", &this->top->Object(), 1, false, false},
      {"below the view", &below->Object(), 1, true, false},
      {"above the view", &this->top->Object(), 0, true, true},
      {"taller than the view, its top shown", tall, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->SetVerticalNormalizedPosition(c.startPosition);
    Frame();
    const Rect before = c.target->Rect().CanvasRect();
    EXPECT_EQ(scroll->Reveal(*c.target), c.moves);
    Frame();
    const Rect after = c.target->Rect().CanvasRect();
    if (!c.moves)
      EXPECT_EQ(after, before);
    else if (c.topAtTop)
      EXPECT_FLOAT_EQ(top(after), top(view));
    else
      EXPECT_FLOAT_EQ(after.y, view.y);
  }
  EXPECT_FALSE(scroll->Reveal(*rt.Find("Canvas/Under"))) << "not in the content";
}

TEST_F(Scrolling, WheelAndDragMoveThePosition) {
  scroll->lineHeight = 40;
  GetInput().InjectWheel(Px({360, 640}), {0, -1});  // a notch down: three lines, 120 units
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

// A list as menus make one: a 400 x 400 view centred at (360, 640) with no picture of its own, its
// content rows of one label each, 20 units apart, and nothing that takes presses between them; a
// picture that takes presses lies over the view's lowest 100 units, as a menu over the list.
class ListScrolling : public test::UiFixture {
 protected:
  void Build(int rows, int fontSize = 20, float rowHeight = 60) {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      SceneObject& view = Box(canvas, "View", {360, 640}, {400, 400});
      scroll = &view.AddComponent<ScrollRect>();
      SceneObject& content = view.AddChild("Content");
      content.Rect().SetAnchors({0, 1}, {1, 1});
      content.Rect().SetPivot({0.5f, 1});
      const float length = float(rows) * (rowHeight + 20);
      content.Rect().SetSizeDelta({0, length});
      scroll->content = &content.Rect();
      for (int i = 0; i < rows; ++i) {
        SceneObject& row =
            Box(content, "Row", {200, length - float(i) * (rowHeight + 20) - rowHeight / 2},
                {360, rowHeight});
        Text& label = row.AddComponent<Text>();
        label.SetText("Row " + std::to_string(i));
        label.SetFontSize(fontSize);
      }
      ImageBox(canvas, "Cover", {360, 490}, {400, 100});
    });
    Frame();
  }
  float ContentTop() {
    return scroll->content->CanvasRect().y + scroll->content->CanvasRect().height;
  }
  void Wheel(Vec2 canvas, float notches) {
    GetInput().InjectWheel(Px(canvas), {0, notches});
    Frame();
  }
  // The scroll bar's two quads as drawn, in drawing order: track, thumb.
  std::vector<DrawItem> BarItems() {
    std::vector<DrawItem> bar;
    for (const DrawItem& item : renderer->items)
      if (item.kind == DrawItem::Kind::Image && !item.sprite &&
          (item.color == scroll->scrollbarColor || item.color == scroll->scrollbarTrackColor))
        bar.push_back(item);
    return bar;
  }

  ScrollRect* scroll = nullptr;
};

struct NotchCase {
  int rows, fontSize;
  float notches, units;
};

class ListNotches : public ListScrolling, public testing::WithParamInterface<NotchCase> {};

TEST_P(ListNotches, ANotchMovesThreeLinesOfTheContentWhateverItsLength) {
  const NotchCase c = GetParam();
  Build(c.rows, c.fontSize);
  const float top = ContentTop();
  Wheel({360, 730}, -c.notches);
  EXPECT_NEAR(ContentTop() - top, c.units, 0.01f);
  Wheel({360, 730}, c.notches);
  EXPECT_NEAR(ContentTop(), top, 0.01f);
}

// Lines are spaced 1.2 times their labels' size: 20-unit labels make 24-unit lines, 72 units a
// notch, in a list of 10 rows (800 units) as in one of 200 (16000); a touchpad's fractions of a
// notch move that share of it.
INSTANTIATE_TEST_SUITE_P(Lists, ListNotches,
                         testing::Values(NotchCase{10, 20, 1, 72}, NotchCase{200, 20, 1, 72},
                                         NotchCase{200, 30, 1, 108}, NotchCase{200, 20, 0.25f, 18},
                                         NotchCase{200, 20, 0.05f, 3.6f},
                                         NotchCase{200, 20, 2.5f, 180}));

TEST_F(ListScrolling, AHeadingAmongTheLinesDoesNotSetTheirHeight) {
  Build(9, 20);
  // One label of the list is a heading three times the size of the others.
  std::vector<Text*> labels;
  scroll->content->Object().GetComponentsInChildren(labels);
  labels.front()->SetFontSize(60);
  EXPECT_FLOAT_EQ(scroll->LineHeight(), 24);
  scroll->lineHeight = 50;  // set by the scene
  EXPECT_FLOAT_EQ(scroll->NotchStep(), 150);
}

TEST_F(ListScrolling, TheWheelScrollsBetweenTheRowsButNotThroughWhatLiesOverTheList) {
  Build(10);  // the first row from the view's top (840) to 780, then 20 units of nothing
  const float top = ContentTop();
  Wheel({360, 770}, -1);  // between the first and the second row
  EXPECT_NEAR(ContentTop() - top, 72, 0.01f);
  Wheel({360, 460}, -1);  // over the picture that covers the view's bottom
  EXPECT_NEAR(ContentTop() - top, 72, 0.01f);
  Wheel({100, 700}, -1);  // beside the view
  EXPECT_NEAR(ContentTop() - top, 72, 0.01f);
}

TEST_F(ListScrolling, TheScrollBarShowsOnlyWhileTheContentIsLongerThanTheView) {
  Build(4);  // 320 units in a 400-unit view
  EXPECT_FALSE(scroll->ScrollBar().has_value());
  EXPECT_TRUE(BarItems().empty());

  scroll->content->SetSizeDelta({0, 1600});  // four times the view
  Frame();
  auto bar = scroll->ScrollBar();
  ASSERT_TRUE(bar.has_value());
  // Along the view's right edge, inside it, the view's height but for a small inset.
  const Rect view = scroll->Viewport()->CanvasRect();
  EXPECT_LE(bar->track.x + bar->track.width, view.x + view.width);
  EXPECT_GT(bar->track.x, view.x + view.width - 16);
  EXPECT_NEAR(bar->track.height, view.height, 8);
  // The thumb is the view's share of the content, at the top.
  EXPECT_NEAR(bar->thumb.height, bar->track.height / 4, 0.01f);
  EXPECT_NEAR(bar->thumb.y + bar->thumb.height, bar->track.y + bar->track.height, 0.01f);
  // Drawn over the content, thumb over track, in screen pixels.
  std::vector<DrawItem> items = BarItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].color, scroll->scrollbarTrackColor);
  EXPECT_EQ(items[1].color, scroll->scrollbarColor);
  EXPECT_EQ(items[1].rect.y, 1280 - (bar->thumb.y + bar->thumb.height));
  size_t lastLabel = 0, firstBar = 0;
  for (size_t i = 0; i < renderer->items.size(); ++i) {
    if (renderer->items[i].kind == DrawItem::Kind::Text) lastLabel = i;
    if (renderer->items[i].color == scroll->scrollbarTrackColor && firstBar == 0) firstBar = i;
  }
  EXPECT_GT(firstBar, lastLabel) << "the bar lies over the content";

  // Placed by the position: halfway down, the middle; at the end, the bottom.
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  bar = scroll->ScrollBar();
  EXPECT_NEAR(bar->thumb.y + bar->thumb.height / 2, bar->track.y + bar->track.height / 2, 0.01f);
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  bar = scroll->ScrollBar();
  EXPECT_NEAR(bar->thumb.y, bar->track.y, 0.01f);
  EXPECT_EQ(BarItems()[1].rect.y, 1280 - (bar->thumb.y + bar->thumb.height));

  // Content a hundred times the view keeps a thumb long enough to see.
  scroll->content->SetSizeDelta({0, 40000});
  Frame();
  EXPECT_GE(scroll->ScrollBar()->thumb.height, 20);

  scroll->content->SetSizeDelta({0, 400});  // fits again
  Frame();
  EXPECT_FALSE(scroll->ScrollBar().has_value());
  EXPECT_TRUE(BarItems().empty());
}

}  // namespace
}  // namespace tw
