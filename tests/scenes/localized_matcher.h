#pragma once
// The play scene "Matcher" in one language at one screen size with the real fonts, and the views
// a player opens in it, for the checks that every label of every view fits.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/matcher_manager.h"
#include "localisation/localization_manager.h"
#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_level_selection.h"
#include "menus/menu_pause.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"
#include "scores/menu_high_score_board.h"

namespace tw::scenes_test {

class LocalizedMatcher : public testing::Test {
 protected:
  // A fatal failure here stops the test before its body runs.
  void Open(const std::string& language, int width, int height) {
    width_ = width;
    height_ = height;
    backend = std::make_unique<HeadlessBackend>(
        rt, HeadlessOptions{.width = width, .height = height, .prefsFile = {}});
    SdlGraphics graphics = CreateOffscreenGraphics();
    backend->SetTextMeasurer(std::move(graphics.measurer));
    backend->SetScreenshotRenderer(std::move(graphics.renderer));
    Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
    rt.Log().SetEcho(false);
    LocalizationManager* localization = nullptr;
    rt.Build([&] {
      localization = &rt.CreateObject("Localization").AddComponent<LocalizationManager>();
    });
    localization->LoadLocalizedText("Tarnwell_" + language + ".json");
    ASSERT_TRUE(localization->GetIsReady());
    RegisterScenes(rt);
    rt.OpenScene(kMatcherSceneName);
    backend->Step(2);
    manager = rt.FindFirst<MatcherManager>();
    ASSERT_NE(manager, nullptr);
  }

  // Opens each view in turn (the level selection first, then each in its place), runs `check` on
  // it, and closes it again.
  void ForEachView(const std::function<void(const char* view)>& check) {
    const std::pair<const char*, std::function<void(MatcherManager&)>> views[] = {
        {"levels", [](MatcherManager&) {}},
        {"board", [](MatcherManager& m) { m.SetLevel(401); }},
        {"pause", [](MatcherManager& m) { m.Pause(); }},
        {"scores", [](MatcherManager& m) { m.ScoreBoard(); }},
        {"about", [](MatcherManager& m) { m.menuAbout->ShowMenu(true); }},
        {"privacy", [](MatcherManager& m) { m.menuPrivacyPolicy->ShowMenu(true); }},
        {"question", [](MatcherManager& m) { m.NewGame(); }},
    };
    for (const auto& [name, open] : views) {
      SCOPED_TRACE(name);
      if (std::string(name) != "levels") manager->menuLevelSelection->ShowMenu(false);
      open(*manager);
      backend->Step(2);
      check(name);
      for (MenuUserInterface* menu :
           {static_cast<MenuUserInterface*>(manager->menuPause.get()),
            static_cast<MenuUserInterface*>(manager->menuAbout.get()),
            static_cast<MenuUserInterface*>(manager->menuPrivacyPolicy.get()),
            static_cast<MenuUserInterface*>(manager->menuConfirmation.get()),
            static_cast<MenuUserInterface*>(manager->menuHighScoreBoard.get())})
        menu->ShowMenu(false);
    }
  }

  // Every shown label lies on the screen and needs no more room than its rectangle gives. Where
  // the level list scrolls, its view clips the labels, so they are left out.
  void ExpectEveryLabelFits(bool levelListScrolls) {
    for (Text* text : rt.FindAll<Text>()) {
      SceneObject& o = text->Object();
      if (!o.IsShown() || text->text().empty()) continue;
      if (levelListScrolls && o.Path().find("/ScrollView/Content/") != std::string::npos) continue;
      SCOPED_TRACE(o.Path() + " '" + text->text() + "'");
      PixelRect r = ScreenRect(o);
      EXPECT_GE(r.x, -0.5f);
      EXPECT_GE(r.y, -0.5f);
      EXPECT_LE(r.x + r.width, float(width_) + 0.5f);
      EXPECT_LE(r.y + r.height, float(height_) + 0.5f);
      Vec2 wanted = text->PreferredSize();
      Rect own = o.Rect().LocalRect();
      EXPECT_LE(wanted.y, own.height + 1) << "taller than its rectangle";
      EXPECT_LE(wanted.x, own.width + 1) << "wider than its rectangle";
    }
  }

  Runtime rt;
  std::unique_ptr<HeadlessBackend> backend;
  MatcherManager* manager = nullptr;

 private:
  int width_ = 0;
  int height_ = 0;
};

// Two screen rectangles that at most touch, within half a pixel.
inline bool Apart(const PixelRect& a, const PixelRect& b) {
  return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
         a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
}

}  // namespace tw::scenes_test
