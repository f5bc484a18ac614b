#pragma once
// Shows a reward video through the ad hub on request and reports the outcome:
// `RewardBasedVideo_Rewarded` or `RewardBasedVideo_Closed` (skipped). When no video can be shown
// (no hub, none loaded, or the Windows desktop player) the reward is granted at once.

#include <string>

#include "ads/ad_placement.h"
#include "ads/ad_settings.h"
#include "platform/core/event.h"

namespace tw {

class ShowRewardBasedVideoAds final : public AdPlacement {
  TW_COMPONENT(ShowRewardBasedVideoAds, AdPlacement)

 public:
  // The name is held for the scene; the hub has one reward placement and is not told it.
  ShowRewardBasedVideoAds() : AdPlacement(std::string(ad_settings::kRefillHealthAndAmmo)) {}
  void Show();
  void ReloadRBV();
  bool IsLoaded() const;

  void Fields(FieldVisitor& v) override;

  Event RewardBasedVideo_Rewarded;
  Event RewardBasedVideo_Closed;

 private:
  void Load() override { ReloadRBV(); }
  // Either outcome ends the listening on both, so that another requester's later outcome does
  // not reach this one.
  void CompletionAction();
  void CloseAction();
};

}  // namespace tw
