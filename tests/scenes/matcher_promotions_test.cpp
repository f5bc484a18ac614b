// The play scene with the house promotions of the start-up scene: the banner sits in its strip
// along the bottom, over no card and no control, in portrait and in landscape.

#include "scenes/matcher_promotions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "board/photo_frame_container.h"
#include "game/matcher_manager.h"
#include "matcher_with_promotions.h"
#include "menus/menu_user_interface.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "scenes/ads_building.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

// An empty rectangle (a control scrolled out of its view) overlaps nothing.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  // Without this test a zero-width rectangle lying inside the other would pass the comparisons
  // below and count as an overlap.
  if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
  // Strict comparisons let rectangles share an edge: a card ending at y 1180 does not overlap a
  // banner starting at y 1180.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What of the object can be seen: a scroll view clips its content to its own rectangle.
PixelRect Seen(const SceneObject& object) {
  PixelRect r = ScreenRect(object);
  // The walk goes on to the root, so under nested scroll views the result is the part left by each
  // of them in turn.
  for (const SceneObject* at = object.Parent(); at; at = at->Parent()) {
    if (!at->GetComponent<ScrollRect>()) continue;
    const PixelRect view = ScreenRect(*at);
    // For example, a control from y 900 to 1000 in a view from y 400 to 950 keeps 900 to 950, a
    // height of 50.
    const float left = std::max(r.x, view.x), top = std::max(r.y, view.y);
    const float right = std::min(r.x + r.width, view.x + view.width);
    const float bottom = std::min(r.y + r.height, view.y + view.height);
    // The zero size is what makes Overlap answer false for a control that is scrolled away.
    if (right <= left || bottom <= top) return {view.x, view.y, 0, 0};  // scrolled out of sight
    r = {left, top, right - left, bottom - top};
  }
  return r;
}

class BannerPlace : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  // The orientation is set before the scene opens, so its first frames already run in the shape
  // under test. A fatal failure here keeps the test body from running, so the tests can use the
  // manager without checking it again.
  void SetUp() override {
    auto [w, h] = GetParam();
    HeadlessOptions options;
    options.width = w;
    options.height = h;
    backend = std::make_unique<HeadlessBackend>(rt, options);
    rt.GetService<Screen>()->SetOrientation(w < h ? ScreenOrientation::Portrait
                                                  : ScreenOrientation::LandscapeLeft);
    manager = scenes_test::OpenMatcherWithPromotions(rt, *backend, ads);
    ASSERT_NE(manager, nullptr);
  }

  // Declared before the back-end, which is built on it, and therefore destroyed after it.
  Runtime rt;
  std::unique_ptr<HeadlessBackend> backend;
  HouseAdsObjects ads;
  MatcherManager* manager = nullptr;
};

// Counts what it compares as well as comparing it, because the loops alone would also pass on an
// empty board.
TEST_P(BannerPlace, TheBannerCoversNoCardAndNoControlOfTheBiggestBoard) {
  manager->menuLevelSelection->ShowMenu(false);
  manager->SetLevel(401);
  ads.hub->ShowBannerAd("Game Playing");
  // The banner is asked for once the level is set, and two frames run before any rectangle is
  // read.
  backend->Step(2);
  ASSERT_TRUE(ads.banner->IsShowing());
  const PixelRect banner = ScreenRect(ads.banner->imageHolder->Object());
  auto [w, h] = GetParam();
  // Screen y grows downwards, so the banner's y plus its height must reach h, give or take half a
  // pixel.
  EXPECT_NEAR(banner.y + banner.height, float(h), 0.5f) << "along the bottom edge";

  int cards = 0, controls = 0;
  for (PhotoFrameContainer* card : rt.FindAll<PhotoFrameContainer>()) {
    if (!card->Object().IsShown()) continue;
    ++cards;
    EXPECT_FALSE(Overlap(banner, ScreenRect(card->Object()))) << card->Object().Path();
  }
  for (Button* button : rt.FindAll<Button>()) {
    SceneObject& o = button->Object();
    // The promotions' own buttons are left out, since those belonging to the banner may rightly
    // lie on it.
    if (!o.IsShown() || o.IsDescendantOf(ads.hub->Object()) || &o == &ads.hub->Object()) continue;
    ++controls;
    EXPECT_FALSE(Overlap(banner, ScreenRect(o))) << o.Path();
  }
  EXPECT_EQ(cards, 30);
  EXPECT_GE(controls, 10);
}

// Shows the menus one at a time over the same banner, hiding each before the next so that no two
// are measured together. The panel is judged by its whole rectangle, but the controls by Seen,
// since a scrolling list may hold rows that reach past its view.
TEST_P(BannerPlace, EveryMenuStandsAboveTheBanner) {
  const std::pair<const char*, MenuUserInterface*> menus[] = {
      {"level selection", manager->menuLevelSelection.get()},
      {"pause page", manager->menuPause.get()},
      {"scores", manager->menuHighScoreBoard.get()},
      {"about", manager->menuAbout.get()},
      {"privacy policy", manager->menuPrivacyPolicy.get()},
      {"question", manager->menuConfirmation.get()}};
  manager->menuLevelSelection->ShowMenu(false);
  ads.hub->ShowBannerAd("Game Playing");
  backend->Step(2);
  ASSERT_TRUE(ads.banner->IsShowing());
  const PixelRect banner = ScreenRect(ads.banner->imageHolder->Object());
  for (auto [name, menu] : menus) {
    SCOPED_TRACE(name);
    ASSERT_NE(menu, nullptr);
    menu->ShowMenu(true);
    backend->Step(2);
    SceneObject* panel = menu->Object().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Overlap(banner, ScreenRect(*panel))) << "its lower edge under the banner";
    // The search covers the whole runtime, so the descendant test narrows it to the controls of
    // the menu being shown.
    for (Selectable* control : rt.FindAll<Selectable>()) {
      const SceneObject& o = control->Object();
      if (o.IsShown() && o.IsDescendantOf(menu->Object())) {
        EXPECT_FALSE(Overlap(banner, Seen(o))) << o.Path();
      }
    }
    menu->ShowMenu(false);
    backend->Step(2);
  }
}

// Each width here is below its height, which makes SetUp choose Portrait; the shapes run from 3:4
// to 9:20.
INSTANTIATE_TEST_SUITE_P(Portrait, BannerPlace,
                         testing::Values(std::pair{720, 1280}, std::pair{1080, 1920},
                                         std::pair{600, 1024}, std::pair{768, 1024},
                                         std::pair{1080, 2400}, std::pair{1440, 3200}));
INSTANTIATE_TEST_SUITE_P(Landscape, BannerPlace,
                         testing::Values(std::pair{1280, 720}, std::pair{1920, 1080},
                                         std::pair{1024, 768}, std::pair{1024, 600},
                                         std::pair{2400, 1080}, std::pair{2520, 1080},
                                         std::pair{800, 600}));

}  // namespace
}  // namespace tw
