/*
 * Checks how the ad hub settles on house or network mode, passes reward events on, announces
 * videos and gives up its place when torn down. Tests set reachability before they build a hub,
 * because the mode is decided during creation, and they adjust the hub's settings in the callback
 * given to BuildTestHub. They then run frames by hand, so time passes only as far as a test says.
 * What is observed is the state of the house banner, interstitial and panel, the hub's events and
 * the runtime's time scale.
 */
#include "ads/ad_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/show_interstitial_ads.h"
#include "ads/show_reward_based_video_ads.h"
#include "house_ads_fixture.h"
#include "platform/driver/driver.h"

namespace tw {
namespace {

// The least a Driver needs to be constructed. SetReachable sends one device request and asks for
// no picture, so Screenshot can simply report failure.
class NoHost : public DriverHost {
 public:
  explicit NoHost(Runtime& rt) : rt_(rt) {}
  void RunFrame() override { rt_.RunFrame(FrameDelta()); }
  double FrameDelta() const override { return 0.1; }
  bool Screenshot(const std::string&, std::string&) override { return false; }

 private:
  Runtime& rt_;
};

// The reachability a test wants, set the way the driver's `device` request sets it.
void SetReachable(Runtime& rt, bool reachable) {
  // Host and driver last for this call only; the reachability stays behind in the runtime. A
  // failed ASSERT in a helper leaves just the helper, so the calling test would still go on.
  NoHost host(rt);
  Driver driver(rt, host);
  auto answer = driver.Handle({{"op", "device"}, {"networkReachable", reachable}});
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
}

// selfAd is switched off in the callback and not afterwards, since the hub has already chosen its
// mode when BuildTestHub returns.
HouseAds NetworkHub(Runtime& rt) {
  return BuildTestHub(rt, [](HouseAds& a) { a.hub->selfAd = false; });
}

TEST(AdSystemModes, HouseModeAnswersForAnyPlacementName) {
  Runtime rt;
  SetReachable(rt, true);
  HouseAds ads = BuildTestHub(rt);
  rt.RunFrame(0.1);
  ASSERT_EQ(AdSystem::instance.get(), ads.hub);
  EXPECT_TRUE(ads.hub->IsPreInitialized());
  EXPECT_TRUE(ads.hub->IsRewardBasedVideoAdLoaded());
  // The empty name and one that is in no list are included because house mode does not look
  // placements up in the tables.
  for (const char* name : {"Level Completed", "Game Ended", "listed nowhere", ""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ads.hub->InterstitialReady(name));
    EXPECT_FALSE(ads.hub->BannerShowing(name));
  }
  ads.hub->ShowBannerAd("listed nowhere");
  EXPECT_TRUE(ads.banner->IsShowing());
  for (const char* name : {"Level Transit", "Game Playing", ""})
    EXPECT_TRUE(ads.hub->BannerShowing(name));
  ads.hub->DestroyBannerAd("Game Playing");
  EXPECT_FALSE(ads.hub->BannerShowing("Level Transit")) << "one house banner for every placement";

  // Shown under one name and destroyed under another: the house interstitial, like the banner, is
  // a single one that ignores the placement.
  ads.hub->ShowInterstitialAd("anything");
  EXPECT_TRUE(ads.interstitial->IsShowing());
  ads.hub->DestroyInterstitialAd("something else");
  EXPECT_FALSE(ads.interstitial->IsShowing());
}

TEST(AdSystemModes, NetworkModeKeepsItsTablesAndShowsNothing) {
  Runtime rt;
  SetReachable(rt, true);
  HouseAds ads = NetworkHub(rt);
  Journal journal{&rt, {}};
  // Listeners are added before the first frame, so an announcement made in that frame would be
  // noted too.
  ads.hub->RewardBasedVideoAds_Started.AddListener(journal.Note("Started"));
  ads.hub->RewardBasedVideoAds_Loaded.AddListener(journal.Note("Loaded"));
  rt.RunFrame(0.1);

  EXPECT_FALSE(ads.hub->selfAd);
  EXPECT_FALSE(ads.hub->IsPreInitialized());
  EXPECT_EQ(ads.hub->bannerAdUnits.size(), 2u);
  EXPECT_TRUE(ads.hub->bannerAdUnits.contains("Level Transit"));
  EXPECT_TRUE(ads.hub->interstitialAdUnits.contains("Game Ended"));
  EXPECT_FALSE(ads.hub->selfAdBanner) << "a network hub takes no house components";

  // Covers an interstitial placement, a banner placement and an unknown name; being listed in a
  // table must not make a difference to what is shown.
  for (const char* name : {"Level Completed", "Level Transit", "listed nowhere"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ads.hub->InterstitialReady(name));
    ads.hub->ShowBannerAd(name);
    EXPECT_FALSE(ads.hub->BannerShowing(name));
    ads.hub->ShowInterstitialAd(name);
    ads.hub->ForcedLoadInterstitialAd(name);
  }
  EXPECT_FALSE(ads.hub->IsRewardBasedVideoAdLoaded());
  // Half speed is neither the 0 of a running panel nor the 1 it leaves behind, so either a freeze
  // or a reset would show in the check below.
  rt.Time().SetTimeScale(0.5f);
  ads.hub->ShowRewardBasedVideoAd();
  ads.hub->LoadRewardBasedVideoAd();
  rt.RunFrame(0.1);
  EXPECT_EQ(rt.Time().TimeScale(), 0.5f);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(ads.banner->IsShowing());
  EXPECT_FALSE(ads.interstitial->IsShowing());
  EXPECT_FALSE(ads.panel->IsShowing());
  EXPECT_EQ(ads.hub->GetFailureMessage(), "");
}

// The hub starts with selfAd off, so finding it on afterwards proves that the hub itself changed
// the mode.
TEST(AdSystemModes, WithoutReachabilityANetworkHubFallsBackToHouseMode) {
  Runtime rt;
  SetReachable(rt, false);
  HouseAds ads = NetworkHub(rt);
  rt.RunFrame(0.1);
  EXPECT_TRUE(ads.hub->selfAd);
  EXPECT_TRUE(ads.hub->IsPreInitialized());
  // It decided on house mode after the moment it takes the house components: it has none, so it
  // shows nothing and tells the placements so, which then carry on without ads.
  ads.hub->ShowBannerAd("Level Transit");
  EXPECT_FALSE(ads.banner->IsShowing());
  EXPECT_FALSE(ads.hub->InterstitialReady("Level Completed"));
  EXPECT_FALSE(ads.hub->IsRewardBasedVideoAdLoaded());
  // With no panel there would be nothing to end a freeze, so the request must leave the time scale
  // at 1.
  ads.hub->ShowRewardBasedVideoAd();
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

// An entry needs both a placement name and a unit id. Of three banner pairs just "Bottom" is
// complete, and of two interstitial pairs just "Between". The tables are compared without running
// a frame, because creation already fills them.
TEST(AdSystemModes, PairsWithAnEmptyHalfStayOutOfTheTables) {
  Runtime rt;
  SetReachable(rt, true);
  HouseAds ads = BuildTestHub(rt, [](HouseAds& a) {
    a.hub->selfAd = false;
    a.hub->bannerList = {{"", "id-1"}, {"Top", ""}, {"Bottom", "id-2"}};
    a.hub->interstitialList = {{"", ""}, {"Between", "id-3"}};
  });
  EXPECT_EQ(ads.hub->bannerAdUnits, (std::map<std::string, std::string>{{"Bottom", "id-2"}}));
  EXPECT_EQ(ads.hub->interstitialAdUnits,
            (std::map<std::string, std::string>{{"Between", "id-3"}}));
}

TEST(AdSystemModes, ARepeatedPlacementNameStopsTheCreationBeforeTheModeIsSettled) {
  Runtime rt;
  SetReachable(rt, false);  // PreInitialize would switch to house mode, had it run
  std::string error;
  AdSystem* hub = nullptr;
  try {
    // The hub's pointer is taken inside the callback, because BuildTestHub returns nothing when
    // the creation throws.
    BuildTestHub(rt, [&](HouseAds& a) {
      hub = a.hub;
      a.hub->selfAd = false;
      a.hub->interstitialList = {
          {"Twice", "id-1"}, {"Other", "id-2"}, {"Twice", "id-3"}, {"Later", "id-4"}};
    });
  } catch (const std::invalid_argument& e) {
    error = e.what();
  }
  // The engine may report the hook's error as a warning instead of passing it on.
  for (const std::string& w : rt.Log().Warnings()) error += w;
  EXPECT_NE(error.find("\"Twice\""), std::string::npos) << error;
  ASSERT_NE(hub, nullptr);
  // The hub registers itself before it fills its tables, so it is the instance even though its
  // creation was cut short.
  EXPECT_EQ(AdSystem::instance.get(), hub);
  EXPECT_FALSE(hub->selfAd);
  EXPECT_FALSE(hub->IsPreInitialized());
  EXPECT_EQ(hub->bannerAdUnits.size(), 2u) << "the banner list came first and was fine";
  // Entries go in one by one: the first "Twice" keeps "id-1", "Other" follows, the repeated name
  // stops the loop, and "Later" is not reached.
  EXPECT_EQ(hub->interstitialAdUnits,
            (std::map<std::string, std::string>{{"Twice", "id-1"}, {"Other", "id-2"}}));
}

TEST(AdSystemLifetime, ASecondHubDestroysItsOwnObjectAndTheFirstOutlivesSceneSwitches) {
  Runtime rt;
  rt.RegisterScene("Next", [](Runtime& r) {
    BuildTestHub(r);  // a scene that carries a hub of its own
  });
  HouseAds first = BuildTestHub(rt);
  rt.RunFrame(0.1);
  // Checked up front, because without it a surviving hub after the switch would have no
  // explanation.
  ASSERT_TRUE(rt.IsKeptAcrossScenes(*first.object));

  rt.OpenScene("Next");
  rt.RunFrame(0.1);
  rt.RunFrame(0.1);
  EXPECT_EQ(AdSystem::instance.get(), first.hub);
  std::vector<AdSystem*> hubs = rt.FindAll<AdSystem>();
  ASSERT_EQ(hubs.size(), 1u) << "the newcomer took its object with it";
  EXPECT_EQ(hubs[0], first.hub);
  // The second hub brought house components of its own; a count of one shows that they went away
  // with its object.
  EXPECT_EQ(rt.FindAll<SelfAdBanner>().size(), 1u);
  EXPECT_EQ(first.hub->selfAdBanner.get(), first.banner) << "the house components came along";
}

// The number after each @ is the time scale when the event arrived. A listener can rely on the
// game still being frozen during Started, Rewarded and Closed.
TEST(AdSystemRewardPath, EventsComeInOrderWithTheTimeScaleOfEachMoment) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  ShowRewardBasedVideoAds* placement = nullptr;
  rt.Build(
      [&] { placement = &rt.CreateObject("Placement").AddComponent<ShowRewardBasedVideoAds>(); });
  rt.RunFrame(0.1);
  Journal journal{&rt, {}};
  ads.hub->RewardBasedVideoAds_Started.AddListener(journal.Note("hub Started"));
  ads.hub->RewardBasedVideoAds_Rewarded.AddListener(journal.Note("hub Rewarded"));
  ads.hub->RewardBasedVideoAds_Closed.AddListener(journal.Note("hub Closed"));
  // Notes whether the panel's picture is still active at the reward. "panel up" as the last line
  // shows that the listeners run before the panel hides.
  ads.panel->SelfRewardBasedVideo_Rewarded.AddListener([&] {
    journal.lines.push_back(ads.panel->imageHolder->Object().ActiveSelf() ? "panel up"
                                                                          : "panel gone");
  });
  placement->RewardBasedVideo_Rewarded.AddListener(journal.Note("placement Rewarded"));
  placement->RewardBasedVideo_Closed.AddListener(journal.Note("placement Closed"));

  rt.Time().SetTimeScale(0.5f);  // whatever it was, the panel ends at 1
  placement->Show();
  EXPECT_TRUE(ads.panel->IsShowing());
  EXPECT_EQ(journal.lines, std::vector<std::string>{"hub Started@0"});
  RunFor(rt, 5.2);  // real time: the panel runs on while the game is frozen
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"hub Started@0", "hub Rewarded@0",
                                                     "placement Rewarded@0", "panel up"}));
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
  EXPECT_FALSE(ads.panel->IsShowing());

  journal.lines.clear();
  // The second round is skipped by the button: Closed arrives and Rewarded does not, which is how
  // a placement tells a broken-off video from a finished one.
  placement->Show();
  rt.RunFrame(0.1);
  ads.panel->btnSkip->onClick.Invoke();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"hub Started@0", "hub Closed@0", "placement Closed@0"}));
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

TEST(AdSystemRewardPath, ShowingAShownPanelFreezesAndStartsAgainButKeepsThePanel) {
  Runtime rt;
  // Two pictures and no random choice: a panel that picked or advanced again on the second request
  // would leave index 0.
  HouseAds ads = BuildTestHub(rt, [](HouseAds& a) {
    a.panel->randomized = false;
    a.panel->rbvImageList = {{TestSprite("a"), nullptr, ""}, {TestSprite("b"), nullptr, ""}};
  });
  rt.RunFrame(0.1);
  int started = 0;
  ads.hub->RewardBasedVideoAds_Started.AddListener([&] { ++started; });
  ads.hub->ShowRewardBasedVideoAd();
  rt.RunFrame(0.1);
  // Lifted by hand, since the first request left the scale at 0 and a second freeze would
  // otherwise be invisible.
  rt.Time().SetTimeScale(1);
  ads.hub->ShowRewardBasedVideoAd();
  EXPECT_EQ(started, 2);
  EXPECT_EQ(rt.Time().TimeScale(), 0.0f);
  EXPECT_EQ(ads.panel->currentIndex, 0) << "the content stays";
}

TEST(AdSystemRewardPath, WithoutItsPanelTheHubChangesNeitherTimeNorEvents) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  // Taken away after creation, so the hub is in house mode but has lost its panel. Nothing may
  // start, as no panel would later close and restore the time scale.
  ads.hub->selfAdRewardBasedVideo = nullptr;
  int started = 0;
  ads.hub->RewardBasedVideoAds_Started.AddListener([&] { ++started; });
  ads.hub->ShowRewardBasedVideoAd();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

// The first frame announces at once. Three frames of 0.25 then add up to 0.75, short of the
// interval of 1, and the fourth completes it. Quarters are exact in binary, so rounding cannot
// shift the frame in which the limit is reached.
TEST(AdSystemUpkeep, AnnouncesAVideoOnTheFirstFrameAndThenEveryIntervalOfScaledTime) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  int loaded = 0;
  ads.hub->RewardBasedVideoAds_Loaded.AddListener([&] { ++loaded; });
  ads.hub->needRBV = true;
  ads.hub->rbvCheckLoadedInterval = 1;
  rt.RunFrame(0.25);
  EXPECT_EQ(loaded, 1);
  RunFor(rt, 0.75, 0.25);
  EXPECT_EQ(loaded, 1);
  rt.RunFrame(0.25);
  EXPECT_EQ(loaded, 2);
  rt.Time().SetTimeScale(0);
  // Five seconds would be five intervals if real time counted.
  RunFor(rt, 5, 0.25);
  EXPECT_EQ(loaded, 2) << "frozen time does not count";
}

// Notes what the house components show when the teardown of the hub's object reaches it, after
// the hub's own.
class TeardownProbe : public Component {
  TW_COMPONENT(TeardownProbe, Component)
 public:
  // Records the state during the teardown, because the components may not be usable once their
  // object is gone.
  void OnTeardown() override {
    *shown = {ads->banner->IsShowing(), ads->interstitial->IsShowing(), ads->panel->IsShowing()};
  }
  const HouseAds* ads = nullptr;
  std::vector<bool>* shown = nullptr;
};

TEST(AdSystemLifetime, TearingDownAHouseHubHidesItsThreeComponents) {
  Runtime rt;
  std::vector<bool> shown;
  // Declared before the build so that the probe can keep its address. The assignment fills it
  // after the callback, and the probe does not read it until the teardown.
  HouseAds ads;
  ads = BuildTestHub(rt, [&](HouseAds& a) {
    auto& probe = a.object->AddComponent<TeardownProbe>();
    probe.ads = &ads;
    probe.shown = &shown;
  });
  rt.RunFrame(0.1);
  ads.hub->ShowBannerAd("Game Playing");
  ads.hub->ShowInterstitialAd("Game Ended");
  ads.hub->ShowRewardBasedVideoAd();
  // All three must be visible first, or the three false values at the end would prove nothing.
  ASSERT_TRUE(ads.banner->IsShowing() && ads.interstitial->IsShowing() && ads.panel->IsShowing());
  rt.Destroy(*ads.object);
  rt.RunFrame(0.1);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false}));
}

// A stale instance would make the next hub in the same runtime count as a duplicate and destroy
// its own object, so the check ends with building a second one.
TEST(AdSystemLifetime, TearingDownClearsTheInstanceForTheNextHub) {
  Runtime rt;
  HouseAds ads = BuildTestHub(rt);
  rt.RunFrame(0.1);
  ads.hub->ShowBannerAd("");
  rt.Destroy(*ads.object);
  rt.RunFrame(0.1);
  EXPECT_FALSE(AdSystem::instance);
  HouseAds next = BuildTestHub(rt);
  EXPECT_EQ(AdSystem::instance.get(), next.hub);
}

TEST(AdSystemLifetime, TwoRuntimesInOneProcessEachKeepTheirOwnHub) {
  // Held by pointer so that it can be destroyed while the second runtime lives on; a plain local
  // declared first would be destroyed last.
  auto a = std::make_unique<Runtime>();
  HouseAds inA = BuildTestHub(*a);
  Runtime b;
  HouseAds inB = BuildTestHub(b);
  // Of asks for the hub of a given runtime, while get further down relies on whichever runtime is
  // current.
  EXPECT_EQ(AdSystem::instance.Of(*a), inA.hub);
  EXPECT_EQ(AdSystem::instance.Of(b), inB.hub) << "a's hub must not make b's a duplicate";
  ShowInterstitialAds* placement = nullptr;
  a->Build([&] { placement = &a->CreateObject("Placement").AddComponent<ShowInterstitialAds>(); });
  a->RunFrame(0.1);
  b.RunFrame(0.1);
  placement->Show();  // from outside any frame, while b is the newer runtime
  EXPECT_TRUE(inA.interstitial->IsShowing());
  EXPECT_FALSE(inB.interstitial->IsShowing());
  // Destroying the first runtime tears its hub down, which must clear that runtime's entry and
  // leave the other hub and its components in place.
  a.reset();
  EXPECT_EQ(AdSystem::instance.get(), inB.hub) << "b's hub outlives a";
  EXPECT_EQ(inB.hub->selfAdInterstitial.get(), inB.interstitial);
}

}  // namespace
}  // namespace tw
