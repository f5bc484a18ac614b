/*
 * Checks how an interstitial picks its content, shows it and closes, driven through its buttons,
 * its closing event and the device orientation. The fixture builds the hub with three contents in
 * a fixed order; the tests then show, press or turn, and read back the picture, the holder object
 * and the opened links. Two tests build their own hub instead, for an empty list and for a missing
 * holder. A frame runs after each build, before the first Show().
 */
#include "ads/self_ad_interstitial.h"

#include <gtest/gtest.h>

#include "house_ads_fixture.h"
#include "platform/device/sensors.h"

namespace tw {
namespace {

struct InterstitialTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  SelfAdInterstitial* it = nullptr;
  void SetUp() override {
    ads = BuildTestHub(rt, [](HouseAds& a) {
      // With random choice off, the contents come in list order, so a test can name the exact
      // picture. The second entry lacks both a landscape picture and a link, to exercise both
      // fallbacks.
      a.interstitial->randomized = false;
      a.interstitial->interstitialImageList = {
          {TestSprite("one-p"), TestSprite("one-l"), "https://tarnwell.example/one"},
          {TestSprite("two-p"), nullptr, ""},
          {TestSprite("three-p"), TestSprite("three-l"), "https://tarnwell.example/three"}};
    });
    it = ads.interstitial;
    rt.RunFrame(0.1);
  }
  SceneObject& Holder() const { return it->imageHolder->Object(); }
  std::string Shown() const { return it->imageHolder->sprite()->name; }
  void Turn(DeviceOrientation o) {
    Sensors::Get(rt).SetDeviceOrientation(o);
    rt.RunFrame(0.1);
  }
};

TEST_F(InterstitialTest, TheCloseButtonTellsItsListenersWhileShownThenHides) {
  std::vector<bool> shownWhenTold;
  // Records the holder's state inside the callback, so the single `true` proves both that the
  // event came once and that it came before the hiding.
  it->SelfInterstitial_Closed.AddListener([&] { shownWhenTold.push_back(Holder().ActiveSelf()); });
  it->Show();
  EXPECT_TRUE(it->IsShowing());
  it->btnClose->onClick.Invoke();
  EXPECT_EQ(shownWhenTold, std::vector<bool>{true});
  EXPECT_FALSE(it->IsShowing());
  EXPECT_FALSE(Holder().ActiveSelf());
}

TEST_F(InterstitialTest, HidingFromOutsideTellsNobody) {
  int told = 0;
  it->SelfInterstitial_Closed.AddListener([&] { ++told; });
  it->Show();
  it->Destroy();
  EXPECT_FALSE(Holder().ActiveSelf());
  EXPECT_EQ(told, 0);
}

TEST_F(InterstitialTest, ShowsWalkTheListAndTurningPicksTheNextContent) {
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::Portrait);
  it->Show();
  EXPECT_EQ(Shown(), "one-p");
  it->Show();
  EXPECT_EQ(Shown(), "two-p") << "a show while shown chooses again";
  // The second show left index 1, so this turn moves on to index 2. The later return to portrait
  // wraps to 0, and the last turn reaches 1 again.
  Turn(DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(Shown(), "three-l");
  Turn(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(Shown(), "three-l") << "same class: nothing new";
  Turn(DeviceOrientation::Portrait);
  EXPECT_EQ(Shown(), "one-p") << "wraps around";
  Turn(DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(Shown(), "two-p") << "no landscape picture: the portrait one";
}

TEST_F(InterstitialTest, ATapOpensTheLinkOfTheContentShown) {
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::Portrait);
  it->Show();
  it->btnInterstitial->onClick.Invoke();
  it->Show();  // "two" has no link: the tap keeps opening the link of the content shown
  it->btnInterstitial->onClick.Invoke();
  it->Show();
  it->btnInterstitial->onClick.Invoke();
  // Three taps leave two links, because the tap on the second content adds nothing.
  EXPECT_EQ(
      Application::Get(rt).OpenedUrls(),
      (std::vector<std::string>{"https://tarnwell.example/one", "https://tarnwell.example/three"}));
}

TEST(InterstitialWithout, AnEmptyListStillShowsAndClosesWithItsEvent) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  rt.RunFrame(0.1);
  int told = 0;
  ads.interstitial->SelfInterstitial_Closed.AddListener([&] { ++told; });
  ads.interstitial->Show();
  rt.RunFrame(0.1);
  EXPECT_TRUE(ads.interstitial->imageHolder->Object().ActiveSelf());
  EXPECT_EQ(ads.interstitial->currentIndex, -1);
  ads.interstitial->btnClose->onClick.Invoke();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(ads.interstitial->IsShowing());
}

TEST(InterstitialWithout, NoHolderIsNeverShowing) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt, [](HouseAds& a) {
    // The list has an entry here, so an index still at -1 comes from the missing holder and not
    // from an empty list.
    a.interstitial->imageHolder = nullptr;
    a.interstitial->interstitialImageList = {{TestSprite("x"), nullptr, "https://x.example"}};
  });
  rt.RunFrame(0.1);
  ads.interstitial->Show();
  rt.RunFrame(0.1);
  EXPECT_FALSE(ads.interstitial->IsShowing());
  EXPECT_EQ(ads.interstitial->currentIndex, -1);
}

}  // namespace
}  // namespace tw
