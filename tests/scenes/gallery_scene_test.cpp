/*
 * Checks the gallery scene's texts against the fonts, and its layout, drawing and widgets on a
 * real-sized offscreen screen held both ways. The list from GalleryTexts joins the two font tests:
 * one proves that the faces can draw each listed string, the other that the opened scene shows no
 * string outside the list. The screen tests share a fixture that opens the scene and runs it for a
 * while, then find objects by name, inject input at their centres and step a frame before reading
 * the result.
 */
#include "scenes/gallery_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "offscreen_screen_fixture.h"
#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

// Each string is tried in each of the four styles, since a style may be drawn from another face
// with other glyphs.
TEST(GalleryFonts, EveryTextHasAllItsGlyphsInItsFace) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.IsUsable());
  auto texts = GalleryTexts();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  ASSERT_GT(texts.size(), 20u);
  for (const std::string& text : texts) {
    for (FontStyle style :
         {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
      auto missing = fonts.MissingGlyphs(text, style);
      EXPECT_TRUE(missing.empty()) << "'" << text << "' in style " << int(style) << " lacks U+"
                                   << std::hex << (missing.empty() ? 0u : unsigned(missing[0]))
                                   << " in " << fonts.PrimaryFace(text, style).family;
    }
  }
}

// No input is given, so this covers the texts the scene opens with; those that appear after a tap
// are not reached. The comparison is exact, so a changed label has to be changed in the list as
// well.
TEST(GalleryFonts, TheSceneShowsNoTextOutsideTheList) {
  Runtime runtime;
  HeadlessBackend backend(runtime, {});
  RegisterScenes(runtime);
  runtime.OpenScene(kGallerySceneName);
  backend.Step(2);
  auto listed = GalleryTexts();
  for (Text* text : runtime.FindAll<Text>()) {
    if (text->text().empty()) continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), text->text()), listed.end()) << text->text();
  }
}

class GalleryScreenTest : public scenes_test::OffscreenScreenTest {
 protected:
  // Scenes are opened by name, so they must be registered first.
  void SetUp() override {
    OpenScreen();
    RegisterScenes(runtime);
    runtime.OpenScene(kGallerySceneName);
    backend->Step(60);
  }
  // Looks the object up at each call, so the point follows the current layout.
  Vec2 Centre(const std::string& name) { return ScreenCenter(Find(name)); }
};

TEST_P(GalleryScreenTest, ScreenshotIsNotBlank) {
  auto [w, h] = GetParam();
  std::string path = ShotPath("gallery");
  ASSERT_TRUE(backend->Screenshot(path));
  auto image = ReadPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, w);
  ASSERT_EQ(image->height, h);
  std::map<std::uint32_t, int> colours;
  for (auto p : image->pixels) ++colours[p];
  EXPECT_GT(colours.size(), 500u) << "sprites and anti-aliased text give many colours";
  int commonest = 0;
  for (auto& [c, n] : colours) commonest = std::max(commonest, n);
  // On 720 x 1280 the limit is 691200 of 921600 pixels, which a mostly empty background would
  // exceed.
  EXPECT_LT(commonest, int(image->pixels.size()) * 3 / 4) << "no colour covers most of the picture";
  // Both panels show something: each half of the long side has many colours of its own.
  for (int half = 0; half < 2; ++half) {
    std::map<std::uint32_t, int> part;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The split follows the long side: from row 640 down on 720 x 1280, from column 640 on
        // when lying.
        bool second = h > w ? y >= h / 2 : x >= w / 2;
        if (second == (half == 1)) ++part[image->pixels[size_t(y) * size_t(w) + size_t(x)]];
      }
    EXPECT_GT(part.size(), 200u) << "half " << half;
  }
}

TEST_P(GalleryScreenTest, EveryLabelFitsOnScreenAndInItsRectangle) {
  auto [w, h] = GetParam();
  SceneObject& scrolled = Find("Content");  // its rows are clipped and may lie off screen
  for (Text* text : runtime.FindAll<Text>()) {
    SceneObject& o = text->Object();
    if (!o.IsShown() || text->text().empty() || o.IsDescendantOf(scrolled)) continue;
    SCOPED_TRACE(o.Path());
    PixelRect r = ScreenRect(o);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, float(w) + 0.5f);
    EXPECT_LE(r.y + r.height, float(h) + 0.5f);
    // Only the height is compared: a text too wide for its rectangle wraps, and the added line
    // shows as a greater preferred height.
    Vec2 wanted = text->PreferredSize();
    Rect own = o.Rect().LocalRect();
    EXPECT_LE(wanted.y, own.height + 1) << "'" << text->text() << "' needs a second line";
  }
}

TEST_P(GalleryScreenTest, WidgetsAnswerTheirInput) {
  Input& input = *runtime.GetService<Input>();
  auto text = [&](const std::string& name) { return Find(name).GetComponent<Text>()->text(); };

  input.InjectTap(Centre("Button"));
  backend->Step(1);
  EXPECT_EQ(text("Clicks"), "Clicked 1 time");
  EXPECT_FALSE(runtime.FindAll<ParticleSystem>().empty());

  input.InjectTap(Centre("Toggle"));
  backend->Step(1);
  // The toggle starts on, so a single tap turns it off.
  EXPECT_FALSE(Find("Toggle").GetComponent<Toggle>()->isOn());
  EXPECT_EQ(Find("Toggle").FindChild("Label")->GetComponent<Text>()->text(), "Toggle is off");

  // The tap gives the field the focus, and a frame must pass before the text is injected. The text
  // mixes one-byte and multi-byte UTF-8 characters, which must all reach the echo whole.
  input.InjectTap(Centre("InputField"));
  backend->Step(1);
  input.InjectText("héllo 你好");
  backend->Step(1);
  EXPECT_EQ(text("Echo"), "You typed: héllo 你好");
}

TEST_P(GalleryScreenTest, ParticleCopiesRetireThemselves) {
  Input& input = *runtime.GetService<Input>();
  // A frame after each tap keeps the five clicks apart, so each can start its own burst.
  for (int i = 0; i < 5; ++i) {
    input.InjectTap(Centre("Button"));
    backend->Step(1);
  }
  backend->Wait(1.5);  // longer than a burst lives, shorter than the cue's own interval
  size_t alive = 0;
  // The search also returns templates, which stay for good and are not counted.
  for (ParticleSystem* p : runtime.FindAll<ParticleSystem>())
    alive += p->Object().IsTemplate() ? 0 : 1;
  // One is allowed because the cue also plays at its own interval, which can fall due once during
  // the wait.
  EXPECT_LE(alive, 1u);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, GalleryScreenTest,
                         testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so a second size of
                           // either orientation would need a name that tells it apart.
                           return info.param.first < info.param.second ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace tw
