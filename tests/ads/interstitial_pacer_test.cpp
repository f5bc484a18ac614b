/*
 * Checks when a finished board may be followed by an interstitial: the pacer must be armed, an
 * offer must come, and about two minutes of real time must lie between two showings. The tests
 * move the clock with CompletedBoardAfter, which arms, offers and closes whatever appeared, so
 * that the next offer starts from a hidden picture.
 */
#include "ads/interstitial_pacer.h"

#include <gtest/gtest.h>

#include "ads/show_interstitial_ads.h"
#include "house_ads_fixture.h"

namespace tw {
namespace {

struct PacerTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  InterstitialPacer* pacer = nullptr;
  int shows = 0;
  void SetUp() override {
    ads = BuildTestHub(rt);
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("Ads");
      auto& placement = o.AddComponent<ShowInterstitialAds>();
      placement.SetAdUnitName("Level Completed");
      pacer = &o.AddComponent<InterstitialPacer>();
      pacer->placement = &placement;
    });
    rt.RunFrame(0.1);
  }
  // A completed board's high-score menu closed after `seconds` of real time; was it shown?
  bool CompletedBoardAfter(double seconds, bool completed = true) {
    RunFor(rt, seconds, 1.0);
    if (completed) pacer->Arm();
    pacer->Offer();
    const bool shown = ads.interstitial->IsShowing();
    if (shown) ads.interstitial->btnClose->onClick.Invoke();
    return shown;
  }
};

TEST_F(PacerTest, OnlyACompletedBoardOffersAndNeverTwiceWithinTheInterval) {
  EXPECT_FALSE(CompletedBoardAfter(1, false)) << "scores looked at during a board";
  EXPECT_TRUE(CompletedBoardAfter(1));
  EXPECT_FALSE(CompletedBoardAfter(60));
  EXPECT_FALSE(CompletedBoardAfter(50));
  // 60 + 50 + 15 = 125 s since the showing: the two refused offers in between did not start the
  // interval again.
  EXPECT_TRUE(CompletedBoardAfter(15)) << "two minutes after the last showing";
  pacer->Offer();
  EXPECT_FALSE(ads.interstitial->IsShowing()) << "an offer disarms";
}

TEST_F(PacerTest, AnOfferThatCameTooSoonDisarmsAsWell) {
  EXPECT_TRUE(CompletedBoardAfter(1));
  EXPECT_FALSE(CompletedBoardAfter(10)) << "too soon";
  // 140 s have passed since the showing, so only the missing Arm can refuse here: the offer at 10
  // s used up the earlier one.
  EXPECT_FALSE(CompletedBoardAfter(130, false)) << "past the interval, but no board completed";
}

TEST_F(PacerTest, TheIntervalCountsRealTimeAlsoWhileAMenuFreezesTheGame) {
  rt.Time().SetTimeScale(0);
  EXPECT_TRUE(CompletedBoardAfter(1));
  EXPECT_TRUE(CompletedBoardAfter(121));
}

TEST_F(PacerTest, DisarmingBeforeTheOfferShowsNothing) {
  pacer->Arm();
  pacer->Disarm();
  pacer->Offer();
  EXPECT_FALSE(ads.interstitial->IsShowing());
}

}  // namespace
}  // namespace tw
