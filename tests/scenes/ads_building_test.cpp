/*
 * Builds the house ads on a headless backend and tests the banner, the interstitial and the reward
 * panel in portrait and in landscape. A test shows an ad through the hub, steps the backend so
 * that it is laid out, saves a screenshot and counts its colours, then taps a button at its place
 * on the screen. What the tap did is read from the hub's events, the panel's state, the time scale
 * and the list of opened URLs.
 */
#include "scenes/ads_building.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"

namespace tw {
namespace {

class HouseAdsTest : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    HeadlessOptions options;
    options.width = GetParam().first;
    options.height = GetParam().second;
    backend = std::make_unique<HeadlessBackend>(rt, options);
    SdlGraphics graphics = CreateOffscreenGraphics();
    // The real measurer and renderer have to be in place before the ads are built and stepped, as
    // the screenshots are judged by their pixels.
    backend->SetTextMeasurer(std::move(graphics.measurer));
    backend->SetScreenshotRenderer(std::move(graphics.renderer));
    // The orientation is derived from the size, so the two agree: 720 x 1280 is portrait and 1280
    // x 720 is landscape.
    rt.GetService<Screen>()->SetOrientation(options.width < options.height
                                                ? ScreenOrientation::Portrait
                                                : ScreenOrientation::LandscapeLeft);
    rt.Build([&] { ads = BuildHouseAds(rt); });
    backend->Step(2);
  }
  void Tap(const Button& button) {
    // Tapping the screen position instead of raising the click event means that anything lying
    // over the button makes the test fail.
    rt.GetService<Input>()->InjectTap(ScreenCenter(button.Object()));
    backend->Step(2);
  }
  std::string Shot(const std::string& what) {
    // The size is part of the name, so the portrait and landscape runs do not overwrite each
    // other's pictures.
    auto [w, h] = GetParam();
    return std::string(TARNWELL_TEST_BINARY_DIR) + "/house_" + what + "_" + std::to_string(w) +
           "x" + std::to_string(h) + ".png";
  }
  // Distinct colours in the picture: a sprite that failed to load leaves a flat quad.
  size_t Colours(const std::string& path) {
    auto image = ReadPng(path);
    EXPECT_TRUE(image);
    std::map<std::uint32_t, int> colours;
    // A picture that cannot be read has already failed the expectation above; it then counts as 0
    // colours, which fails the caller's minimum too.
    if (image)
      for (auto p : image->pixels) ++colours[p];
    return colours.size();
  }

  Runtime rt;
  // Declared after rt and so destroyed before it, as the backend is constructed on that runtime.
  std::unique_ptr<HeadlessBackend> backend;
  HouseAdsObjects ads;
};

TEST_P(HouseAdsTest, EveryPictureIsAFileOfOursAndEveryLinkOurs) {
  auto exists = [](const SpritePtr& s) { return s && FileExists(s->file); };
  for (auto& e : ads.banner->bannerImageList) {
    EXPECT_TRUE(exists(e.sprite)) << e.sprite->file;
    EXPECT_TRUE(IsOpenableUrl(ads.banner->GooglePlayURLPrefix + e.prodName)) << e.prodName;
  }
  // This is a copy of the list, so adding the reward pictures leaves the interstitial's own list
  // as it was.
  auto pictures = ads.interstitial->interstitialImageList;
  pictures.insert(pictures.end(), ads.rewardPanel->rbvImageList.begin(),
                  ads.rewardPanel->rbvImageList.end());
  for (auto& e : pictures) {
    EXPECT_TRUE(exists(e.spritePortrait)) << e.spritePortrait->file;
    EXPECT_TRUE(exists(e.spriteLandscape)) << e.spriteLandscape->file;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the URL begins with this prefix.
    EXPECT_EQ(e.URL.rfind("https://tarnwell.example/", 0), 0u) << e.URL;
  }
  EXPECT_EQ(ads.banner->bannerImageList.size(), HouseProducts().size());
}

TEST_P(HouseAdsTest, TheBannerSitsAtTheBottomInsideTheScreenAndOpensTheStore) {
  ads.hub->ShowBannerAd("Game Playing");
  backend->Step(2);
  const Rect r = ads.banner->imageHolder->Object().Rect().CanvasRect();
  auto [w, h] = GetParam();
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, float(w));
  // Canvas units count y upwards, so 0 is the bottom edge.
  EXPECT_FLOAT_EQ(r.y, 0);
  // The limit is a fifth of the longer side, which is 256 for both sizes tested.
  EXPECT_LE(r.height, 0.2f * float(std::max(w, h)));
  const std::string path = Shot("banner");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 50u);

  Tap(*ads.banner->btnBanner);
  std::vector<std::string> urls = Application::Get(rt).TakeOpenedUrls();
  // Stops the test here if nothing was opened, because the next line reads the first entry.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].rfind("appstream://example.tarnwell.", 0), 0u) << urls[0];
}

TEST_P(HouseAdsTest, TheInterstitialCoversTheScreenAndItsCloseButtonIsOnTop) {
  ads.hub->ShowInterstitialAd("Level Completed");
  backend->Step(2);
  const std::string path = Shot("interstitial");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 200u);
  int closed = 0;
  // Added after the ad is shown, so only what the tap causes is counted.
  ads.hub->InterstitialAds_Closed.AddListener([&] { ++closed; });
  Tap(*ads.interstitial->btnClose);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.interstitial->IsShowing());
  EXPECT_TRUE(Application::Get(rt).OpenedUrls().empty()) << "the close button is not the picture";
}

TEST_P(HouseAdsTest, TheRewardPanelCountsDownAndItsSkipButtonAnswersATap) {
  ads.hub->ShowRewardBasedVideoAd();
  backend->Step(2);
  // The panel holds scaled time at 0 while it is up, and skipping it must bring the scale back to
  // 1, or the game behind it would stay frozen.
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
  const std::string path = Shot("reward");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 200u);
  int skipped = 0;
  ads.hub->RewardBasedVideoAds_Closed.AddListener([&] { ++skipped; });
  Tap(*ads.rewardPanel->btnSkip);
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(ads.rewardPanel->IsShowing());
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HouseAdsTest,
                         testing::Values(std::pair{720, 1280}, std::pair{1280, 720}));

}  // namespace
}  // namespace tw
