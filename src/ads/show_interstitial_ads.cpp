/*
 * Passes a request to the hub found for this runtime and turns the hub's shared close event into
 * this placement's own completion event. Show listens for one close, and CompletionAction drops
 * the listener before it reports.
 */
#include "ads/show_interstitial_ads.h"

#include "ads/ad_system.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"

namespace tw {

void ShowInterstitialAds::Fields(FieldVisitor& v) {
  v.Field("adUnitName", adUnitName);
  v.Field("forcedLoadOnStart", forcedLoadOnStart);
  v.Field("forcedLoadOnBecameVisible", forcedLoadOnBecameVisible);
  v.Field("InterstitialAds_Completed", InterstitialAds_Completed);
  v.Field("paused", paused);
}

void ShowInterstitialAds::Show() {
  AdSystem* hub = AdSystem::instance.Of(GetRuntime());
  if (Application::Get(GetRuntime()).Platform() == RuntimePlatform::WindowsPlayer || !hub ||
      !hub->InterstitialReady(adUnitName) || paused) {
    InterstitialAds_Completed.Invoke();
    return;
  }
  // Listening starts before the hub is asked to show, so a close that comes during that call is
  // still heard.
  listening.Add(*hub, hub->InterstitialAds_Closed, [self = Ref<ShowInterstitialAds>(this)] {
    if (self) self->CompletionAction();
  });
  hub->ShowInterstitialAd(adUnitName);
}

void ShowInterstitialAds::CompletionAction() {
  // Removed before the event is invoked: a listener may call Show again, and its new registration
  // must not be swept away afterwards.
  listening.RemoveAll();
  InterstitialAds_Completed.Invoke();
}

void ShowInterstitialAds::ReloadInsterstitial() {
  if (AdSystem* hub = AdSystem::instance.Of(GetRuntime()))
    hub->ForcedLoadInterstitialAd(adUnitName);
}

void ShowInterstitialAds::OnStart() {
  if (forcedLoadOnStart) ReloadInsterstitial();
}

void ShowInterstitialAds::OnVisible() {
  if (forcedLoadOnBecameVisible) ReloadInsterstitial();
}

// A placement that leaves with its scene no longer listens on the hub, which stays.
void ShowInterstitialAds::OnTeardown() {
  listening.RemoveAll();
}

}  // namespace tw
