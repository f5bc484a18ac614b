#include "ads/show_banner_ads.h"

#include <cmath>

#include "ads/ad_system.h"
#include "platform/core/runtime.h"

namespace tw {

void ShowBannerAds::Fields(FieldVisitor& v) {
  v.Field("adUnitName", adUnitName);
  v.Field("checkPeriod", checkPeriod);
  v.Field("renewPeriod", renewPeriod);
  v.Field("pauseOnStart", pauseOnStart);
  v.Field("checkOnStart", checkOnStart);
  v.Field("forcedDirect", forcedDirect);
  v.Field("adUnitIDDirect", adUnitIDDirect);
  v.Field("paused", paused);
  v.Field("bannerTimer", bannerTimer);
  v.Field("renewTimer", renewTimer);
}

void ShowBannerAds::CheckShowBanner() {
  if (paused) return;
  if (forcedDirect && !adUnitIDDirect.empty()) {
    ForcedBanner(adUnitIDDirect);
    return;
  }
  AdSystem* hub = AdSystem::instance.Of(GetRuntime());
  if (hub && !hub->BannerShowing(adUnitName)) hub->ShowBannerAd(adUnitName);
}

bool ShowBannerAds::IsBannerShowing() const {
  AdSystem* hub = AdSystem::instance.Of(GetRuntime());
  return hub && hub->BannerShowing(adUnitName);
}

void ShowBannerAds::RemoveBanner() {
  if (IsBannerShowing()) AdSystem::instance.Of(GetRuntime())->DestroyBannerAd(adUnitName);
}

void ShowBannerAds::Pause() {
  paused = true;
  RemoveBanner();
}

void ShowBannerAds::Resume() {
  paused = false;
  CheckShowBanner();
}

void ShowBannerAds::ForcedBanner(const std::string&) {}

void ShowBannerAds::OnStart() {
  bannerTimer = std::fabs(checkPeriod);
  renewTimer = std::fabs(renewPeriod);
  if (checkOnStart) CheckShowBanner();
  // After the check, and without removing what it showed.
  if (pauseOnStart) paused = true;
}

void ShowBannerAds::OnFrame() {
  if (paused) return;
  // Both timers run on real time, so a banner comes and renews also while a menu froze the game.
  // Each is tested before it counts down: it fires on the first frame that finds it below zero.
  const float delta = GetRuntime().Time().UnscaledDeltaTime();
  if (renewPeriod > 0 && IsBannerShowing()) {
    if (renewTimer < 0) {
      bannerTimer = std::fabs(checkPeriod);
      renewTimer = std::fabs(renewPeriod);
      RemoveBanner();
      CheckShowBanner();
    } else {
      renewTimer -= delta;
    }
  }
  if (bannerTimer < 0) {
    bannerTimer = std::fabs(checkPeriod);
    CheckShowBanner();
  } else {
    bannerTimer -= delta;
  }
}

void ShowBannerAds::OnTeardown() {
  RemoveBanner();
}

}  // namespace tw
