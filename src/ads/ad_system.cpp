/*
 * Passes the hub's calls on to the house components found in OnCreate, and sends their outcomes
 * back as hub events through the listeners OnStart adds, so a placement needs to listen on the hub
 * alone. The selfAd flag steers nearly every method; PreInitialize may still turn it on at the end
 * of OnCreate, so later hooks see the settled mode. Showing a reward panel takes a hold on the
 * runtime's clock in this hub's name, and the outcome listeners or OnTeardown give it back.
 */
#include "ads/ad_system.h"

#include <stdexcept>

#include "ads/ad_settings.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"

namespace tw {

namespace {

// A map entry as the field visitor sees it; a copy, because visitors only read the maps.
struct MapEntry {
  std::string key;
  std::string value;
  void Fields(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("value", value);
  }
};

// The same view for the map whose values are flags.
struct LoadedEntry {
  std::string key;
  bool value = false;
  void Fields(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("value", value);
  }
};

// Entry must be an aggregate of key, then value, as the braces fill it by position. The result
// follows the map's key order, not the order in which entries were added.
template <class Entry, class Map>
std::vector<Entry> Entries(const Map& map) {
  std::vector<Entry> out;
  for (const auto& [key, value] : map) out.push_back({key, value});
  return out;
}

// Pairs with both halves set enter the table; a name already there is a configuration error,
// reported with the entries before it kept.
void AddPlacements(const std::vector<AdSystem::AdNameIDPair>& list, const char* listName,
                   std::map<std::string, std::string>& table) {
  for (const AdSystem::AdNameIDPair& pair : list) {
    // A pair lacking its name or its id is skipped silently, so it can neither enter the table nor
    // count as a duplicate.
    if (pair.adName.empty() || pair.adUnitID.empty()) continue;
    // emplace leaves an existing entry untouched and returns false in second, so the first id
    // given for a name stays in the table when the throw follows.
    if (!table.emplace(pair.adName, pair.adUnitID).second)
      throw std::invalid_argument("AdSystem: placement \"" + pair.adName + "\" appears twice in " +
                                  listName);
  }
}

}  // namespace

AdSystem::AdSystem()
    : appID_real(ad_settings::kAppIdProduction),
      bannerList{
          {std::string(ad_settings::kLevelTransit), std::string(ad_settings::kBannerLevelTransit)},
          {std::string(ad_settings::kGamePlaying), std::string(ad_settings::kBannerGamePlaying)}},
      interstitialList{
          {std::string(ad_settings::kLevelCompleted),
           std::string(ad_settings::kInterstitialLevelCompleted)},
          {std::string(ad_settings::kGameEnded), std::string(ad_settings::kInterstitialGameEnded)}},
      appID_test(ad_settings::kAppIdTest),
      adunitid_Int_test(ad_settings::kTestInterstitial),
      adunitid_Rbv_test(ad_settings::kTestRewardBasedVideo),
      adunitid_Banner_test(ad_settings::kTestBanner) {}

// The three maps are shown through local vectors, so anything a visitor wrote into those would be
// lost at return; the other fields are passed directly.
void AdSystem::Fields(FieldVisitor& v) {
  v.Field("selfAd", selfAd);
  v.Field("testingAd", testingAd);
  v.Field("appID_real", appID_real);
  v.Field("bannerList", bannerList);
  v.Field("interstitialList", interstitialList);
  v.Field("rbvNameAdUnit", rbvNameAdUnit);
  v.Field("interstitialsRetryLimit", interstitialsRetryLimit);
  v.Field("rewardBasedVideoRetryLimit", rewardBasedVideoRetryLimit);
  v.Field("appID_test", appID_test);
  v.Field("adunitid_Int_test", adunitid_Int_test);
  v.Field("adunitid_Rbv_test", adunitid_Rbv_test);
  v.Field("adunitid_Banner_test", adunitid_Banner_test);
  v.Field("InterstitialAds_Loaded", InterstitialAds_Loaded);
  v.Field("InterstitialAds_Closed", InterstitialAds_Closed);
  v.Field("InterstitialAds_FailedLoad", InterstitialAds_FailedLoad);
  v.Field("RewardBasedVideoAds_Loaded", RewardBasedVideoAds_Loaded);
  v.Field("RewardBasedVideoAds_Started", RewardBasedVideoAds_Started);
  v.Field("RewardBasedVideoAds_Rewarded", RewardBasedVideoAds_Rewarded);
  v.Field("RewardBasedVideoAds_Closed", RewardBasedVideoAds_Closed);
  v.Field("RewardBasedVideoAds_FailedLoad", RewardBasedVideoAds_FailedLoad);
  std::vector<MapEntry> banners = Entries<MapEntry>(bannerAdUnits);
  v.Field("bannerAdUnits", banners);
  std::vector<MapEntry> interstitials = Entries<MapEntry>(interstitialAdUnits);
  v.Field("interstitialAdUnits", interstitials);
  v.Field("preInitialized", preInitialized);
  v.Field("needRBV", needRBV);
  v.Field("rbvCheckLoadedInterval", rbvCheckLoadedInterval);
  v.Field("rbvLoadTimer", rbvLoadTimer);
  std::vector<LoadedEntry> loaded = Entries<LoadedEntry>(interstitialLoaded);
  v.Field("interstitialLoaded", loaded);
  v.Field("failureMessage", failureMessage);
  v.Field("selfAdBanner", selfAdBanner);
  v.Field("selfAdInterstitial", selfAdInterstitial);
  v.Field("selfAdRewardBasedVideo", selfAdRewardBasedVideo);
}

// ---- lifecycle ----

void AdSystem::OnCreate() {
  // A second hub takes its object, and the house components on it, with it.
  if (!ClaimSingleton(*this)) return;
  if (selfAd) {
    selfAdBanner = Object().GetComponent<SelfAdBanner>();
    selfAdInterstitial = Object().GetComponent<SelfAdInterstitial>();
    selfAdRewardBasedVideo = Object().GetComponent<SelfAdRewardBasedVideo>();
  } else {
    // The tables are filled only in network mode; in house mode placement names are never looked
    // up, so a duplicate there goes unnoticed.
    AddPlacements(bannerList, "bannerList", bannerAdUnits);
    AddPlacements(interstitialList, "interstitialList", interstitialAdUnits);
  }
  // Comes last because it may set selfAd, while the branch above has to act on the configured
  // value.
  PreInitialize();
}

void AdSystem::OnStart() {
  if (selfAd) {
    // The listeners sit on other components and may be called after this hub is gone, so they
    // capture a Ref they can test instead of a bare this.
    const Ref<AdSystem> self(this);
    if (selfAdInterstitial)
      selfAdInterstitial->SelfInterstitial_Closed.AddListener([self] {
        if (self) self->InterstitialAds_Closed.Invoke();
      });
    if (selfAdRewardBasedVideo) {
      selfAdRewardBasedVideo->SelfRewardBasedVideo_Closed.AddListener([self] {
        if (!self) return;
        self->RewardBasedVideoAds_Closed.Invoke();
        // Tested a second time because a listener of the event just invoked may have destroyed the
        // hub. Letting go comes after the event, so its listeners still run while the hub holds
        // time.
        if (self) self->HoldTime(false);
      });
      // A reward lets go of time by itself and does not wait for a close.
      selfAdRewardBasedVideo->SelfRewardBasedVideo_Rewarded.AddListener([self] {
        if (!self) return;
        self->RewardBasedVideoAds_Rewarded.Invoke();
        if (self) self->HoldTime(false);
      });
    }
  }
  InitialInterstitialsLoad();
}

void AdSystem::OnFrame() {
  if (!needRBV) return;
  // With the initial timer of 0 and an interval of 30, the first frame with needRBV set brings t
  // to 0 or below, loads and sets the timer to 30; the next load follows once 30 seconds have been
  // counted off. A timer already negative skips the subtraction and fires at once.
  float t = rbvLoadTimer;
  if (t >= 0) {
    t -= GetRuntime().Time().DeltaTime();
    rbvLoadTimer = t;
  }
  if (t <= 0) {
    if (selfAd) LoadRewardBasedVideoAd();
    rbvLoadTimer = rbvCheckLoadedInterval;
  }
}

void AdSystem::OnTeardown() {
  // The hold is registered under this hub's address, so it must be dropped before the hub goes, or
  // time could stay held with nobody left to release it.
  GetRuntime().Time().Release(this);
  if (selfAd) {
    if (selfAdBanner) selfAdBanner->Destroy();
    if (selfAdInterstitial) selfAdInterstitial->Destroy();
    if (selfAdRewardBasedVideo) selfAdRewardBasedVideo->Destroy();
    return;
  }
  if (Application::Get(GetRuntime()).Platform() == RuntimePlatform::WindowsPlayer) return;
  for (const AdNameIDPair& pair : bannerList)
    if (BannerShowing(pair.adName)) DestroyBannerAd(pair.adName);
  for (const AdNameIDPair& pair : interstitialList) DestroyInterstitialAd(pair.adName);
}

void AdSystem::PreInitialize() {
  // Reachability is asked only when selfAd is off. A network hub that has reachability leaves both
  // flags as they were, so preInitialized stays false for it.
  if (selfAd || !Application::Get(GetRuntime()).IsNetworkReachable()) {
    preInitialized = true;
    selfAd = true;
  }
}

void AdSystem::HoldTime(bool hold) {
  Clock& clock = GetRuntime().Time();
  if (hold) {
    clock.Hold(this);
    return;
  }
  // Normal speed is set before the hold is dropped, so time does not resume at an older scale: a
  // game slowed to 0.5 before the panel goes on at 1.
  clock.SetTimeScale(1);
  clock.Release(this);
}

// ---- interstitials ----

void AdSystem::ShowInterstitialAd(const std::string&) {
  if (selfAd && selfAdInterstitial) selfAdInterstitial->Show();
}

bool AdSystem::InterstitialReady(const std::string& adName) const {
  // A house hub without its interstitial says no, so that a waiting placement completes at once
  // instead of waiting for a close that cannot come.
  if (selfAd) return bool(selfAdInterstitial);
  // Uses find so that asking adds no entry; an unknown name counts as not loaded.
  auto it = interstitialLoaded.find(adName);
  return it != interstitialLoaded.end() && it->second;
}

void AdSystem::ForcedLoadInterstitialAd(const std::string& adName) {
  if (!selfAd)
    LoadInterstitialAd(adName, InterstitialAds_Loaded, InterstitialAds_Closed,
                       InterstitialAds_FailedLoad);
}

void AdSystem::DestroyInterstitialAd(const std::string&) {
  if (selfAd && selfAdInterstitial) selfAdInterstitial->Destroy();
}

void AdSystem::LoadInterstitialAd(const std::string& adName, Event&, Event&, Event&) {
  // A network would load the placement's ad unit here and report to the three events; without
  // one the load ends at the table look-up.
  if (selfAd || !interstitialAdUnits.contains(adName)) return;
}

void AdSystem::InitializeAndLoadInterstitialAd(const std::string&, const std::string&, Event&,
                                               Event&, Event&) {}

bool AdSystem::ShowInterstitial(const std::string&) {
  return false;
}

void AdSystem::InitialInterstitialsLoad() {
  if (selfAd) return;
  // Walks the table and not interstitialList, so pairs skipped by AddPlacements are not asked for.
  for (const auto& [adName, adUnitId] : interstitialAdUnits)
    LoadInterstitialAd(adName, InterstitialAds_Loaded, InterstitialAds_Closed,
                       InterstitialAds_FailedLoad);
}

// ---- banners ----

void AdSystem::ShowBannerAd(const std::string&) {
  if (selfAd && selfAdBanner) selfAdBanner->Show();
}

void AdSystem::DestroyBannerAd(const std::string&) {
  if (selfAd && selfAdBanner) selfAdBanner->Destroy();
}

bool AdSystem::BannerShowing(const std::string&) const {
  // The name plays no part: while the house banner shows, the answer is yes for any placement.
  return selfAd && selfAdBanner && selfAdBanner->IsShowing();
}

// ---- reward videos ----

void AdSystem::LoadRewardBasedVideoAd() {
  // House content needs no loading, so the event fires within this call, whether or not a panel
  // exists.
  if (selfAd) RewardBasedVideoAds_Loaded.Invoke();
}

void AdSystem::ShowRewardBasedVideoAd() {
  // Without a panel nothing is held and no Started event is sent; a hold taken here would have no
  // outcome to end it.
  if (!selfAd || !selfAdRewardBasedVideo) return;
  selfAdRewardBasedVideo->Show();
  HoldTime(true);
  RewardBasedVideoAds_Started.Invoke();
}

bool AdSystem::IsRewardBasedVideoAdLoaded() const {
  // As with interstitials: no panel, no video, so a placement grants the reward at once.
  return selfAd && selfAdRewardBasedVideo;
}

void AdSystem::InitializeRewardBasedVideoAds(const std::string&, const std::string&) {
  if (!selfAd) return;
  LoadRewardBasedVideoAd();
  // Turns on the repeated loading in OnFrame.
  needRBV = true;
}

void AdSystem::Handler_RBV_OnLoaded(const void*, const void*) {
  RewardBasedVideoAds_Loaded.Invoke();
}

void AdSystem::Handler_RBV_OnStarted(const void*, const void*) {
  HoldTime(true);
  RewardBasedVideoAds_Started.Invoke();
}

void AdSystem::Handler_RBV_OnClosed(const void*, const void*) {
  RewardBasedVideoAds_Closed.Invoke();
  // In house mode this invokes the Loaded event, so its listeners, like those of Closed, run
  // before time is let go.
  LoadRewardBasedVideoAd();
  HoldTime(false);
}

void AdSystem::Handler_RBV_OnRewarded(const void*, const void*) {
  // Unlike the house panel's reward listener, this leaves the hold in place; Handler_RBV_OnClosed
  // ends it.
  RewardBasedVideoAds_Rewarded.Invoke();
}

}  // namespace tw
