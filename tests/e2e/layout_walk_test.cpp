// Both scenes at every screen shape, tall and wide, through the driver: in every view the shown
// controls (buttons, texts, the title's emblem) lie on the screen and none overlaps another.
// A control inside a scroll view is clipped by it and is checked against its neighbours only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

// Starts the game once per screen shape and scene, walks through its menus by tapping, and checks
// the geometry of each view it reaches. The driver reports objects by component kind; these are
// reduced to the shown controls with their rectangles, which are then tested against the screen
// edges and against one another. The test parameter serves twice, as the window size passed to the
// game and as the bounds checked. Taps must follow the order in which the menus open and close,
// since each starts from the view the last one left.
struct Size {
  int width, height;
};

struct Control {
  std::string path;
  float x, y, w, h;
  bool scrolled;  // inside a scroll view's content
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << "x" << s.height;
}

// True only for a strict descendant: equal paths fail the length test, which also keeps the index
// below in range. The slash test stops a shared name prefix from counting, so "Canvas/MenuB" is
// not within "Canvas/Menu".
bool Within(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
         path[ancestor.size()] == '/';
}

class LayoutWalk : public ::testing::TestWithParam<Size> {
 protected:
  std::vector<std::string> Arguments(const char* scene) const {
    const Size s = GetParam();
    return {"--scene", scene,
            "--seed",  "2",
            "--prefs", TempDir("walk") + "/prefs.db",
            "--size",  std::to_string(s.width) + "x" + std::to_string(s.height)};
  }

  // The shown controls of the view: below `top` when a menu lies over the rest.
  static std::vector<Control> Controls(DriverClient& game, const std::string& top) {
    // An object that carries two of the kinds asked for is listed twice here; ExpectTidy passes
    // over pairs with the same path.
    std::vector<Control> controls;
    std::vector<std::string> paths;
    for (const char* kind : {"Button", "Text", "UprightRecTransformController"}) {
      const json all = game.Send({{"op", "all"}, {"component", kind}});
      for (const json& p : all["paths"]) paths.push_back(p.get<std::string>());
    }
    for (const std::string& path : paths) {
      // `top` itself is left out as well, because Within is strict.
      if (!top.empty() && !Within(path, top)) continue;
      const json o = game.Find(path)["object"];
      if (!o["shown"].get<bool>()) continue;
      const json& kinds = o["components"];
      // A button stays in the list even when its text is empty, since it still takes up room.
      const bool button = std::find(kinds.begin(), kinds.end(), "Button") != kinds.end();
      if (!button && o.contains("text") && o["text"].get<std::string>().empty())
        continue;  // an empty label shows nothing
      const auto r = o["rect"].get<std::vector<float>>();
      controls.push_back(
          {path, r[0], r[1], r[2], r[3], path.find("/ScrollView/Content/") != std::string::npos});
    }
    return controls;
  }

  void ExpectTidy(DriverClient& game, const std::string& view, const std::string& top = "") {
    SCOPED_TRACE(view);
    const Size s = GetParam();
    const std::vector<Control> controls = Controls(game, top);
    // Without this, a view with no controls found would pass both loops below unchecked.
    EXPECT_FALSE(controls.empty());
    for (const Control& c : controls) {
      if (c.scrolled) continue;
      // Half a unit of slack absorbs fractional layout: at width 720 a right edge of 720.4 passes
      // and 720.6 fails.
      EXPECT_TRUE(c.x >= -0.5f && c.y >= -0.5f && c.x + c.w <= float(s.width) + 0.5f &&
                  c.y + c.h <= float(s.height) + 0.5f)
          << c.path << " lies off the screen at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control &a = controls[i], &b = controls[j];
        // A label lies on its own button by design, so parent and descendant are not compared.
        if (Within(a.path, b.path) || Within(b.path, a.path) || a.path == b.path) continue;
        if (a.scrolled != b.scrolled) continue;  // the list is clipped by its view
        // One separating side is enough. If a ends at x 110 and b starts at 109.6, they count as
        // apart; if b starts at 109, they must be apart vertically.
        const bool apart = a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f ||
                           a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
        EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
      }
  }
  // The hit may be a child of the control, such as its label, so only the leading part of the path
  // is compared. A hit that is not a string becomes empty and fails.
  void Tap(DriverClient& game, const std::string& path) {
    const json answer = game.Tap(path);
    ASSERT_EQ(answer["hit"].is_string() ? answer["hit"].get<std::string>().substr(0, path.size())
                                        : std::string(),
              path)
        << answer.dump();
    game.Step(2);
  }
};

TEST_P(LayoutWalk, EveryViewOfThePlaySceneIsTidy) {
  DriverClient game(Arguments("Matcher"));
  game.Step(3);
  const std::string menus = "Canvas/Menus/";
  ExpectTidy(game, "levels", menus + "MenuLevelSelection");
  Tap(game, menus + "MenuLevelSelection/Panel/ScrollView/Content/Stage3/btnLevel301");
  ExpectTidy(game, "board");
  Tap(game, "Canvas/Commands/btnPause");
  ExpectTidy(game, "pause", menus + "MenuPause");
  Tap(game, menus + "MenuPause/Panel/btnAbout");
  ExpectTidy(game, "about", menus + "MenuAbout");
  // Closing each page uncovers the pause menu, whose next button is then tapped.
  Tap(game, menus + "MenuAbout/Panel/btnOK");
  Tap(game, menus + "MenuPause/Panel/btnPrivacyPolicy");
  ExpectTidy(game, "privacy", menus + "MenuPrivacyPolicy");
  Tap(game, menus + "MenuPrivacyPolicy/Panel/btnOK");
  Tap(game, menus + "MenuPause/Panel/btnQRCode01");
  ExpectTidy(game, "code", menus + "MenuPause/btnQRCode01Large");
  Tap(game, menus + "MenuPause/btnQRCode01Large");
  Tap(game, menus + "MenuPause/Panel/btnResume");
  Tap(game, "Canvas/Commands/btnScoreBoard");
  ExpectTidy(game, "scores", menus + "MenuHighScoreBoard");
  Tap(game, menus + "MenuHighScoreBoard/Panel/btnClose");
  Tap(game, "Canvas/Commands/btnNewGame");
  ExpectTidy(game, "question", menus + "MenuConfirmation");
}

TEST_P(LayoutWalk, TheLanguageMenuOfTheStartUpSceneIsTidy) {
  DriverClient game(Arguments("StartUp"));
  game.Step(3);
  ExpectTidy(game, "language menu");
}

// Phones from 16:9 to 21:9 standing and lying, tablets and a small desktop window.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, LayoutWalk,
                         testing::Values(Size{720, 1280}, Size{1280, 720}, Size{1080, 1920},
                                         Size{1920, 1080}, Size{768, 1024}, Size{1024, 768},
                                         Size{1080, 2400}, Size{2400, 1080}, Size{1080, 2520},
                                         Size{2520, 1080}, Size{720, 1600}, Size{1600, 720},
                                         Size{1440, 3200}, Size{3200, 1440}, Size{800, 600}));

}  // namespace
}  // namespace tw::e2e
