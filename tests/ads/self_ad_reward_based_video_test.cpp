/*
 * Runs a reward panel on simulated time and records its two outcome events as strings, in the
 * order they arrive. Each fixture case calls Build first, because panel is null until then. It
 * then shows the panel, moves time on with RunFor, presses buttons through onClick and compares
 * the recorded list with the panel's flags and routine handles. The expected times rest on a
 * display of five seconds.
 */
#include "ads/self_ad_reward_based_video.h"

#include <gtest/gtest.h>

#include "house_ads_fixture.h"
#include "platform/device/sensors.h"

namespace tw {
namespace {

struct PanelTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  SelfAdRewardBasedVideo* panel = nullptr;
  std::vector<std::string> outcomes;

  // configure runs inside the build, after the defaults, so a case can replace the picture list or
  // null a handle before the first frame. An empty function is skipped.
  void Build(const std::function<void(SelfAdRewardBasedVideo&)>& configure = {}) {
    ads = BuildTestHub(rt, [&](HouseAds& a) {
      a.panel->randomized = false;
      a.panel->rbvImageList = {{TestSprite("one"), nullptr, "https://tarnwell.example/one"}};
      if (configure) configure(*a.panel);
    });
    panel = ads.panel;
    rt.RunFrame(0.1);
    panel->SelfRewardBasedVideo_Rewarded.AddListener([this] { outcomes.push_back("rewarded"); });
    panel->SelfRewardBasedVideo_Closed.AddListener([this] { outcomes.push_back("closed"); });
  }
  // Dereferences the handle, so a case that sets btnClose to null must not pass that button here.
  bool Shown(const Ref<Button>& b) const { return b->Object().ActiveSelf(); }
};

TEST_F(PanelTest, SkippingAtAnyMomentClosesWithoutRewardAndNothingFollows) {
  Build();
  // The moments are the start, the middle and just before the five-second end. The same panel is
  // reused, so this also proves that a skipped panel can be shown again.
  for (double at : {0.0, 2.5, 4.9}) {
    SCOPED_TRACE(at);
    outcomes.clear();
    panel->Show();
    RunFor(rt, at);
    panel->btnSkip->onClick.Invoke();
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
    EXPECT_FALSE(panel->IsRewarded());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(panel->IsRoutineRunning(panel->crtDDCD));
    EXPECT_FALSE(panel->IsRoutineRunning(panel->crtDPBAD));
    RunFor(rt, 8);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"}) << "no reward later";
  }
}

TEST_F(PanelTest, CountsDownOnRealTimeAndRewardsAtTheEndWhileTheGameIsFrozen) {
  Build();
  // With a time scale of zero, a count-down on scaled game time would stay at its first label.
  rt.Time().SetTimeScale(0);
  panel->Show();
  EXPECT_TRUE(Shown(panel->btnSkip));
  EXPECT_FALSE(Shown(panel->btnClose));
  // Read before any frame runs, so Show itself must write the first label. Four more readings
  // follow, which makes five labels.
  std::vector<std::string> labels{panel->txtCountdown->text()};
  for (int second = 1; second <= 4; ++second) {
    RunFor(rt, 1.0, 0.25);
    labels.push_back(panel->txtCountdown->text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_TRUE(outcomes.empty());
  RunFor(rt, 1.0, 0.25);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_TRUE(panel->IsRewarded());
  EXPECT_FALSE(panel->IsShowing());
}

TEST_F(PanelTest, WithoutAutomaticRewardTheCloseButtonWaitsAndGrantsIt) {
  Build([](SelfAdRewardBasedVideo& p) { p.autoRewardAfterDisplay = false; });
  panel->Show();
  RunFor(rt, 6);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_FALSE(Shown(panel->btnSkip));
  EXPECT_TRUE(Shown(panel->btnClose));
  EXPECT_EQ(panel->txtCountdown->text(), "") << "the count-down ends with the display time";
  RunFor(rt, 30);
  EXPECT_TRUE(panel->IsShowing()) << "it waits for the player";
  panel->btnClose->onClick.Invoke();
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_FALSE(panel->IsShowing());
}

TEST_F(PanelTest, WithoutACloseButtonTheRewardComesAtTheEndAnyway) {
  Build([](SelfAdRewardBasedVideo& p) {
    // No automatic reward and no button to press would leave the panel without an ending, so the
    // end of the display must grant the reward.
    p.autoRewardAfterDisplay = false;
    p.btnClose = nullptr;
  });
  panel->Show();
  // 4.9 and then 5.2 seconds bracket the five-second end, with room for the length of a frame.
  RunFor(rt, 4.9);
  EXPECT_TRUE(outcomes.empty());
  RunFor(rt, 0.3);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
}

TEST_F(PanelTest, WithoutALabelNoCountDownRunsAndTheRewardKeepsItsTime) {
  Build([](SelfAdRewardBasedVideo& p) { p.txtCountdown = nullptr; });
  panel->Show();
  // A handle of 0 means no count-down routine is held.
  EXPECT_EQ(panel->crtDDCD, 0);
  RunFor(rt, 4.9);
  EXPECT_TRUE(outcomes.empty());
  RunFor(rt, 0.3);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
}

TEST_F(PanelTest, WithoutAHolderASecondShowStartsAgainButTheFirstEndGrantsTheOnlyReward) {
  Build([](SelfAdRewardBasedVideo& p) { p.imageHolder = nullptr; });
  panel->Show();
  EXPECT_FALSE(panel->IsShowing());
  RunFor(rt, 2);
  panel->Show();  // not showing, so a second set of routines starts
  EXPECT_TRUE(panel->IsRoutineRunning(panel->crtDPBAD));
  // This reaches 5.2 seconds: past the first showing's end at 5, but before the second's at 2 + 5
  // = 7.
  RunFor(rt, 3.2);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_FALSE(panel->IsRoutineRunning(panel->crtDPBAD));
  EXPECT_EQ(panel->crtDPBAD, 0);
  RunFor(rt, 4);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"}) << "the reward stopped the second";
}

TEST_F(PanelTest, WithoutAHolderASecondRequestDoesNotThawAMenuLater) {
  Build([](SelfAdRewardBasedVideo& p) { p.imageHolder = nullptr; });
  ads.hub->ShowRewardBasedVideoAd();
  RunFor(rt, 2);
  ads.hub->ShowRewardBasedVideoAd();
  RunFor(rt, 3.2);
  ASSERT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
  FreezeWithAQuestion(rt);
  ASSERT_EQ(rt.Time().TimeScale(), 0.0f);
  // Runs from 5.2 to 9.2 seconds, past 7, when a leftover second showing would end and could set
  // the time scale back to 1 under the open question.
  RunFor(rt, 4);
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
}

TEST_F(PanelTest, AShowWhileShowingChangesNothing) {
  Build();
  panel->Show();
  RunFor(rt, 3);
  panel->Show();
  // 3 + 2.2 = 5.2 seconds. Had the second Show restarted the display, the end would come at 8 and
  // the list would still be empty.
  RunFor(rt, 2.2);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"}) << "the first showing's time holds";
}

TEST_F(PanelTest, HiddenMidwayTheShowingEndsWithoutAnOutcome) {
  Build();
  panel->Show();
  RunFor(rt, 2.5);
  // The panel is still read after this call, even eight seconds later, so Destroy must leave the
  // object readable.
  panel->Destroy();
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(panel->IsRoutineRunning(panel->crtDDCD));
  EXPECT_FALSE(panel->IsRoutineRunning(panel->crtDPBAD));
  RunFor(rt, 8);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(panel->IsRewarded());
}

TEST_F(PanelTest, ThePictureChosenAtTheShowStaysWhenTheDeviceTurns) {
  Build([](SelfAdRewardBasedVideo& p) {
    p.rbvImageList = {{TestSprite("one-p"), TestSprite("one-l"), ""},
                      {TestSprite("two-p"), TestSprite("two-l"), ""}};
  });
  // The device is turned and a frame is run before Show, since the picture is picked at that
  // moment. Landscape takes the second sprite of an entry.
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
  rt.RunFrame(0.1);
  panel->Show();
  EXPECT_EQ(panel->imageHolder->sprite()->name, "one-l");
  Sensors::Get(rt).SetDeviceOrientation(DeviceOrientation::Portrait);
  RunFor(rt, 1);
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_EQ(panel->imageHolder->sprite()->name, "one-l");
  EXPECT_EQ(panel->currentIndex, 0);
}

TEST_F(PanelTest, ATapOnThePictureOpensItsLink) {
  Build();
  panel->Show();
  panel->btnRBV->onClick.Invoke();
  EXPECT_EQ(Application::Get(rt).OpenedUrls(),
            std::vector<std::string>{"https://tarnwell.example/one"});
}

TEST(PanelRewards, TheLastEntryOfANameCountsAndAnUnlistedNameIsMinusOne) {
  SelfAdRewardBasedVideo panel;
  // "Thanks" is listed with 1 and later with 3, so the lookup must give 3, not the first match or
  // the sum of 4.
  panel.rewardTypeAmountList = {{"Thanks", 1}, {"Coins", 5}, {"Thanks", 3}};
  EXPECT_EQ(panel.RewardAmount("Thanks"), 3);
  EXPECT_EQ(panel.RewardAmount("Coins"), 5);
  EXPECT_EQ(panel.RewardAmount("coins"), -1) << "names are case-sensitive";
  EXPECT_EQ(panel.RewardAmount(""), -1);
}

}  // namespace
}  // namespace tw
