/*
 * Checks the house banner: how its holder is fitted to the screen, how its contents take turns,
 * and what a tap opens. A fit takes a box from the screen size and orientation class, puts the
 * holder's original ratio into it and takes off the margins. The contents change on real time or
 * when the banner is hidden and shown again, and the tap goes by the content on show. Screen and
 * sensor values that the first fit depends on have to be set before the first frame, since the
 * start hook already fits the holder.
 */
#include "ads/self_ad_banner.h"

#include <gtest/gtest.h>

#include "house_ads_fixture.h"
#include "platform/device/application.h"
#include "platform/device/sensors.h"

namespace tw {
namespace {

// Gives the runtime's screen, or installs one if there is none yet, so a test can set the size
// before the hub is built. The runtime owns it, and later calls return the same one.
Screen& ScreenOf(Runtime& rt) {
  if (Screen* s = rt.GetService<Screen>()) return *s;
  return rt.SetService(std::make_unique<Screen>());
}

// A scene object's component that counts the calls a scene-set listener makes.
class Counter : public Component {
  TW_COMPONENT(Counter, Component)
 public:
  // Writes to a counter that belongs to the test. `count` must be set before the first tap and its
  // target must outlive the component's use.
  void Count() { ++*count; }
  int* count = nullptr;
};

// The 300 x 50 holder on a 500 x 1000 portrait screen: the box is 495 x 200, the ratio of 6 gives
// 495 x 82.5, and the margins take 10 off the width and 5 off the height, leaving 485 x 77.5. The
// square holder is limited by the height instead: 200 x 200 becomes 190 x 195.
struct FitCase {
  const char* what;
  int screenWidth, screenHeight;
  ScreenOrientation setting;
  Vec2 holder;
  Vec2 expected;
};

class BannerFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(BannerFitTest, TheHolderTakesItsShareOfTheScreenWithItsRatioAndMargins) {
  const FitCase& c = GetParam();
  Runtime rt;
  ScreenOf(rt).SetSize(c.screenWidth, c.screenHeight);
  ScreenOf(rt).SetOrientation(c.setting);
  HouseAds ads = BuildTestHub(
      rt, [&](HouseAds& a) { a.banner->imageHolder->Object().Rect().SetSizeDelta(c.holder); });
  rt.RunFrame(0.1);  // the start hook fits the holder, hidden as it is
  const Vec2 size = ads.banner->imageHolder->Object().Rect().SizeDelta();
  EXPECT_FLOAT_EQ(size.x, c.expected.x);
  EXPECT_FLOAT_EQ(size.y, c.expected.y);
  EXPECT_FALSE(ads.banner->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BannerFitTest,
    ::testing::Values(
        FitCase{"portrait", 500, 1000, ScreenOrientation::Portrait, {300, 50}, {485, 77.5f}},
        FitCase{"landscape", 1000, 500, ScreenOrientation::LandscapeLeft, {300, 50}, {440, 70}},
        FitCase{"square holder", 500, 1000, ScreenOrientation::Portrait, {100, 100}, {190, 195}},
        // The orientation class decides which side is long, not the window's shape.
        FitCase{"portrait class on a wide window",
                1000,
                500,
                ScreenOrientation::Portrait,
                {300, 50},
                {485, 77.5f}}));

TEST(BannerFit, TheBoxAndTheMarginsFollowTheirRules) {
  SelfAdBanner banner;
  using S = SelfAdBanner::Size;
  // For these sides the box comes to 0.99 of the width and 0.2 of the height in portrait, and to
  // 0.45 and 0.15 in landscape.
  EXPECT_EQ(banner.GetCurrentBoundingBox(SelfAdBanner::Orientation::Portrait, 500, 1000),
            (S{495, 200}));
  EXPECT_EQ(banner.GetCurrentBoundingBox(SelfAdBanner::Orientation::Landscape, 1000, 500),
            (S{450, 75}));
  banner.portraitWidthBoundRatio = 0;
  banner.landscapeHeightBoundRatio = 0;
  EXPECT_EQ(banner.GetCurrentBoundingBox(SelfAdBanner::Orientation::Portrait, 500, 1000),
            (S{500, 200}))
      << "a ratio of 0 is the whole side";
  EXPECT_EQ(banner.GetCurrentBoundingBox(SelfAdBanner::Orientation::Landscape, 1000, 500),
            (S{450, 500}));
  banner.original_imageholder_width = 30;
  banner.original_imageholder_height = 40;
  // Without a class the screen is ignored and the box is the holder's original size.
  EXPECT_EQ(banner.GetCurrentBoundingBox(SelfAdBanner::Orientation::Undefined, 1000, 500),
            (S{30, 40}));

  // 10 x 10 in a 10 x 100 box: too narrow for a margin of 5 on each side, wide enough height.
  EXPECT_EQ(SelfAdBanner::FitBoundingBox({10, 100}, 10, 10, 5, 5), (S{10, 5}));
  // The width loses its margin twice, 10 - 2 * 4 = 2, the height once. 10 - 10 would leave no
  // height, so that side keeps its 10.
  EXPECT_EQ(SelfAdBanner::FitBoundingBox({10, 100}, 10, 10, 4, 10), (S{2, 10}));
  EXPECT_EQ(SelfAdBanner::FitBoundingBox({100, 10}, 10, 1, 0, 0), (S{100, 10}));
}

struct BannerTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  // The second content has no product id and the third no web page, which the tap tests rely on.
  // The list is set before the hooks run.
  void Build(bool randomized = false) {
    ads = BuildTestHub(rt, [&](HouseAds& a) {
      a.banner->randomized = randomized;
      a.banner->bannerImageList = {{TestSprite("one"), "example.one", "https://example.test/one"},
                                   {TestSprite("two"), "", "https://example.test/two"},
                                   {TestSprite("three"), "example.three", ""}};
    });
    rt.RunFrame(0.1);
  }
  std::string Shown() const { return ads.banner->imageHolder->sprite()->name; }
};

TEST_F(BannerTest, ContentsComeInListOrderOnRealTimeAndWrap) {
  Build();
  EXPECT_EQ(ads.banner->currentIndex, -1);
  rt.Time().SetTimeScale(0);  // a menu froze the game; the banner goes on
  ads.banner->Show();
  rt.RunFrame(0.1);
  EXPECT_EQ(Shown(), "one");
  // The timer counts 20 s down and changes on the next frame that finds it run out.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // 20.5 s in steps of 0.5 s are 41 frames: 40 use up the 20 s and the next one changes the
    // picture. Each round therefore moves on by exactly one content.
    RunFor(rt, 20.5, 0.5);
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"two", "three", "one"}));
}

TEST_F(BannerTest, HidingAndShowingAgainBringsTheNextContentAtOnce) {
  Build();
  ads.banner->Show();
  rt.RunFrame(0.1);
  ads.banner->Destroy();
  EXPECT_FALSE(ads.banner->imageHolder->Object().ActiveSelf());
  rt.RunFrame(0.1);
  EXPECT_EQ(Shown(), "one") << "hidden, it does not rotate";
  // Only a few tenths of the 20 s have passed, so the change to "two" comes from showing again and
  // not from the timer. The renewal of a banner placement builds on this.
  ads.banner->Show();
  rt.RunFrame(0.1);
  EXPECT_EQ(Shown(), "two");
}

TEST_F(BannerTest, ATapOpensTheStorePageOfTheContentShownAtTheMoment) {
  Build();
  Application::Get(rt).SetStoreLinksOpen(true);  // a software centre takes them
  int sceneSet = 0;
  Counter* counter = nullptr;
  rt.Build([&] {
    counter = &rt.CreateObject("Counter").AddComponent<Counter>();
    counter->count = &sceneSet;
  });
  ads.banner->btnBanner->onClick.AddPersistentListener(Bind(counter, "Count", &Counter::Count));
  ads.banner->Show();
  rt.RunFrame(0.1);
  ads.banner->btnBanner->onClick.Invoke();
  RunFor(rt, 20.5, 0.5);  // "two" has no product id: the tap action stays as it was
  ASSERT_EQ(Shown(), "two");
  // The action installed with "one" is still on the button, yet this tap opens nothing. The action
  // must go by the content on show when the tap comes, not by the one it was installed with.
  ads.banner->btnBanner->onClick.Invoke();
  RunFor(rt, 20.5, 0.5);
  ads.banner->btnBanner->onClick.Invoke();
  EXPECT_EQ(Application::Get(rt).OpenedUrls(),
            (std::vector<std::string>{"appstream://example.one", "appstream://example.three"}))
      << "the content without a product id opens nothing";
  EXPECT_EQ(sceneSet, 3) << "the scene's own listener stays";
  // Three contents have passed and the button still has a single runtime listener. If each content
  // added its own, one tap would open several pages.
  EXPECT_EQ(ads.banner->btnBanner->onClick.RuntimeListenerCount(), 1);
}

TEST_F(BannerTest, WhereNothingTakesStoreLinksATapOpensTheProductsWebPageInstead) {
  Build();
  Application::Get(rt).SetStoreLinksOpen(false);  // a desktop without a software centre
  ads.banner->Show();
  rt.RunFrame(0.1);
  ads.banner->btnBanner->onClick.Invoke();
  RunFor(rt, 41, 0.5);  // past "two", which has no product id, to "three", which has no page
  ASSERT_EQ(Shown(), "three");
  ads.banner->btnBanner->onClick.Invoke();
  Application::Get(rt).SetStoreLinksOpen(true);
  // The content is the same as for the tap before, so its store link is listed twice, once for
  // each tap.
  ads.banner->btnBanner->onClick.Invoke();
  EXPECT_EQ(Application::Get(rt).OpenedUrls(),
            (std::vector<std::string>{"https://example.test/one", "appstream://example.three",
                                      "appstream://example.three"}))
      << "without a page the store link is opened all the same";
}

TEST_F(BannerTest, TurningTheDeviceRefitsOnlyWhenTheClassChanges) {
  // With auto-rotation the device's orientation decides the class, whereas a fixed setting decides
  // it alone. Both are set before Build because the first fit uses them.
  ScreenOf(rt).SetOrientation(ScreenOrientation::AutoRotation);
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::Portrait);
  ScreenOf(rt).SetSize(500, 1000);
  Build();
  ads.banner->Show();
  rt.RunFrame(0.1);
  SceneObject& holder = ads.banner->imageHolder->Object();
  EXPECT_FLOAT_EQ(holder.Rect().SizeDelta().x, 485);

  // Portrait takes the short side as the width whichever way the window lies, so 1000 x 500 also
  // comes to 500 * 0.99 - 10 = 485.
  ScreenOf(rt).SetSize(1000, 500);
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
  rt.RunFrame(0.1);
  EXPECT_FLOAT_EQ(holder.Rect().SizeDelta().x, 485) << "still portrait: no refit";
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::FaceUp);
  rt.RunFrame(0.1);
  EXPECT_FLOAT_EQ(holder.Rect().SizeDelta().x, 485) << "lying flat counts as portrait";
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::LandscapeRight);
  rt.RunFrame(0.1);
  // The landscape class now takes the 1000 as the width: 450 x 75 less the margins is 440 x 70.
  EXPECT_FLOAT_EQ(holder.Rect().SizeDelta().x, 440);
  EXPECT_FLOAT_EQ(holder.Rect().SizeDelta().y, 70);
}

TEST_F(BannerTest, EveryNewScreenSizeRefitsSoABurstOfResizesEndsAsOneResizeWould) {
  ScreenOf(rt).SetOrientation(ScreenOrientation::AutoRotation);
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::Portrait);
  ScreenOf(rt).SetSize(720, 1280);
  Build();
  ads.banner->Show();
  rt.RunFrame(0.1);
  const RectTransform& holder = ads.banner->imageHolder->Object().Rect();
  const Vec2 once = holder.SizeDelta();
  // The same class throughout: a window dragged smaller and larger, a frame or less apart.
  const std::pair<int, int> burst[] = {{360, 640}, {1440, 2560}, {500, 900}, {540, 960}};
  for (const auto& [w, h] : burst) {
    ScreenOf(rt).SetSize(w, h);
    rt.RunFrame(0.1);
    // The expected size is worked out from the holder's original size, not its current one.
    // Fitting from the current size would take the margins off again at each step, and the holder
    // would shrink with every resize.
    const SelfAdBanner::Size want = SelfAdBanner::FitBoundingBox(
        ads.banner->GetCurrentBoundingBox(SelfAdBanner::Orientation::Portrait, float(w), float(h)),
        ads.banner->original_imageholder_width, ads.banner->original_imageholder_height, 5, 5);
    EXPECT_FLOAT_EQ(holder.SizeDelta().x, want.width) << w << "x" << h;
    EXPECT_FLOAT_EQ(holder.SizeDelta().y, want.height) << w << "x" << h;
  }
  ScreenOf(rt).SetSize(1000, 2000);
  ScreenOf(rt).SetSize(720, 1280);  // two within one frame
  rt.RunFrame(0.1);
  // Back at 720 x 1280 the size is exactly the first one; neither the burst nor the 1000 x 2000 in
  // between has left a trace.
  EXPECT_EQ(holder.SizeDelta(), once);
  // Hidden it keeps its size; shown again it is fitted at once, before its first frame.
  ads.banner->Destroy();
  ScreenOf(rt).SetSize(360, 640);
  rt.RunFrame(0.1);
  EXPECT_EQ(holder.SizeDelta(), once);
  ads.banner->Show();
  EXPECT_FLOAT_EQ(holder.SizeDelta().x, (360 * 0.99f - 10));
}

TEST_F(BannerTest, RandomContentsStayInTheList) {
  // A fixed seed before the build makes each run draw the same contents.
  rt.Rng().Seed(7);
  Build(true);
  ads.banner->Show();
  for (int i = 0; i < 30; ++i) {
    // Hiding and showing asks for a new content in every round. The 30 frames last only 3 s, so
    // the timer alone would never bring a second draw.
    ads.banner->Destroy();
    ads.banner->Show();
    rt.RunFrame(0.1);
    EXPECT_GE(ads.banner->currentIndex, 0);
    EXPECT_LT(ads.banner->currentIndex, 3);
  }
}

TEST(BannerWithout, AnEmptyListShowsTheHolderAsItIsAndInstallsNoTapAction) {
  Runtime rt;
  HouseAds ads = BuildTestHub(
      rt, [](HouseAds& a) { a.banner->imageHolder->SetSprite(TestSprite("authored")); });
  rt.RunFrame(0.1);
  ads.banner->Show();
  RunFor(rt, 1);
  EXPECT_TRUE(ads.banner->imageHolder->Object().ActiveSelf());
  EXPECT_EQ(ads.banner->imageHolder->sprite()->name, "authored");
  // With no content there is nothing to open, so the button is left to whatever the scene has put
  // on it.
  EXPECT_EQ(ads.banner->btnBanner->onClick.RuntimeListenerCount(), 0);
}

TEST(BannerWithout, NoHolderMeansNeverShowing) {
  Runtime rt;
  // The reference is dropped before the start hook, which would otherwise fit the holder. Start,
  // Show and the frame after it all have to get by without one.
  HouseAds ads = BuildTestHub(rt, [](HouseAds& a) { a.banner->imageHolder = nullptr; });
  rt.RunFrame(0.1);
  ads.banner->Show();
  rt.RunFrame(0.1);
  EXPECT_FALSE(ads.banner->IsShowing());
  EXPECT_FALSE(ads.banner->rectXformImageHolder);
}

}  // namespace
}  // namespace tw
