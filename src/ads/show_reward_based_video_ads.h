#pragma once
// Shows a reward video through the ad hub on request and reports the outcome:
// `RewardBasedVideo_Rewarded` or `RewardBasedVideo_Closed` (skipped). When no video can be shown
// (no hub, none loaded, or the Windows desktop player) the reward is granted at once.

#include <string>

#include "ads/ad_settings.h"
#include "ads/hub_listeners.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class ShowRewardBasedVideoAds final : public Component {
  TW_COMPONENT(ShowRewardBasedVideoAds, Component)

 public:
  void Show();
  void ReloadRBV();
  bool IsLoaded() const;
  // Held for the scene; the hub has one reward placement and is not told the name.
  void SetAdUnitName(const std::string& nm) { adUnitName = nm; }
  const std::string& GetAdUnitName() const { return adUnitName; }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnVisible() override;
  void OnTeardown() override;

  std::string adUnitName{ad_settings::kRefillHealthAndAmmo};
  bool forcedLoadOnStart = false;
  bool forcedLoadOnBecameVisible = true;
  Event RewardBasedVideo_Rewarded;
  Event RewardBasedVideo_Closed;

 private:
  void CompletionAction();
  void CloseAction();

  // On the hub's two outcome events while a showing is under way; either outcome ends them all,
  // so that another requester's later outcome does not reach this one.
  HubListeners listening;
};

}  // namespace tw
