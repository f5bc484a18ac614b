/*
 * Checks how a canvas turns layout units into screen pixels, first as plain arithmetic on a
 * Canvas, then through whole frames of a scene. The frame tests build objects with rt.Build, run
 * Frame(), and read back screen rectangles, layout and draw counters, or the items the renderer
 * received. A change is followed by another Frame() before these are read again. Layout counts y
 * upwards from the bottom while drawn rectangles count it downwards from the top, so the expected
 * pixel values are flipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace tw {
namespace {

using test::UiFixture;

// Match 0 takes the width's ratio to the reference and match 1 the height's. Between them the
// blend is geometric, not linear: 1280x720 has ratios 1.7778 and 0.5625, whose geometric mean at
// 0.5 is exactly 1, where a plain average would give about 1.17.
TEST(CanvasScale, FollowsTheScreenAsTheMatchSays) {
  struct Case {
    int width, height;
    float match;
    float want;
  } cases[] = {
      {720, 1280, 0.5f, 1},     {1440, 2560, 0.0f, 2},          {1080, 1920, 1.0f, 1.5f},
      {1280, 720, 0.5f, 1},     {1280, 720, 0.0f, 16.0f / 9},   {1280, 720, 1.0f, 0.5625f},
      {1536, 2048, 1.0f, 1.6f}, {1536, 2048, 0.0f, 2.1333333f},
  };
  Canvas canvas;
  canvas.SetReferenceResolution({720, 1280});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ComputePixelsPerUnit(c.width, c.height, 2), c.want, 1e-4f);
  }
  // Here the screen's size drops out: the factor 1.5 times the last argument, 2, gives 3. The same
  // 2 has no effect on the cases above.
  canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  canvas.SetScaleFactor(1.5f);
  EXPECT_NEAR(canvas.ComputePixelsPerUnit(720, 1280, 2), 3, 1e-5f);  // HiDPI: points to pixels
}

// The reference is turned to lie or stand like the screen, then the smaller of the two side ratios
// wins. For 800x600 the reference counts as 1280x720: 800 / 1280 is 0.625 and 600 / 720 is 0.833,
// so the scale is 0.625.
TEST(CanvasScale, ExpandKeepsTheWholeReferenceStoodAsTheScreenStands) {
  struct Case {
    int width, height;
    float want;
  } cases[] = {
      {720, 1280, 1},  {1080, 2400, 1.5f}, {2400, 1080, 1.5f}, {1440, 3200, 2},
      {3200, 1440, 2}, {768, 1024, 0.8f},  {1024, 768, 0.8f},  {1080, 1920, 1.5f},
      {1280, 720, 1},  {800, 600, 0.625f}, {720, 1600, 1},     {1600, 720, 1},
  };
  Canvas canvas;
  canvas.SetReferenceResolution({720, 1280});
  canvas.SetMatchWidthOrHeight(0.3f);  // not used by Expand
  canvas.SetScreenMatchMode(CanvasScreenMatchMode::Expand);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const float scale = canvas.ComputePixelsPerUnit(c.width, c.height, 2);
    EXPECT_NEAR(scale, c.want, 1e-4f);
    // The reference's short side fits across the screen's short side, its long along the long.
    const float shortSide = float(std::min(c.width, c.height)) / scale;
    const float longSide = float(std::max(c.width, c.height)) / scale;
    // The small slack absorbs float rounding where a side fits exactly, as 1080 / 1.5 = 720 does.
    EXPECT_GE(shortSide, 720 - 1e-3f);
    EXPECT_GE(longSide, 1280 - 1e-3f);
  }
}

class CanvasLayout : public UiFixture {};

// Counts its object's resize hooks, so a test can tell a size change from a layout that left the
// size alone.
class ResizeCounter : public Component {
  TW_COMPONENT(ResizeCounter, Component)
 public:
  int resizes = 0;
  void OnResize() override { ++resizes; }
};

TEST_F(CanvasLayout, MapsLayoutUnitsToScreenPixels) {
  SceneObject* box = nullptr;
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    box = &canvas.AddChild("Box");
    box->Rect().SetAnchors({0, 1}, {0, 1});  // upper-left corner
    box->Rect().SetPivot({0, 1});
    box->Rect().SetSizeDelta({100, 50});
    box->Rect().SetAnchoredPosition({20, -10});
  });
  GetScreen().SetSize(1440, 2560);
  Frame();
  PixelRect r = ScreenRect(*box);
  // At twice the reference size each unit is two pixels: 20 right and 10 down from the corner
  // become (40, 20), and 100 x 50 becomes 200 x 100. The negative y offset points down because
  // layout y grows upwards.
  EXPECT_EQ(r, (PixelRect{40, 20, 200, 100}));
  EXPECT_EQ(MappingOf(*box).scale, 2);
  // The canvas itself fills the screen in its own units.
  EXPECT_EQ(rt.Find("Canvas")->Rect().LocalRect().width, 720);
}

TEST_F(CanvasLayout, ResizeHooksRunWhenASizeChangesAndLayoutOnlyOnChange) {
  ResizeCounter* stretched = nullptr;
  ResizeCounter* fixed = nullptr;
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    SceneObject& s = canvas.AddChild("Stretched");
    s.Rect().Stretch();
    stretched = &s.AddComponent<ResizeCounter>();
    fixed = &Box(canvas, "Fixed", {100, 100}, {50, 50}).AddComponent<ResizeCounter>();
  });
  Frame();
  // The first layout counts as a size change, so both counters start from 1 rather than 0.
  EXPECT_EQ(stretched->resizes, 1);
  EXPECT_EQ(fixed->resizes, 1);
  // The counters are read after the first frame has settled the scene; the five idle frames must
  // leave them as they are.
  auto passes = ui.LayoutPassCount();
  auto builds = ui.DrawListBuildCount();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ui.LayoutPassCount(), passes) << "nothing changed, nothing laid out";
  EXPECT_EQ(ui.DrawListBuildCount(), builds);
  EXPECT_EQ(renderer->frames, 1) << "nor handed to the renderer";

  // Landscape at match 0.5 keeps the scale at 1: the stretched child changes size, the fixed one
  // not.
  GetScreen().SetSize(1280, 720);
  Frame();
  EXPECT_EQ(stretched->resizes, 2);
  EXPECT_EQ(fixed->resizes, 1);
  EXPECT_EQ(stretched->Object().Rect().LocalRect().width, 1280);
}

TEST_F(CanvasLayout, EitherSideAloneIsASizeChangeAndAMoveIsNone) {
  ResizeCounter* box = nullptr;
  rt.Build([&] {
    box = &Box(MakeCanvas(), "Box", {100, 100}, {50, 50}).AddComponent<ResizeCounter>();
  });
  Frame();
  RectTransform& rect = box->Object().Rect();
  // The cases run in order on one box and build on each other. The height case repeats the width
  // of 80 set before it, so the height alone differs there.
  struct Case {
    const char* name;
    std::function<void()> change;
    int resizes;
  } cases[] = {
      {"the width",
       [&] {
         rect.SetSizeDelta({80, 50});
       },
       1},
      {"the height",
       [&] {
         rect.SetSizeDelta({80, 90});
       },
       1},
      {"a move",
       [&] {
         rect.SetAnchoredPosition({300, 300});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count already includes the first layout, so each case compares the increase and not the
    // total.
    const int before = box->resizes;
    c.change();
    Frame();
    EXPECT_EQ(box->resizes - before, c.resizes);
  }
}

TEST_F(CanvasLayout, DrawsShownObjectsInHierarchyOrderWithTheirLooks) {
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    Image& back = ImageBox(canvas, "Back", {360, 640}, {720, 1280});
    back.SetColor({0, 0, 1, 1});
    Text& label = Box(back.Object(), "Label", {100, 100}, {200, 40}).AddComponent<Text>();
    label.SetText("Hello");
    label.SetFontSize(20);
    ImageBox(canvas, "Hidden", {10, 10}, {10, 10}).Object().SetActive(false);
    ImageBox(canvas, "Front", {50, 50}, {20, 20}).SetColor({1, 0, 0, 0.5f});
  });
  GetScreen().SetSize(1440, 2560);
  Frame();
  // Back, its child Label, then Front: a child follows its parent and comes before the parent's
  // next sibling. The inactive Hidden box adds no item.
  ASSERT_EQ(renderer->items.size(), 3u);
  EXPECT_EQ(renderer->items[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(renderer->items[1].kind, DrawItem::Kind::Text);
  EXPECT_EQ(renderer->items[1].text, "Hello");
  EXPECT_EQ(renderer->items[1].fontSize, 40) << "font size scales with the canvas";
  // Front spans 40 to 60 units on both axes. Doubled, its left edge is at 80 and its upper edge
  // 120 pixels above the bottom, which is 2560 - 120 = 2440 from the top.
  EXPECT_EQ(renderer->items[2].rect, (PixelRect{80, 2440, 40, 40}));
  EXPECT_EQ(renderer->size, (Vec2{1440, 2560}));

  rt.Find("Canvas/Hidden")->SetActive(true);
  rt.Find("Canvas/Back")->GetComponent<Image>()->SetColor({0, 1, 0, 1});
  Frame();
  // The shown box adds the fourth item, and the new colour must arrive in the same frame.
  ASSERT_EQ(renderer->items.size(), 4u);
  EXPECT_EQ(renderer->items[0].color, (Color{0, 1, 0, 1}));
}

TEST_F(CanvasLayout, RotatedObjectsAreDrawnTurnedAboutTheirPivot) {
  Image* image = nullptr;
  rt.Build([&] {
    image = &ImageBox(MakeCanvas(), "Turned", {200, 300}, {100, 40});
    image->Object().Rect().SetLocalEulerZ(30);
  });
  Frame();
  ASSERT_EQ(renderer->items.size(), 1u);
  const DrawItem& item = renderer->items[0];
  EXPECT_EQ(item.rotation, 30);
  EXPECT_EQ(item.pivotX, 200);
  // The pivot at 300 units from the bottom is 1280 - 300 = 980 pixels from the top. The item's
  // rectangle stays unturned around it, from 960 to 1000, and the angle travels separately.
  EXPECT_EQ(item.pivotY, 980);
  EXPECT_EQ(item.rect, (PixelRect{150, 960, 100, 40}));
  EXPECT_EQ(ScreenRotation(image->Object()), 30);
}

TEST_F(CanvasLayout, TextMeasuresWithoutFontsWhenNoMeasurerIsSet) {
  Text* label = nullptr;
  rt.Build([&] {
    label = &Box(MakeCanvas(), "Label", {100, 100}, {100, 40}).AddComponent<Text>();
    label->SetFontSize(20);
  });
  Frame();
  label->SetText("abcd efgh");  // 9 characters at half the size: 90 wide, fits in one line
  EXPECT_EQ(label->PreferredSize().x, 90);
  // One line is 1.2 times the font size, so size 20 gives 24, and the two wrapped lines below give
  // 48.
  EXPECT_EQ(label->PreferredSize().y, 24);
  label->SetText("abcd efgh ijkl");  // 140 wide: wraps after "efgh"
  EXPECT_EQ(label->PreferredSize().y, 48);
  label->SetText("日本語");  // wide characters: a whole size each
  // Three characters at 20 each make 60; at the half width of Latin letters they would measure 30.
  EXPECT_EQ(label->PreferredSize().x, 60);
}

}  // namespace
}  // namespace tw
