// The back key while a house panel of BuildHouseAds covers the screen: the panel takes it (skip
// or close) and the game's own read of the key, which opens its pause page, never sees it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "scenes/ads_building.h"

namespace tw {
namespace {

// The play scene's controller as it reads the key: the back key opens the pause page (which
// freezes time), asking nobody.
class PauseOnBack : public Component {
  TW_COMPONENT(PauseOnBack, Component)
 public:
  void OnFrame() override {
    const Input* input = GetRuntime().GetService<Input>();
    if (!input || !input->GetButtonDown("Cancel")) return;
    ++pauses;
    // A scale of 0 stays until something sets it back, so a test that finds the scale at 1 also
    // knows this line did not run.
    GetRuntime().Time().SetTimeScale(0);
  }
  int pauses = 0;
};

class HouseAdsBackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>(rt, HeadlessOptions{});
    rt.Build([&] {
      ads = BuildHouseAds(rt);
      controller = &rt.CreateObject("Controller").AddComponent<PauseOnBack>();
    });
    backend->Step(2);
    // Each event adds one entry, so comparing the whole list also catches a second event or one of
    // the wrong kind.
    ads.hub->RewardBasedVideoAds_Closed.AddListener([this] { outcomes.push_back("closed"); });
    ads.hub->RewardBasedVideoAds_Rewarded.AddListener([this] { outcomes.push_back("rewarded"); });
    ads.hub->InterstitialAds_Closed.AddListener([this] { outcomes.push_back("interstitial"); });
  }
  // The key is held for one frame and released for the next, so a following call counts as a new
  // press. Escape is the default; a test passes Key::Back to cover the other key.
  void Back(Key key = Key::Escape) {
    Input& input = *rt.GetService<Input>();
    input.InjectKeyDown(key);
    backend->Step(1);
    input.InjectKeyUp(key);
    backend->Step(1);
  }
  // Counts 60 frames to the second and drops any fraction of a frame: 5.5 gives 330 steps.
  void Seconds(double s) { backend->Step(int(s * 60)); }

  // Declared before the backend, which is built on it, so that it is destroyed after it.
  Runtime rt;
  std::unique_ptr<HeadlessBackend> backend;
  HouseAdsObjects ads;
  PauseOnBack* controller = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(HouseAdsBackKey, DuringTheDisplayTimeItSkipsThePanelAndNeverLeavesTheGameFrozen) {
  ads.hub->ShowRewardBasedVideoAd();
  backend->Step(2);
  Back(Key::Back);
  EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
  EXPECT_EQ(controller->pauses, 0);
  EXPECT_FALSE(ads.rewardPanel->IsShowing());
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
  // This press uses Escape where the first used Key::Back, and the count going from 0 to 1 shows
  // that the controller was listening all along.
  Back();
  EXPECT_EQ(controller->pauses, 1) << "with the panel gone the key is the game's again";
}

TEST_F(HouseAdsBackKey, OnceTheCloseButtonWaitsItClosesWithTheReward) {
  ads.rewardPanel->autoRewardAfterDisplay = false;
  ads.hub->ShowRewardBasedVideoAd();
  Seconds(5.5);
  // These two checks stop the test unless the panel is past its skip phase; otherwise the press
  // below would try the wrong button.
  ASSERT_TRUE(ads.rewardPanel->btnClose->Object().ActiveSelf());
  ASSERT_FALSE(ads.rewardPanel->btnSkip->Object().ActiveSelf());
  Back();
  // No "closed" entry comes with the reward: this way out reports one outcome only.
  EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(controller->pauses, 0);
  EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
}

TEST_F(HouseAdsBackKey, ItClosesTheInterstitialAsItsCloseButtonDoes) {
  ads.hub->ShowInterstitialAd("Level Completed");
  backend->Step(2);
  Back();
  EXPECT_EQ(outcomes, std::vector<std::string>{"interstitial"});
  EXPECT_FALSE(ads.interstitial->IsShowing());
  EXPECT_EQ(controller->pauses, 0);
}

TEST_F(HouseAdsBackKey, WithNothingCoveringTheScreenTheKeyIsTheGames) {
  ads.hub->ShowBannerAd("Game Playing");
  backend->Step(2);
  Back();
  EXPECT_EQ(controller->pauses, 1);
  EXPECT_TRUE(ads.banner->IsShowing()) << "a banner covers nothing";
  // The list records only reward and interstitial events, so empty means the key set off neither.
  EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace tw
