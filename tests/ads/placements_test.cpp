/*
 * Checks the scene components that ask the hub for banners, interstitials and reward videos, with
 * the house components as the visible result. The tests build a hub, add a placement, run frames,
 * then press the house buttons or read the events the placement raises. An interstitial or reward
 * request that cannot be shown is answered at once, so that a caller waiting for the event is not
 * left hanging. Once a request has its answer, its listeners must be off the hub, or a later
 * showing would answer it again.
 */
#include <gtest/gtest.h>

#include "ads/show_banner_ads.h"
#include "ads/show_interstitial_ads.h"
#include "ads/show_reward_based_video_ads.h"
#include "house_ads_fixture.h"

namespace tw {
namespace {

// Creates the placement in a build of its own, so `configure` sets its fields before the hooks
// read them. The object belongs to the runtime, and the reference holds only until that object is
// destroyed.
template <class T>
T& AddPlacement(Runtime& rt, const std::function<void(T&)>& configure = {}) {
  T* placement = nullptr;
  rt.Build([&] {
    placement = &rt.CreateObject("Placement").AddComponent<T>();
    if (configure) configure(*placement);
  });
  return *placement;
}

// ---- banner placements ----

TEST(BannerPlacement, TheFirstCheckComesAfterTwoSecondsOfRealTimeAlsoWhenFrozen) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  AddPlacement<ShowBannerAds>(rt);
  rt.Time().SetTimeScale(0);
  // Twenty frames of 0.1 s show nothing yet and the next two bring the check. The time scale is 0
  // throughout, so a wait on game time would never end.
  RunFor(rt, 2.0);
  EXPECT_FALSE(ads.banner->IsShowing());
  RunFor(rt, 0.2);
  EXPECT_TRUE(ads.banner->IsShowing());
}

TEST(BannerPlacement, ANegativePeriodCountsAsPositiveAndZeroChecksEverySecondFrame) {
  struct Case {
    float period;
    std::vector<bool> shownAfterFrame;
  };
  // With frames of 0.1 s a wait of 0.25 s takes three frames, and one more passes before the next
  // wait begins, so the checks fall on frames 4 and 8. A wait of 0 still takes one frame, which
  // leaves frames 2, 4 and 6.
  for (const Case& c : {Case{-0.25f, {false, false, false, true, false, false, false, true}},
                        Case{0, {false, true, false, true, false, true, false}}}) {
    SCOPED_TRACE(c.period);
    Runtime rt;
    HouseAds ads = BuildTestHub(rt);
    AddPlacement<ShowBannerAds>(rt, [&](ShowBannerAds& p) { p.checkPeriod = c.period; });
    std::vector<bool> shown;
    for (size_t i = 0; i < c.shownAfterFrame.size(); ++i) {
      rt.RunFrame(0.1);
      shown.push_back(ads.banner->IsShowing());
      ads.banner->Destroy();  // so that every check shows
    }
    EXPECT_EQ(shown, c.shownAfterFrame);
  }
}

TEST(BannerPlacement, PausedAtStartAfterTheFirstCheckItStaysUntilResumed) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  ShowBannerAds& p = AddPlacement<ShowBannerAds>(rt, [](ShowBannerAds& b) {
    b.checkOnStart = true;
    b.pauseOnStart = true;
    b.renewPeriod = 1;
  });
  rt.RunFrame(0.1);
  EXPECT_TRUE(ads.banner->IsShowing()) << "shown once at start, not removed by the pause";
  EXPECT_TRUE(p.IsPaused());
  ads.banner->Destroy();
  // Five seconds cover several renewal periods of 1 s as well as the regular checks, so the pause
  // has to hold back both.
  RunFor(rt, 5);
  EXPECT_FALSE(ads.banner->IsShowing()) << "no checks while paused";
  p.Resume();
  // No frame runs between Resume and this line: the check is made inside the call, not on the next
  // period. Pause below likewise removes the banner before it returns.
  EXPECT_TRUE(ads.banner->IsShowing()) << "resuming checks at once";
  p.Pause();
  EXPECT_FALSE(ads.banner->IsShowing()) << "pausing removes it";
}

// A banner that is hidden and shown again moves on to its next content, so the index counts the
// renewals. The list is in fixed order and its own timer is set far beyond the test, which leaves
// renewal as the only thing that can move the index.
TEST(BannerPlacement, RenewalHidesAndShowsTheBannerEveryPeriodWhichBringsANewContent) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt, [](HouseAds& a) {
    a.banner->randomized = false;
    a.banner->updatePeriod = 1000;  // only renewal changes the content here
    a.banner->bannerImageList = {
        {TestSprite("a"), "", ""}, {TestSprite("b"), "", ""}, {TestSprite("c"), "", ""}};
  });
  AddPlacement<ShowBannerAds>(rt, [](ShowBannerAds& b) {
    b.checkOnStart = true;
    b.renewPeriod = 30;
  });
  rt.RunFrame(0.5);
  ASSERT_EQ(ads.banner->currentIndex, 0);
  // The first content is still up after 30 s and the change falls within the second that follows.
  // The renewal is noticed on a frame after the period has run out, so the test leaves a margin
  // instead of naming the exact frame.
  RunFor(rt, 30, 0.5);
  EXPECT_EQ(ads.banner->currentIndex, 0);
  RunFor(rt, 1, 0.5);
  EXPECT_EQ(ads.banner->currentIndex, 1);
  EXPECT_TRUE(ads.banner->IsShowing());
  RunFor(rt, 31, 0.5);
  EXPECT_EQ(ads.banner->currentIndex, 2);
}

TEST(BannerPlacement, TheDirectPathShowsNothingUnlessItsIdIsEmpty) {
  for (const char* id : {"direct-id", ""}) {
    SCOPED_TRACE(id);
    Runtime rt;
    HouseAds ads = BuildTestHub(rt);
    ShowBannerAds& p = AddPlacement<ShowBannerAds>(rt, [&](ShowBannerAds& b) {
      b.ForceDirectBanner(true);
      b.SetDirectAdUnitID(id);
      b.checkOnStart = true;
    });
    // Long enough for later checks to follow the one at start, so a banner that is merely late
    // would be seen as well.
    RunFor(rt, 5);
    EXPECT_EQ(ads.banner->IsShowing(), std::string(id).empty());
    EXPECT_TRUE(p.IsForcedDirect());
  }
}

TEST(BannerPlacement, TearingDownRemovesTheBanner) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  ShowBannerAds& p =
      AddPlacement<ShowBannerAds>(rt, [](ShowBannerAds& b) { b.checkOnStart = true; });
  rt.RunFrame(0.1);
  ASSERT_TRUE(p.IsBannerShowing());
  rt.Destroy(p.Object());
  // The teardown is given a frame to run before the banner is looked at. The hub lives on, so the
  // banner can only have gone through the placement.
  rt.RunFrame(0.1);
  EXPECT_FALSE(ads.banner->IsShowing());
}

// ---- interstitial placements ----

struct InterstitialPlacementTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  ShowInterstitialAds* p = nullptr;
  int completed = 0;
  // The listener goes on before the first frame, so a completion raised by a start hook would be
  // counted too. Without a hub, `ads` holds only null pointers and must not be used until a test
  // fills it.
  void Build(bool withHub = true) {
    if (withHub) ads = BuildTestHub(rt);
    p = &AddPlacement<ShowInterstitialAds>(rt);
    p->InterstitialAds_Completed.AddListener([this] { ++completed; });
    rt.RunFrame(0.1);
  }
};

TEST_F(InterstitialPlacementTest, CompletesWhenClosedAndNotWhenHiddenFromOutside) {
  Build();
  p->Show();
  EXPECT_TRUE(ads.interstitial->IsShowing());
  // Hiding through the hub presses no close button, so the request stays unanswered. The second
  // Show then meets a placement that is still waiting and must not make it listen twice.
  ads.hub->DestroyInterstitialAd(p->GetAdUnitName());
  EXPECT_EQ(completed, 0);
  p->Show();
  std::vector<bool> shownAtCompletion;
  // Completion is raised while the picture is still up and the hiding follows it. A listener that
  // asks whether the interstitial is showing therefore gets true.
  p->InterstitialAds_Completed.AddListener(
      [&] { shownAtCompletion.push_back(ads.interstitial->IsShowing()); });
  ads.interstitial->btnClose->onClick.Invoke();
  EXPECT_EQ(completed, 1) << "one close completes once, however often Show was called";
  EXPECT_EQ(shownAtCompletion, std::vector<bool>{true});
  EXPECT_FALSE(ads.interstitial->IsShowing());
  // Shown directly, past the placement, whose listener went with the first close.
  ads.interstitial->Show();
  ads.interstitial->btnClose->onClick.Invoke();
  EXPECT_EQ(completed, 1) << "a later close is no longer this placement's";
}

TEST_F(InterstitialPlacementTest, CompletesAtOnceWhenNothingCanBeShown) {
  struct Case {
    const char* what;
    std::function<void(InterstitialPlacementTest&)> arrange;
  };
  // The arrangements capture nothing and get the fixture as an argument, so they can be written
  // before Build has made the hub and the placement they change.
  const Case cases[] = {
      {"paused", [](InterstitialPlacementTest& t) { t.p->Pause(); }},
      {"network mode", [](InterstitialPlacementTest& t) { t.ads.hub->selfAd = false; }},
      {"Windows desktop player",
       [](InterstitialPlacementTest& t) {
         Application::Get(t.rt).SetPlatform(RuntimePlatform::WindowsPlayer);
       }},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    completed = 0;
    c.arrange(*this);
    p->Show();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.interstitial->IsShowing());
    // All three settings are put back whichever case ran. Otherwise the paused placement would
    // make the later cases pass without testing their own condition.
    p->Resume();
    ads.hub->selfAd = true;
    Application::Get(rt).SetPlatform(RuntimePlatform::Linux);
  }
}

TEST_F(InterstitialPlacementTest, CompletesAtOnceWithoutAHubAndOnceTheHubIsGone) {
  Build(false);
  p->Show();
  EXPECT_EQ(completed, 1) << "no hub yet";
  ads = BuildTestHub(rt);
  rt.RunFrame(0.1);
  rt.Destroy(*ads.object);
  rt.RunFrame(0.1);
  // The placement is older than this hub and outlives it, so Show has to find out at the time of
  // the call whether there is a hub to ask.
  p->Show();
  EXPECT_EQ(completed, 2) << "the hub is gone";
}

// ---- reward placements ----

struct RewardPlacementTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  std::vector<std::string> outcomes;
  // Both events write to one list, so a test that compares the whole list also catches a second
  // answer or one of the wrong kind.
  ShowRewardBasedVideoAds& Placement() {
    ShowRewardBasedVideoAds& p = AddPlacement<ShowRewardBasedVideoAds>(rt);
    p.RewardBasedVideo_Rewarded.AddListener([this] { outcomes.push_back("rewarded"); });
    p.RewardBasedVideo_Closed.AddListener([this] { outcomes.push_back("closed"); });
    return p;
  }
};

TEST_F(RewardPlacementTest, GrantsTheRewardAtOnceWhenNoVideoCanBeShown) {
  struct Case {
    const char* what;
    std::function<void(RewardPlacementTest&)> arrange;
  };
  const Case cases[] = {
      {"network mode", [](RewardPlacementTest& t) { t.ads.hub->selfAd = false; }},
      {"Windows desktop player",
       [](RewardPlacementTest& t) {
         Application::Get(t.rt).SetPlatform(RuntimePlatform::WindowsPlayer);
       }},
  };
  ads = BuildTestHub(rt);
  ShowRewardBasedVideoAds& p = Placement();
  rt.RunFrame(0.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcomes.clear();
    c.arrange(*this);
    p.Show();
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_FALSE(ads.panel->IsShowing());
    // A reward panel freezes the game while it is up. Here none appeared, so the time scale must
    // not have been left at 0.
    EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
    ads.hub->selfAd = true;
    Application::Get(rt).SetPlatform(RuntimePlatform::Linux);
  }
}

TEST_F(RewardPlacementTest, GrantsTheRewardAtOnceOnceTheHubIsGone) {
  ads = BuildTestHub(rt);
  ShowRewardBasedVideoAds& p = Placement();
  rt.RunFrame(0.1);
  rt.Destroy(*ads.object);
  rt.RunFrame(0.1);
  EXPECT_FALSE(p.IsLoaded());
  p.ReloadRBV();  // nothing to ask
  p.Show();
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

// The first request ends with "closed", so its listener for the reward is the one that could be
// left behind. If it were, the second requester's reward would add "rewarded" to the first one's
// outcomes.
TEST_F(RewardPlacementTest, AnOutcomeOfAnotherRequesterDoesNotReachAFinishedOne) {
  ads = BuildTestHub(rt);
  ShowRewardBasedVideoAds& first = Placement();
  rt.RunFrame(0.1);
  first.Show();
  ads.panel->btnSkip->onClick.Invoke();
  EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});

  ShowRewardBasedVideoAds& other = AddPlacement<ShowRewardBasedVideoAds>(rt);
  int othersRewards = 0;
  other.RewardBasedVideo_Rewarded.AddListener([&] { ++othersRewards; });
  rt.RunFrame(0.1);
  other.Show();
  // 5.2 s outlast the display time, after which the panel grants the reward by itself; no button
  // is pressed.
  RunFor(rt, 5.2);
  EXPECT_EQ(othersRewards, 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
  EXPECT_EQ(ads.hub->RewardBasedVideoAds_Rewarded.RuntimeListenerCount(), 0);
  EXPECT_EQ(ads.hub->RewardBasedVideoAds_Closed.RuntimeListenerCount(), 0)
      << "each outcome took both listeners of its requester";
}

TEST_F(RewardPlacementTest, LoadsAskTheHubWhichAnnouncesAHouseVideo) {
  ads = BuildTestHub(rt);
  int loaded = 0;
  // This listener has to be on the hub before the placement is made, because the first load is
  // asked for during the build: the count is 1 before any frame has run.
  ads.hub->RewardBasedVideoAds_Loaded.AddListener([&] { ++loaded; });
  ShowRewardBasedVideoAds& p = Placement();  // loads when it becomes visible
  EXPECT_EQ(loaded, 1);
  p.ReloadRBV();
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(p.IsLoaded());
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(PlacementCopies, ACopyOfAWaitingPlacementTakesNoneOfItsListeners) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  ShowInterstitialAds& original = AddPlacement<ShowInterstitialAds>(rt);
  int completed = 0;
  original.InterstitialAds_Completed.AddListener([&] { ++completed; });
  rt.RunFrame(0.1);
  original.Show();
  // The copy is made while the original waits for its close, the one moment at which there is a
  // pending listener that a copy could wrongly take for its own.
  SceneObject& copy = rt.Instantiate(original.Object(), nullptr);
  rt.RunFrame(0.1);
  rt.Destroy(copy);  // its teardown must not take the original's listener off the hub
  rt.RunFrame(0.1);
  ads.interstitial->btnClose->onClick.Invoke();
  EXPECT_EQ(completed, 1);
}

// ---- a house hub without its interstitial or its panel ----

TEST(HouseHubWithoutAComponent, ItsPlacementsAreAnsweredAtOnceAndTimeStaysAsItWas) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "under a question" : "in play");
    Runtime rt;
    HouseAds ads = BuildTestHub(rt);
    // The hub's object holds neither: the hub took none at its creation.
    ads.hub->selfAdInterstitial = nullptr;
    ads.hub->selfAdRewardBasedVideo = nullptr;
    auto& interstitial = AddPlacement<ShowInterstitialAds>(rt);
    auto& reward = AddPlacement<ShowRewardBasedVideoAds>(rt);
    std::vector<std::string> answers;
    interstitial.InterstitialAds_Completed.AddListener([&] { answers.push_back("completed"); });
    reward.RewardBasedVideo_Rewarded.AddListener([&] { answers.push_back("rewarded"); });
    reward.RewardBasedVideo_Closed.AddListener([&] { answers.push_back("closed"); });
    rt.RunFrame(0.1);
    if (frozen) FreezeWithAQuestion(rt);
    // Read after the question has frozen the game, so the value to be kept is 0 in one round and 1
    // in the other. A placement that simply set the scale to 1 would fail under the question.
    const float scale = rt.Time().TimeScale();

    EXPECT_FALSE(ads.hub->InterstitialReady(interstitial.GetAdUnitName())) << "not ready";
    EXPECT_FALSE(ads.hub->IsRewardBasedVideoAdLoaded());
    interstitial.Show();
    reward.Show();
    EXPECT_EQ(answers, (std::vector<std::string>{"completed", "rewarded"}));
    EXPECT_EQ(rt.Time().TimeScale(), scale);
    // Longer than the panel's display time, so a second answer or a change of the time scale that
    // came late would show up below.
    RunFor(rt, 8);
    EXPECT_EQ(answers, (std::vector<std::string>{"completed", "rewarded"}));
    EXPECT_EQ(rt.Time().TimeScale(), scale);
    // Only the hub's references were cleared; the components are still on its object, so these
    // pointers stay valid and show that nothing reached them past the hub.
    EXPECT_FALSE(ads.interstitial->IsShowing());
    EXPECT_FALSE(ads.panel->IsShowing());
  }
}

}  // namespace
}  // namespace tw
