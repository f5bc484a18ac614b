/*
 * Asks the hub for an interstitial and turns its close event into this placement's completion. It
 * listens from just before the showing until the first close.
 */
#include "ads/show_interstitial_ads.h"

#include "ads/ad_system.h"
#include "platform/core/runtime.h"

namespace tw {

void ShowInterstitialAds::Fields(FieldVisitor& v) {
  PlacementFields(v);
  v.Field("InterstitialAds_Completed", InterstitialAds_Completed);
  v.Field("paused", paused);
}

void ShowInterstitialAds::Show() {
  AdSystem* hub = HubForShowing();
  if (!hub || !hub->InterstitialReady(adUnitName) || paused) {
    InterstitialAds_Completed.Invoke();
    return;
  }
  // Added before the hub shows, so a close reported within that call is heard too.
  listening.Add(*hub, hub->InterstitialAds_Closed, [self = Ref<ShowInterstitialAds>(this)] {
    if (self) self->CompletionAction();
  });
  hub->ShowInterstitialAd(adUnitName);
}

void ShowInterstitialAds::CompletionAction() {
  // Done first, so a listener that calls Show again keeps its new subscription.
  listening.RemoveAll();
  InterstitialAds_Completed.Invoke();
}

void ShowInterstitialAds::ReloadInsterstitial() {
  if (AdSystem* hub = AdSystem::instance.Of(GetRuntime()))
    hub->ForcedLoadInterstitialAd(adUnitName);
}

}  // namespace tw
