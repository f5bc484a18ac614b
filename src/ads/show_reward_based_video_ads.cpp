/*
 * Asks the hub for a reward video and passes its outcome on as this component's own events. Show
 * listens for both outcomes; whichever comes first drops both listeners and is then reported.
 */
#include "ads/show_reward_based_video_ads.h"

#include "ads/ad_system.h"
#include "platform/core/runtime.h"

namespace tw {

void ShowRewardBasedVideoAds::Fields(FieldVisitor& v) {
  PlacementFields(v);
  v.Field("RewardBasedVideo_Rewarded", RewardBasedVideo_Rewarded);
  v.Field("RewardBasedVideo_Closed", RewardBasedVideo_Closed);
}

void ShowRewardBasedVideoAds::Show() {
  AdSystem* hub = HubForShowing();
  if (!hub || !hub->IsRewardBasedVideoAdLoaded()) {
    RewardBasedVideo_Rewarded.Invoke();
    return;
  }
  const Ref<ShowRewardBasedVideoAds> self(this);
  // Both listeners are in place before the hub is asked to show, so an outcome reported within
  // that call is not missed.
  listening.Add(*hub, hub->RewardBasedVideoAds_Rewarded, [self] {
    if (self) self->CompletionAction();
  });
  listening.Add(*hub, hub->RewardBasedVideoAds_Closed, [self] {
    if (self) self->CloseAction();
  });
  hub->ShowRewardBasedVideoAd();
}

void ShowRewardBasedVideoAds::CompletionAction() {
  // Dropped before the event, so a Show called from a listener keeps its new subscriptions.
  listening.RemoveAll();
  RewardBasedVideo_Rewarded.Invoke();
}

void ShowRewardBasedVideoAds::CloseAction() {
  listening.RemoveAll();
  RewardBasedVideo_Closed.Invoke();
}

void ShowRewardBasedVideoAds::ReloadRBV() {
  if (AdSystem* hub = AdSystem::instance.Of(GetRuntime())) hub->LoadRewardBasedVideoAd();
}

bool ShowRewardBasedVideoAds::IsLoaded() const {
  AdSystem* hub = AdSystem::instance.Of(GetRuntime());
  return hub && hub->IsRewardBasedVideoAdLoaded();
}

}  // namespace tw
