/*
 * Runs the start-up scene without a window but with real fonts, and checks its glyphs, wording,
 * layout and the effect of choosing a language. The font test needs only the font library, while
 * the others share a fixture that opens the scene afresh for each test and screen size. Both the
 * glyph check and the wording check lean on StartUpTexts: one proves that the listed texts can be
 * drawn, the other that the scene shows no text outside the list. A new caption therefore has to
 * be added to that list.
 */
#include "scenes/startup_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "localisation/localization_manager.h"
#include "localisation/menu_select_language.h"
#include "offscreen_screen_fixture.h"
#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"

namespace tw {
namespace {

// The message gives the first missing character in hexadecimal, so a missing 中 would read U+4e2d.
TEST(StartUpFonts, EveryTextHasAllItsGlyphsInItsFace) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.IsUsable());
  for (const std::string& text : StartUpTexts())
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
      auto missing = fonts.MissingGlyphs(text, style);
      EXPECT_TRUE(missing.empty()) << "'" << text << "' in style " << int(style) << " lacks U+"
                                   << std::hex << (missing.empty() ? 0u : unsigned(missing[0]));
    }
}

// Touching edges do not count as an overlap, because all four comparisons are strict.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The start-up scene on a first run, laid out at one screen size with the real fonts, and a
// stand-in for the play scene it opens.
class StartUpScreenTest : public scenes_test::OffscreenScreenTest {
 protected:
  void SetUp() override {
    OpenScreen();
    runtime.Log().SetEcho(false);
    RegisterScenes(runtime);
    runtime.RegisterScene(std::string(kPlaySceneName), [](Runtime& r) { r.CreateObject("Play"); });
    runtime.OpenScene(kStartUpSceneName);
    backend->Step(2);
  }
};

TEST_P(StartUpScreenTest, TheMenuAsksInThreeLanguagesWithEachLanguageInItsOwnScript) {
  ASSERT_TRUE(Find("MenuSelectLanguage").IsShown());
  auto caption = [&](const std::string& button) {
    return Find(button).FindChild("Label")->GetComponent<Text>()->text();
  };
  EXPECT_EQ(caption("btnEnglish"), "English");
  EXPECT_EQ(caption("btnChinese"), "中文");
  EXPECT_EQ(caption("btnJapanese"), "日本語");
  EXPECT_EQ(Find("Title").GetComponent<Text>()->text(), "Tarnwell Match");
  // Every text of the scene is one of its listed texts; the house promotions' count-down is theirs.
  auto listed = StartUpTexts();
  for (Text* text : runtime.FindAll<Text>()) {
    // Finding the prefix at position 0 means the path starts with it, so only objects below a root
    // named AdSystem are skipped.
    if (text->Object().Path().rfind("AdSystem/", 0) == 0) continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), text->text()), listed.end()) << text->text();
  }
}

// Compares each text's preferred size with its own rectangle, with one unit of slack: a rectangle
// 200 wide accepts a text wanting 201.
TEST_P(StartUpScreenTest, EverythingFitsOnScreenOnOneLineAndTheButtonsStandApart) {
  auto [w, h] = GetParam();
  for (Text* text : runtime.FindAll<Text>()) {
    SceneObject& o = text->Object();
    SCOPED_TRACE(o.Path());
    PixelRect r = ScreenRect(o);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, float(w) + 0.5f);
    EXPECT_LE(r.y + r.height, float(h) + 0.5f);
    Vec2 wanted = text->PreferredSize();
    Rect own = o.Rect().LocalRect();
    EXPECT_LE(wanted.x, own.width + 1) << "'" << text->text() << "' runs out of its rectangle";
    EXPECT_LE(wanted.y, own.height + 1) << "'" << text->text() << "' needs a second line";
  }
  const PixelRect brand = ScreenRect(Find("Brand"));
  const PixelRect menu = ScreenRect(Find("MenuSelectLanguage"));
  EXPECT_FALSE(Overlap(brand, menu));
  const char* buttons[] = {"btnEnglish", "btnChinese", "btnJapanese"};
  for (int i = 0; i < 3; ++i) {
    const PixelRect a = ScreenRect(Find(buttons[i]));
    EXPECT_GE(a.height, 44) << buttons[i] << " is big enough for a finger";
    // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2, then 1 with 2.
    for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(Overlap(a, ScreenRect(Find(buttons[j]))));
  }
}

TEST_P(StartUpScreenTest, TappingALanguageStoresItAndOpensThePlaySceneInIt) {
  Input& input = *runtime.GetService<Input>();
  input.InjectTap(ScreenCenter(Find("btnJapanese")));
  backend->Step(1);
  // The default of -1 tells a choice that was never stored from a stored index; Japanese is 2,
  // counting from English as 0.
  EXPECT_EQ(runtime.Prefs().GetInt("Screen_Language", -1), 2);
  backend->Step(2);
  EXPECT_EQ(runtime.SceneName(), kPlaySceneName);
  ASSERT_TRUE(LocalizationManager::instance);
  EXPECT_EQ(LocalizationManager::instance->GetLanguageIndex(), 2);
  // A translated string shows that the Japanese table is really in use, beyond the index being
  // set.
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "終了");
  EXPECT_TRUE(runtime.Log().Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, StartUpScreenTest,
                         testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const auto& info) {
                           // GoogleTest needs unique names within a suite, so a second portrait
                           // size would need its dimensions in the name.
                           return info.param.first < info.param.second ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace tw
