/*
 * Builds the house ads on an offscreen screen and checks them as a player would meet them: by
 * where they lie, what they draw and what a tap does. The fixture opens a screen of the
 * parameter's width and height, builds the ads once, and leaves handles to them in a shared
 * member. The tests then show an ad through the hub, step the backend so that layout and input
 * take effect, and only then measure rectangles, read a screenshot's pixels or tap. Results come
 * back through the hub's closing events, the application's record of opened URLs and the runtime's
 * time scale.
 */
#include "scenes/ads_building.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "offscreen_screen_fixture.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/orientation_building.h"

namespace tw {
namespace {

// Parameterised by screen size in pixels, width first. A case with width below height counts as
// standing, and the pictures and pixel bands are chosen by that.
class HouseAdsTest : public scenes_test::OffscreenScreenTest {
 protected:
  // The orientation is set before the build, so the tracker and the ads are built with it already
  // in place.
  void SetUp() override {
    OpenScreen();
    runtime.GetService<Screen>()->SetOrientation(Portrait() ? ScreenOrientation::Portrait
                                                            : ScreenOrientation::LandscapeLeft);
    // As the start-up scene builds them: the orientation tracker first.
    runtime.Build([&] {
      BuildOrientationTracker(runtime);
      ads = BuildHouseAds(runtime);
    });
    backend->Step(2);
  }
  // The tap goes to a point of the screen, the middle of the button, and not to the button itself.
  // It therefore also tests that nothing lying above the button takes the tap. The frames stepped
  // afterwards let the tap be handled before the caller looks at its effect.
  void Tap(const Button& button) {
    runtime.GetService<Input>()->InjectTap(ScreenCenter(button.Object()));
    backend->Step(2);
  }
  std::string Shot(const std::string& what) { return ShotPath("house_" + what); }
  // The product whose picture `sprite` is ("lantern-lane_banner").
  static const HouseProduct& ProductOf(const std::string& sprite) {
    // The underscore is part of the prefix so that one product's picture name may begin another's:
    // "lantern" would not claim "lantern-lane_banner", because "lantern_" is not how that sprite
    // starts.
    for (const HouseProduct& p : HouseProducts())
      if (sprite.rfind(p.pictures + "_", 0) == 0) return p;
    // The failure is recorded without leaving the function, which must still return a reference;
    // the first product stands in, so the product list must not be empty.
    ADD_FAILURE() << "no product shows " << sprite;
    return HouseProducts().front();
  }
  // The name and the line of `product` on the two labels below `host`, whole inside `area`.
  static void ExpectCaption(SceneObject& host, const PixelRect& area, const HouseProduct& product) {
    const std::pair<const char*, std::string> labels[] = {{"txtName", product.name},
                                                          {"txtLine", product.line}};
    for (const auto& [name, text] : labels) {
      SceneObject* label = host.FindChild(name);
      // A failed ASSERT leaves only this helper, not the test that called it, and it needs the
      // helper to return void.
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(label->GetComponent<Text>()->text(), text);
      const PixelRect r = ScreenRect(*label);
      // Half a pixel of slack on each side allows for fractional layout: in an area from 0 to 720
      // a label may reach from -0.5 to 720.5.
      EXPECT_TRUE(r.x >= area.x - 0.5f && r.y >= area.y - 0.5f &&
                  r.x + r.width <= area.x + area.width + 0.5f &&
                  r.y + r.height <= area.y + area.height + 0.5f)
          << name;
      // A rectangle inside the area does not prove that the text is, since glyphs can run past
      // their rectangle; so the drawn size is measured too.
      const Vec2 drawn = label->GetComponent<Text>()->DrawnPixelSize();
      EXPECT_LE(drawn.x, r.width + 1) << name;
      EXPECT_LE(drawn.y, r.height + 1) << name;
      if (std::string(name) == "txtName") {
        // The limits above would also pass a tiny name. This one needs more than 30 drawn pixels
        // in a band 50 pixels high.
        EXPECT_GT(drawn.y, 0.6f * r.height) << "the name fills its plate's band";
      }
    }
  }
  // Distinct colours in the picture: a sprite that failed to load leaves a flat quad.
  size_t Colours(const std::string& path) {
    // An unreadable file fails here and also returns 0, which no caller's minimum accepts.
    auto image = ReadPng(path);
    EXPECT_TRUE(image);
    std::map<std::uint32_t, int> colours;
    if (image)
      for (auto p : image->pixels) ++colours[p];
    return colours.size();
  }

  // Filled by the build in SetUp.
  HouseAdsObjects ads;
};

TEST_P(HouseAdsTest, EveryPictureIsAFileOfOursAndEveryLinkOurs) {
  auto exists = [](const SpritePtr& s) { return s && FileExists(s->file); };
  for (auto& e : ads.banner->bannerImageList) {
    EXPECT_TRUE(exists(e.sprite)) << e.sprite->file;
    EXPECT_TRUE(IsOpenableUrl(ads.banner->GooglePlayURLPrefix + e.prodName)) << e.prodName;
  }
  // A copy, so that joining the reward pictures to it leaves the interstitial's own list as it
  // was.
  auto pictures = ads.interstitial->interstitialImageList;
  pictures.insert(pictures.end(), ads.rewardPanel->rbvImageList.begin(),
                  ads.rewardPanel->rbvImageList.end());
  for (auto& e : pictures) {
    EXPECT_TRUE(exists(e.spritePortrait)) << e.spritePortrait->file;
    EXPECT_TRUE(exists(e.spriteLandscape)) << e.spriteLandscape->file;
    // The prefix ends in a slash, which closes the host name: a longer host that merely begins the
    // same does not match.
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
  EXPECT_FLOAT_EQ(r.y, 0);
  // A fifth of the longer side, whichever way the screen is held: 256 for both 720 x 1280 and 1280
  // x 720.
  EXPECT_LE(r.height, 0.2f * float(std::max(w, h)));
  const std::string path = Shot("banner");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 50u);

  // The store page where a software centre takes it, else the game's web page.
  Application::Get(runtime).SetStoreLinksOpen(true);
  // The two taps differ only in the store switch, and the URLs are expected in tap order. The
  // banner has to stay up after the first tap for the second to open anything.
  Tap(*ads.banner->btnBanner);
  Application::Get(runtime).SetStoreLinksOpen(false);
  Tap(*ads.banner->btnBanner);
  std::vector<std::string> urls = Application::Get(runtime).TakeOpenedUrls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0].rfind("appstream://example.tarnwell.", 0), 0u) << urls[0];
  EXPECT_EQ(urls[1].rfind("https://tarnwell.example/games/", 0), 0u) << urls[1];

  // The game's name and its line on the plate of the picture.
  const std::string& shown = ads.banner->imageHolder->sprite()->name;
  // The test does not choose which banner is shown, so the expected name and line are found from
  // the sprite on display.
  const HouseProduct& product = ProductOf(shown);
  ExpectCaption(ads.banner->imageHolder->Object(), ScreenRect(ads.banner->imageHolder->Object()),
                product);
}

TEST_P(HouseAdsTest, TheFullScreenPicturesAreCentredAtTheirOwnShapeAndNameTheirGame) {
  auto [w, h] = GetParam();
  const bool standing = w < h;
  // One full-screen ad with the calls that show and hide it. The picture pointers are taken before
  // either ad is shown, so both image holders must exist from the build on.
  struct Cover {
    const char* what;
    std::function<void()> show, hide;
    Image* picture;
  } covers[] = {
      {"interstitial", [&] { ads.hub->ShowInterstitialAd("Level Completed"); },
       [&] { ads.interstitial->Destroy(); }, ads.interstitial->imageHolder.get()},
      {"reward", [&] { ads.hub->ShowRewardBasedVideoAd(); }, [&] { ads.rewardPanel->Destroy(); },
       ads.rewardPanel->imageHolder.get()},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.what);
    c.show();
    backend->Step(2);
    SceneObject* frame = c.picture->Object().FindChild("Frame");
    ASSERT_NE(frame, nullptr);
    const PixelRect f = ScreenRect(*frame);
    // The picture's own shape, as large as the screen allows, in its middle.
    const float ratio = standing ? 720.0f / 1280 : 1280.0f / 720;
    EXPECT_NEAR(f.width / f.height, ratio, 0.01f);
    EXPECT_NEAR(c.picture->preserveAspect(), ratio, 0.001f) << "drawn at the frame's shape";
    // The smaller margin is zero, so the frame touches one pair of edges without passing them. On
    // 1080 x 2400 it is 1080 x 1920 with 240 pixels above and below; on 1536 x 2048 it is 1152 x
    // 2048 with 192 at each side.
    EXPECT_NEAR(std::min(f.x, f.y), 0, 0.5f);
    EXPECT_NEAR(f.x, float(w) - (f.x + f.width), 1) << "left and right margins";
    EXPECT_NEAR(f.y, float(h) - (f.y + f.height), 1) << "top and bottom margins";
    ExpectCaption(*frame, f, ProductOf(c.picture->sprite()->name));

    // As the picture shows it: the row of tiles stands on the play button's axis, and standing,
    // both on the picture's middle.
    const std::string path = Shot(std::string(c.what) + "_centred");
    ASSERT_TRUE(backend->Screenshot(path));
    const auto image = ReadPng(path);
    ASSERT_TRUE(image);
    const bool reward = std::string(c.what) == "reward";
    // Bands of the picture (its own units, from its top-left corner) holding only the tiles or
    // only the play button, and dark outlines in them.
    struct Band {
      float x0, x1, y0, y1;
    };
    // The standing bands are symmetric about x = 360, the middle of a picture 720 units wide; the
    // lying ones begin at 560 of 1280, to the right of most of the left half.
    const Band tiles = standing ? (reward ? Band{100, 620, 715, 800} : Band{24, 696, 785, 885})
                                : (reward ? Band{560, 1070, 265, 340} : Band{560, 1250, 245, 355});
    const Band play = standing ? (reward ? Band{100, 620, 875, 955} : Band{24, 696, 1005, 1175})
                               : (reward ? Band{560, 885, 425, 530} : Band{560, 1250, 455, 625});
    // Screen pixels per picture unit. On 1080 x 2400 it is 1.5, so the reward tiles' upper bound
    // of 715 falls at 240 + 1072.5, read from row 1312.
    const float unit = f.width / (standing ? 720.0f : 1280.0f);
    // The middle between the leftmost and rightmost dark pixels of a band: 150 and 929 give 540.
    // The extra 1 counts the last pixel's full width. With no dark pixel, left stays above right
    // and the check below fails.
    auto middle = [&](const Band& b) {
      int left = image->width, right = -1;
      for (int y = int(f.y + b.y0 * unit); y < int(f.y + b.y1 * unit); ++y)
        for (int x = int(f.x + b.x0 * unit); x < int(f.x + b.x1 * unit); ++x) {
          const std::uint32_t p = image->pixels[size_t(y) * size_t(image->width) + size_t(x)];
          // Red is in the top byte, then green and blue; the lowest byte is not used. Dark means a
          // sum below 200 out of 765.
          const int r = int(p >> 24), g = int((p >> 16) & 0xFF), bl = int((p >> 8) & 0xFF);
          if (r + g + bl < 200) left = std::min(left, x), right = std::max(right, x);
        }
      EXPECT_LT(left, right) << "no outline found";
      return (float(left) + float(right) + 1) / 2;
    };
    const float tilesMiddle = middle(tiles), playMiddle = middle(play);
    EXPECT_NEAR(tilesMiddle, playMiddle, 2.5f);
    // Lying, the tiles and button keep to the right part of the picture, so only their shared axis
    // can be checked.
    if (standing) {
      EXPECT_NEAR(tilesMiddle, f.x + f.width / 2, 2.5f);
    }

    // The panel's count-down and skip button lie on the picture, beside its play button, not
    // in a corner of the screen.
    if (reward)
      for (const char* part : {"Skip", "Countdown"}) {
        const PixelRect r = ScreenRect(*frame->FindChild(part));
        EXPECT_TRUE(r.x >= f.x && r.y >= f.y && r.x + r.width <= f.x + f.width &&
                    r.y + r.height <= f.y + f.height)
            << part;
      }
    // Each ad is taken down before the next is shown, so that a screenshot holds only one of them.
    c.hide();
    backend->Step(2);
  }
}

TEST_P(HouseAdsTest, TheInterstitialCoversTheScreenAndItsCloseButtonIsOnTop) {
  ads.hub->ShowInterstitialAd("Level Completed");
  backend->Step(2);
  const std::string path = Shot("interstitial");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 200u);
  int closed = 0;
  ads.hub->InterstitialAds_Closed.AddListener([&] { ++closed; });
  Tap(*ads.interstitial->btnClose);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.interstitial->IsShowing());
  // The button lies over a picture that is itself a link, so a tap that reached the picture would
  // have left a URL here.
  EXPECT_TRUE(Application::Get(runtime).OpenedUrls().empty())
      << "the close button is not the picture";
}

TEST_P(HouseAdsTest, TheRewardPanelCountsDownAndItsSkipButtonAnswersATap) {
  ads.hub->ShowRewardBasedVideoAd();
  backend->Step(2);
  // Scaled time stands still while the panel is up, yet the tap below must still be answered; the
  // panel's input cannot depend on scaled time.
  EXPECT_EQ(runtime.Time().TimeScale(), 0.0f);
  const std::string path = Shot("reward");
  ASSERT_TRUE(backend->Screenshot(path));
  EXPECT_GT(Colours(path), 200u);
  int skipped = 0;
  ads.hub->RewardBasedVideoAds_Closed.AddListener([&] { ++skipped; });
  Tap(*ads.rewardPanel->btnSkip);
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(ads.rewardPanel->IsShowing());
  // Closing must give the time scale back, or the game behind the panel would stay frozen.
  EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
}

// Phones of 16:9 and 20:9 and a 4:3 tablet, standing and lying.
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HouseAdsTest,
                         testing::Values(std::pair{720, 1280}, std::pair{1280, 720},
                                         std::pair{1080, 2400}, std::pair{2400, 1080},
                                         std::pair{1536, 2048}, std::pair{2048, 1536}));

}  // namespace
}  // namespace tw
