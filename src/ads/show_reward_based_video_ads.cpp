#include "ads/show_reward_based_video_ads.h"

#include "ads/ad_system.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"

namespace tw {

void ShowRewardBasedVideoAds::Fields(FieldVisitor& v) {
  v.Field("adUnitName", adUnitName);
  v.Field("forcedLoadOnStart", forcedLoadOnStart);
  v.Field("forcedLoadOnBecameVisible", forcedLoadOnBecameVisible);
  v.Field("RewardBasedVideo_Rewarded", RewardBasedVideo_Rewarded);
  v.Field("RewardBasedVideo_Closed", RewardBasedVideo_Closed);
}

void ShowRewardBasedVideoAds::Show() {
  AdSystem* hub = AdSystem::instance.get();
  if (Application::Get(GetRuntime()).Platform() == RuntimePlatform::WindowsPlayer || !hub ||
      !hub->IsRewardBasedVideoAdLoaded()) {
    RewardBasedVideo_Rewarded.Invoke();
    return;
  }
  if (listenedHub.get() != hub) StopListening();
  listenedHub = hub;
  const Ref<ShowRewardBasedVideoAds> self(this);
  rewardedListeners.push_back(hub->RewardBasedVideoAds_Rewarded.AddListener([self] {
    if (self) self->CompletionAction();
  }));
  closedListeners.push_back(hub->RewardBasedVideoAds_Closed.AddListener([self] {
    if (self) self->CloseAction();
  }));
  hub->ShowRewardBasedVideoAd();
}

void ShowRewardBasedVideoAds::CompletionAction() {
  StopListening();
  RewardBasedVideo_Rewarded.Invoke();
}

void ShowRewardBasedVideoAds::CloseAction() {
  StopListening();
  RewardBasedVideo_Closed.Invoke();
}

void ShowRewardBasedVideoAds::StopListening() {
  if (AdSystem* hub = listenedHub.get()) {
    for (Event::ListenerId id : rewardedListeners)
      hub->RewardBasedVideoAds_Rewarded.RemoveListener(id);
    for (Event::ListenerId id : closedListeners) hub->RewardBasedVideoAds_Closed.RemoveListener(id);
  }
  rewardedListeners.clear();
  closedListeners.clear();
  listenedHub = nullptr;
}

void ShowRewardBasedVideoAds::ReloadRBV() {
  if (AdSystem* hub = AdSystem::instance.get()) hub->LoadRewardBasedVideoAd();
}

bool ShowRewardBasedVideoAds::IsLoaded() const {
  AdSystem* hub = AdSystem::instance.get();
  return hub && hub->IsRewardBasedVideoAdLoaded();
}

void ShowRewardBasedVideoAds::OnStart() {
  if (forcedLoadOnStart) ReloadRBV();
}

void ShowRewardBasedVideoAds::OnVisible() {
  if (forcedLoadOnBecameVisible) ReloadRBV();
}

void ShowRewardBasedVideoAds::OnTeardown() {
  StopListening();
}

}  // namespace tw
