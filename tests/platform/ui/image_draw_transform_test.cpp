// An image's draw transform changes how its picture is drawn and nothing else: not its rectangle,
// its hit area, its sprite or its colour. An overlay is drawn over the picture, moved with it.

#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "ui_fixture.h"

namespace tw {
namespace {

SpritePtr NamedSprite(const char* name) {
  return std::make_shared<const Sprite>(Sprite{name, ""});
}

class DrawTransform : public test::UiFixture {
 protected:
  DrawTransform() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      image = &ImageBox(canvas, "Card", {200, 300}, {100, 160});
      image->SetSprite(face);
      image->SetColor({1, 1, 1, 0.5f});
    });
    Frame();
  }
  const DrawItem& Drawn() const {
    EXPECT_EQ(renderer->items.size(), 1u);
    return renderer->items.front();
  }

  SpritePtr face = NamedSprite("face");
  SpritePtr back = NamedSprite("back");
  Image* image = nullptr;
};

TEST_F(DrawTransform, ScalesAboutTheCentreMovesTintsAndSwapsTheSpriteOnlyWhenDrawn) {
  const PixelRect rest = Drawn().rect;
  EXPECT_EQ(rest, (PixelRect{150, 900, 100, 160}));
  image->SetDrawTransform({{0.5f, 1.25f}, {10, 20}, {1, 0, 0.5f, 0.5f}, back, nullptr});
  Frame();
  const DrawItem& item = Drawn();
  // Centre (200, 980) in pixels, moved 10 right and 20 up.
  EXPECT_EQ(item.rect, (PixelRect{185, 860, 50, 200}));
  EXPECT_EQ(item.sprite, back);
  EXPECT_EQ(item.rasterWidth, 100);  // the sprite keeps the raster of its resting size
  EXPECT_EQ(item.rasterHeight, 160);
  EXPECT_EQ(item.color, (Color{1, 0, 0.5f, 0.25f}));
  EXPECT_EQ(item.pivotX, 210);
  EXPECT_EQ(item.pivotY, 960);
  // What the code and the hit test read stays.
  EXPECT_EQ(image->sprite(), face);
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(ScreenRect(image->Object()), rest);
  EXPECT_EQ(RaycastTop(rt, {155, 905}), &image->Object());  // outside the narrowed picture
  EXPECT_EQ(RaycastTop(rt, {205, 852}), nullptr);           // on the moved picture only
  image->SetDrawTransform({});
  Frame();
  EXPECT_EQ(Drawn().rect, rest);
  EXPECT_EQ(Drawn().sprite, face);
}

TEST_F(DrawTransform, ARotatedPictureNarrowsAlongItsOwnAxesAboutItsCentre) {
  image->Object().Rect().SetLocalEulerZ(90);
  Frame();
  const DrawItem rest = Drawn();
  image->SetDrawTransform({{0.2f, 1}, {}, {1, 1, 1, 1}, nullptr, nullptr});
  Frame();
  const DrawItem& item = Drawn();
  EXPECT_EQ(item.rotation, rest.rotation);
  EXPECT_FLOAT_EQ(item.rect.width, 20);
  EXPECT_FLOAT_EQ(item.rect.height, 160);
  EXPECT_FLOAT_EQ(item.rect.x + item.rect.width / 2, rest.rect.x + rest.rect.width / 2);
  EXPECT_FLOAT_EQ(item.rect.y + item.rect.height / 2, rest.rect.y + rest.rect.height / 2);
  EXPECT_EQ(item.pivotX, rest.pivotX);
}

TEST_F(DrawTransform, AnOverlayIsDrawnOverThePictureWhereThePictureIsDrawnAndUntinted) {
  const SpritePtr mark = NamedSprite("mark");
  image->SetDrawTransform({{0.5f, 1}, {10, 0}, {1, 0, 0, 1}, nullptr, mark});
  Frame();
  ASSERT_EQ(renderer->items.size(), 2u);
  const DrawItem& picture = renderer->items[0];
  const DrawItem& over = renderer->items[1];
  EXPECT_EQ(picture.sprite, face);
  EXPECT_EQ(over.sprite, mark);
  EXPECT_EQ(over.rect, picture.rect);
  EXPECT_EQ(over.pivotX, picture.pivotX);
  EXPECT_EQ(over.color, (Color{1, 1, 1, 0.5f}));  // the image's own alpha, no tint
  image->SetDrawTransform({});
  Frame();
  EXPECT_EQ(Drawn().sprite, face);
}

TEST_F(DrawTransform, SettingTheSameTransformAgainRedrawsNothing) {
  image->SetDrawTransform({{0.5f, 1}, {}, {1, 1, 1, 1}, back, nullptr});
  Frame();
  const auto builds = ui.DrawListBuildCount();
  image->SetDrawTransform({{0.5f, 1}, {}, {1, 1, 1, 1}, back, nullptr});
  Frame();
  EXPECT_EQ(ui.DrawListBuildCount(), builds);
}

}  // namespace
}  // namespace tw
