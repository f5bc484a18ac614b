// The back key while a house panel covers the screen: it acts on the panel, and a scene that
// opens its pause page on the back key (as the play scene does) asks the hub first.
#include <gtest/gtest.h>

#include "house_ads_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace tw {
namespace {

// The play scene's rule as its controller keeps it: the back key opens the pause page (which
// freezes time) unless a house panel covers the screen.
class PauseOnBack : public Component {
  TW_COMPONENT(PauseOnBack, Component)
 public:
  void OnFrame() override {
    const Input* input = GetRuntime().GetService<Input>();
    if (!input || !input->GetButtonDown("Cancel")) return;
    if (AdSystem::instance && AdSystem::instance->IsCoveringScreen()) return;
    ++pauses;
    GetRuntime().Time().SetTimeScale(0);
  }
  int pauses = 0;
};

struct BackKeyTest : ::testing::Test {
  Runtime rt;
  HouseAds ads;
  PauseOnBack* controller = nullptr;
  std::vector<std::string> outcomes;
  void Build(const std::function<void(HouseAds&)>& configure = {}) {
    UiSystem::Install(rt);
    ads = BuildTestHub(rt, configure);
    rt.Build([&] { controller = &rt.CreateObject("Controller").AddComponent<PauseOnBack>(); });
    rt.RunFrame(0.1);
    ads.hub->RewardBasedVideoAds_Closed.AddListener([this] { outcomes.push_back("closed"); });
    ads.hub->RewardBasedVideoAds_Rewarded.AddListener([this] { outcomes.push_back("rewarded"); });
    ads.hub->InterstitialAds_Closed.AddListener([this] { outcomes.push_back("interstitial"); });
  }
  void Back(Key key = Key::Escape) {
    Input& input = *rt.GetService<Input>();
    input.InjectKeyDown(key);
    input.InjectKeyUp(key);
    rt.RunFrame(0.1);
  }
};

TEST_F(BackKeyTest, DuringTheDisplayTimeItSkipsThePanelAndNeverLeavesTheGameFrozen) {
  Build();
  ads.hub->ShowRewardBasedVideoAd();
  rt.RunFrame(0.1);
  Back(Key::Back);
  EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
  EXPECT_EQ(controller->pauses, 0);
  EXPECT_FALSE(ads.panel->IsShowing());
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
  Back();
  EXPECT_EQ(controller->pauses, 1) << "with the panel gone the key opens the pause page again";
}

TEST_F(BackKeyTest, OnceTheCloseButtonWaitsItClosesWithTheReward) {
  Build([](HouseAds& a) { a.panel->autoRewardAfterDisplay = false; });
  ads.hub->ShowRewardBasedVideoAd();
  RunFor(rt, 5.5);
  ASSERT_TRUE(ads.panel->btnClose->Object().ActiveSelf());
  Back();
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(controller->pauses, 0);
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

TEST_F(BackKeyTest, WithoutASkipButtonThePanelKeepsTheKeyAndRunsToItsEnd) {
  Build([](HouseAds& a) { a.panel->btnSkip = nullptr; });
  ads.hub->ShowRewardBasedVideoAd();
  rt.RunFrame(0.1);
  Back();
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(controller->pauses, 0);
  RunFor(rt, 5.2);
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

TEST_F(BackKeyTest, ItClosesTheInterstitialAsItsCloseButtonDoes) {
  Build();
  ads.hub->ShowInterstitialAd("Level Completed");
  rt.RunFrame(0.1);
  Back();
  EXPECT_EQ(outcomes, std::vector<std::string>{"interstitial"});
  EXPECT_FALSE(ads.interstitial->IsShowing());
  EXPECT_EQ(controller->pauses, 0);
}

TEST_F(BackKeyTest, WithNothingCoveringTheScreenTheKeyIsTheScenes) {
  Build();
  ads.hub->ShowBannerAd("Game Playing");
  Back();
  EXPECT_EQ(controller->pauses, 1);
  EXPECT_TRUE(ads.banner->IsShowing()) << "a banner covers nothing";
  EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace tw
