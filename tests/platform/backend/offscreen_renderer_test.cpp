/*
 * Draws small frames through the SDL off-screen renderer and checks the pixels, the texture cache
 * counts and the written screenshots. Tests build DrawItem values, and Frame clears, draws them in
 * order, ends the frame and copies the pixels out. At and CountWhere read that copy, so they show
 * the last Frame call and nothing the renderer did after it.
 */
#include "platform/backend/sdl/sdl_offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::TempFolder;

// Plain ints, so a failed expectation prints numbers rather than characters.
struct Rgba {
  int r, g, b, a;
};
// Red sits in the top byte and alpha in the lowest: 0xFF800040 splits into 255, 128, 0, 64.
Rgba Split(std::uint32_t p) {
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

class OffscreenRendererTest : public testing::Test {
 protected:
  OffscreenRendererTest() : renderer(std::make_shared<FontLibrary>()) {}

  // The default clear is opaque black, so a pixel no item touched reads 0 in red, green and blue.
  void Frame(const std::vector<DrawItem>& items, Color clear = {0, 0, 0, 1}) {
    renderer.BeginFrame(200, 100, clear);
    for (const auto& item : items) renderer.Draw(item);
    renderer.EndFrame();
    pixels = renderer.Pixels();
  }
  // Assumes the 200-pixel row that Frame draws: (50, 10) is index 2050. An x past 199 would read
  // from the next row instead of failing.
  Rgba At(int x, int y) const { return Split(pixels.at(size_t(y) * 200 + size_t(x))); }
  // Takes a plain function pointer, so a lambda passed here cannot capture anything.
  int CountWhere(bool (*test)(Rgba)) const {
    int n = 0;
    for (auto p : pixels) n += test(Split(p)) ? 1 : 0;
    return n;
  }
  // The pivot is the centre of the rectangle given here; changing item.rect later does not move
  // it.
  static DrawItem Quad(PixelRect rect, Color color) {
    DrawItem item;
    item.rect = rect;
    item.color = color;
    item.pivotX = rect.x + rect.width / 2;
    item.pivotY = rect.y + rect.height / 2;
    return item;
  }
  SpritePtr WriteSprite(const std::string& name, const std::string& svg) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->file = folder.Write(name + ".svg", svg);
    return sprite;
  }
  // An opaque white square in the middle half of a transparent field.
  SpritePtr SquareSprite() {
    // In a 100 x 100 quad the picture is scaled by 2.5, so the square covers 25 to 75 on both
    // axes: (50, 50) and (30, 50) are on it, (10, 10) and (50, 10) are off it.
    return WriteSprite("square", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
      <rect x="10" y="10" width="20" height="20" fill="#ffffff"/></svg>)");
  }

  // Declared before the renderer, so it is destroyed after it.
  TempFolder folder;
  SdlOffscreenRenderer renderer;
  std::vector<std::uint32_t> pixels;
};

TEST_F(OffscreenRendererTest, QuadsTakeTheirColourAndClipRectanglesCutThem) {
  DrawItem red = Quad({20, 20, 60, 60}, {1, 0, 0, 1});
  DrawItem clipped = Quad({100, 20, 80, 60}, {0, 0, 1, 1});
  // The quad spans x from 100 to 180 and the clip keeps 100 to 140, so x = 120 is blue and x = 160
  // shows the green clear.
  clipped.clip = PixelRect{100, 20, 40, 60};
  Frame({red, clipped}, {0, 1, 0, 1});
  EXPECT_EQ(At(50, 50).r, 255);
  EXPECT_EQ(At(50, 50).g, 0);
  EXPECT_EQ(At(10, 10).g, 255);   // the clear colour
  EXPECT_EQ(At(120, 50).b, 255);  // inside the clip
  EXPECT_EQ(At(160, 50).g, 255);  // cut off
}

TEST_F(OffscreenRendererTest, HalfAlphaBlendsOverWhatIsBelow) {
  Frame({Quad({0, 0, 200, 100}, {1, 1, 1, 0.5f})}, {0, 0, 0, 1});
  // Half of 255 over black is 127.5; the tolerance allows for rounding.
  EXPECT_NEAR(At(100, 50).r, 128, 2);
}

TEST_F(OffscreenRendererTest, RotationTurnsAboutThePivot) {
  // A wide bar turned a quarter about its centre becomes a tall one.
  DrawItem bar = Quad({60, 45, 80, 10}, {1, 1, 1, 1});
  // Unturned, the bar covers x 60 to 140 and y 45 to 55. A quarter turn about (100, 50) makes that
  // x 95 to 105 and y 10 to 90, so the two probes swap.
  Frame({bar});
  EXPECT_EQ(At(100, 20).r, 0);
  EXPECT_EQ(At(70, 50).r, 255);
  bar.rotation = 90;
  Frame({bar});
  EXPECT_EQ(At(100, 20).r, 255);
  EXPECT_EQ(At(70, 50).r, 0);
}

TEST_F(OffscreenRendererTest, SvgSpritesDrawAtTheirPixelSizeWithColourModulation) {
  DrawItem image = Quad({0, 0, 100, 100}, {1, 0.5f, 0, 1});
  image.sprite = SquareSprite();
  Frame({image});
  EXPECT_EQ(At(50, 50).r, 255);
  EXPECT_NEAR(At(50, 50).g, 128, 2);
  EXPECT_EQ(At(10, 10).r, 0);  // transparent part of the sprite
  ASSERT_NE(renderer.Textures(), nullptr);
  EXPECT_EQ(renderer.Textures()->SpriteCount(), 1u);
  Frame({image});
  EXPECT_EQ(renderer.Textures()->SpriteCount(), 1u) << "the same size is not rasterised again";
  image.rect.width = 60;
  Frame({image});
  EXPECT_EQ(renderer.Textures()->SpriteCount(), 2u) << "a new size is rasterised anew";
}

TEST_F(OffscreenRendererTest, UnreadableSpritesDrawNothing) {
  DrawItem image = Quad({0, 0, 100, 100}, {1, 1, 1, 1});
  auto missing = std::make_shared<Sprite>();
  missing->file = folder.File("nothing-here.svg");
  image.sprite = missing;
  Frame({image});
  EXPECT_EQ(At(50, 50).r, 0);
}

TEST_F(OffscreenRendererTest, ShineBrightensOnlyTheImagesOpaquePixels) {
  // A tint of 0.2 gives about 51, which leaves room below 255 for the gain of more than 100
  // expected later.
  DrawItem image = Quad({0, 0, 100, 100}, {0.2f, 0.2f, 0.2f, 1});
  image.sprite = SquareSprite();
  Frame({image});
  int plain = At(50, 50).r;
  Material material;
  material.SetFloat("_ShineLocation", 0.5f);
  material.SetFloat("_ShineXStep", 0);
  material.SetFloat("_ShineYStep", 1);
  // The item holds a pointer, so the material must outlive the draw, and the later change of
  // _ShineLocation reaches the next frame without touching the item.
  image.material = &material;
  Frame({image});
  EXPECT_GT(At(50, 50).r, plain + 100) << "the band's middle lights the image";
  EXPECT_EQ(At(50, 10).r, 0) << "the band stays off the transparent pixels";
  EXPECT_EQ(At(30, 50).r, plain) << "outside the band nothing changes";
  material.SetFloat("_ShineLocation", 0);
  Frame({image});
  EXPECT_EQ(At(50, 50).r, plain) << "at the start of its sweep the band is off the image";
}

// Tests red alone, so white and red text both count, while faint edge pixels do not.
bool Lit(Rgba p) {
  return p.r > 128;
}

TEST_F(OffscreenRendererTest, TextDrawsInEveryScriptAndIsCachedAcrossColours) {
  DrawItem text = Quad({0, 0, 200, 100}, {1, 1, 1, 1});
  text.kind = DrawItem::Kind::Text;
  text.fontSize = 24;
  for (const char* s : {"Gallery", "画廊", "ギャラリー"}) {
    text.text = s;
    Frame({text});
    EXPECT_GT(CountWhere(Lit), 40) << s;
  }
  // Counted after all three strings, with the last one still in the item, so the next frame
  // differs in colour alone.
  size_t cached = renderer.Textures()->TextCount();
  text.color = {1, 0, 0, 1};
  Frame({text});
  EXPECT_EQ(renderer.Textures()->TextCount(), cached) << "colour is modulation, not a new raster";
  // No green left shows that the reused white raster was really tinted red.
  EXPECT_EQ(CountWhere([](Rgba p) { return p.g > 128; }), 0);
  text.text = "ギャラリー!";
  Frame({text});
  EXPECT_EQ(renderer.Textures()->TextCount(), cached + 1);
}

TEST_F(OffscreenRendererTest, TextAlignmentPlacesItInItsRectangle) {
  DrawItem text = Quad({0, 0, 200, 100}, {1, 1, 1, 1});
  text.kind = DrawItem::Kind::Text;
  text.text = "ab";
  text.fontSize = 20;
  // Counts lit pixels of the latest frame in columns from up to but not including to, over all 100
  // rows.
  auto litColumns = [&](int from, int to) {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = from; x < to; ++x) n += Lit(At(x, y)) ? 1 : 0;
    return n;
  };
  text.alignment = TextAnchor::UpperLeft;
  Frame({text});
  EXPECT_GT(litColumns(0, 50), 0);
  EXPECT_EQ(litColumns(150, 200), 0);
  text.alignment = TextAnchor::LowerRight;
  Frame({text});
  EXPECT_EQ(litColumns(0, 50), 0);
  EXPECT_GT(litColumns(150, 200), 0);
}

TEST_F(OffscreenRendererTest, ScreenshotsWriteTheLastFrameAsPng) {
  std::string error;
  EXPECT_FALSE(renderer.SaveScreenshot(folder.File("none.png"), error));
  EXPECT_EQ(error, "no frame has been drawn yet");
  // Red on the left and blue on the right make a mirrored picture or swapped channels show up in
  // the comparison.
  Frame({Quad({0, 0, 100, 100}, {1, 0, 0, 1})}, {0, 0, 1, 1});
  std::string path = folder.File("shot.png");
  ASSERT_TRUE(renderer.SaveScreenshot(path, error)) << error;
  auto image = ReadPng(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 200);
  EXPECT_EQ(image->height, 100);
  EXPECT_EQ(image->pixels, pixels);
}

// A screenshot that is not written whole is an error naming why, never a success.
TEST_F(OffscreenRendererTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  Frame({Quad({0, 0, 100, 100}, {1, 0, 0, 1})});
  // The causes fail at different points: /dev/full opens but refuses the data, the missing folder
  // stops the opening, and a NUL would cut the name short for a C call. That last path would then
  // become shot.png, which is why its absence is checked at the end.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/full", "cannot write '/dev/full': No space left on device"},
      {folder.File("no/such/folder/shot.png"), "No such file or directory"},
      {folder.File("shot.png") + std::string(1, '\0') + ".txt", "NUL byte"},
  };
  for (const auto& [path, cause] : cases) {
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot(path, error)) << cause;
    EXPECT_NE(error.find(cause), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

TEST_F(OffscreenRendererTest, ANewFrameSizeStartsAFreshSurface) {
  // Starts at 200 x 100 so that the next frame really changes the size.
  Frame({Quad({0, 0, 100, 100}, {1, 0, 0, 1})});
  renderer.BeginFrame(50, 40, {0, 0, 0, 1});
  renderer.EndFrame();
  EXPECT_EQ(renderer.Width(), 50);
  EXPECT_EQ(renderer.Height(), 40);
  // Asks the renderer, because the fixture's copy still holds the 20000 pixels of the first frame.
  EXPECT_EQ(renderer.Pixels().size(), 50u * 40u);
}

}  // namespace
}  // namespace tw
