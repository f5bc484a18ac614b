#pragma once
// The advertising hub: answers requests for named placements of banners, interstitials and reward
// videos. One hub lives from the start-up scene on and survives scene switches together with the
// three house components on its own object; a later hub destroys its own object at creation.
//
// Two modes, by `selfAd`:
//   house mode (default)  every request goes to the house banner, interstitial or reward panel on
//                         the hub's object, whatever the placement name;
//   network mode          only the bookkeeping of an advertising network: placement tables built
//                         at creation, answers of "nothing loaded", nothing shown. The game has no
//                         network and sends nothing. Without network reachability the hub falls
//                         back to house mode at creation (PreInitialize).
//
// The reward path: ShowRewardBasedVideoAd shows the panel, holds scaled time (the time scale
// reads 0) and invokes RewardBasedVideoAds_Started; a skip invokes RewardBasedVideoAds_Closed, a
// reward RewardBasedVideoAds_Rewarded, each followed by letting go at scale 1 — whatever it was
// before the panel. A menu shown meanwhile holds time too, so time runs once both let go.
//
// A placement name used twice in one list is a configuration error: in network mode the creation
// hook throws std::invalid_argument naming it, before PreInitialize.

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/singleton.h"

namespace tw {

class SelfAdBanner;
class SelfAdInterstitial;
class SelfAdRewardBasedVideo;

class AdSystem final : public Component {
  TW_COMPONENT(AdSystem, Component)

 public:
  struct AdNameIDPair {
    AdNameIDPair() = default;
    AdNameIDPair(std::string name, std::string id)
        : adName(std::move(name)), adUnitID(std::move(id)) {}
    std::string adName;
    std::string adUnitID;
    void Fields(FieldVisitor& v) {
      v.Field("adName", adName);
      v.Field("adUnitID", adUnitID);
    }
  };

  static inline SingletonSlot<AdSystem> instance;

  AdSystem();

  // ---- interstitials ----
  void ShowInterstitialAd(const std::string& adName);
  bool InterstitialReady(const std::string& adName) const;
  void ForcedLoadInterstitialAd(const std::string& adName);
  void DestroyInterstitialAd(const std::string& adName);

  // ---- banners ----
  void ShowBannerAd(const std::string& adName);
  void DestroyBannerAd(const std::string& adName);
  bool BannerShowing(const std::string& adName) const;

  // ---- mode ----
  void PreInitialize();
  bool IsPreInitialized() const { return preInitialized; }
  const std::string& GetFailureMessage() const { return failureMessage; }

  // ---- reward videos ----
  void LoadRewardBasedVideoAd();
  void ShowRewardBasedVideoAd();
  bool IsRewardBasedVideoAdLoaded() const;
  // What a network's reward-video callbacks would reach; the arguments are ignored.
  void Handler_RBV_OnLoaded(const void* sender, const void* args);
  void Handler_RBV_OnStarted(const void* sender, const void* args);
  void Handler_RBV_OnClosed(const void* sender, const void* args);
  void Handler_RBV_OnRewarded(const void* sender, const void* args);

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTeardown() override;

  // ---- configuration (network fields are bookkeeping only) ----
  bool selfAd = true;
  bool testingAd = true;
  std::string appID_real;
  std::vector<AdNameIDPair> bannerList;
  std::vector<AdNameIDPair> interstitialList;
  AdNameIDPair rbvNameAdUnit;
  int interstitialsRetryLimit = 1;
  int rewardBasedVideoRetryLimit = 1;
  std::string appID_test;
  std::string adunitid_Int_test;
  std::string adunitid_Rbv_test;
  std::string adunitid_Banner_test;

  // ---- events ----
  Event InterstitialAds_Loaded;
  Event InterstitialAds_Closed;
  Event InterstitialAds_FailedLoad;
  Event RewardBasedVideoAds_Loaded;
  Event RewardBasedVideoAds_Started;
  Event RewardBasedVideoAds_Rewarded;
  Event RewardBasedVideoAds_Closed;
  Event RewardBasedVideoAds_FailedLoad;

  // ---- state ----
  std::map<std::string, std::string> bannerAdUnits;
  std::map<std::string, std::string> interstitialAdUnits;
  bool preInitialized = false;
  bool needRBV = false;
  float rbvCheckLoadedInterval = 30;
  float rbvLoadTimer = 0;
  std::map<std::string, bool> interstitialLoaded;
  std::string failureMessage;
  Ref<SelfAdBanner> selfAdBanner;
  Ref<SelfAdInterstitial> selfAdInterstitial;
  Ref<SelfAdRewardBasedVideo> selfAdRewardBasedVideo;

 private:
  void LoadInterstitialAd(const std::string& adName, Event& loaded_event, Event& closed_event,
                          Event& failedload_event);
  void InitializeAndLoadInterstitialAd(const std::string& adName, const std::string& adunitid,
                                       Event& loaded_event, Event& closed_event,
                                       Event& failedload_event);
  bool ShowInterstitial(const std::string& adName);
  void InitialInterstitialsLoad();
  void InitializeRewardBasedVideoAds(const std::string& adName, const std::string& adunitId);
  // The reward panel holds scaled time through the hub (Clock::Hold); letting go sets normal
  // speed, which time runs at once no menu holds it either.
  void HoldTime(bool hold);
};

}  // namespace tw
