#pragma once
// The house reward panel, our stand-in for a reward video: a promotion picture shown for
// `displayDuration` seconds of real time with a count-down, which the player may skip (no
// reward) while it runs; after it the reward comes at once or with the close button.
//
// Outcomes: `SelfRewardBasedVideo_Closed` (skipped) or `SelfRewardBasedVideo_Rewarded`; their
// listeners run while the panel is still up, then it is hidden and its routines stop. The time
// scale is the ad hub's business, not the panel's.

#include <string>
#include <vector>

#include "ads/promotion_content.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class Button;
class Image;
class Text;

class SelfAdRewardBasedVideo final : public Component {
  TW_COMPONENT(SelfAdRewardBasedVideo, Component)

 public:
  using Orientation = PromotionOrientation;
  using ImageURLPair = PromotionPicture;

  struct RewardTypeAmountPair {
    std::string typeName;
    float amount = -1;
    void Fields(FieldVisitor& v) {
      v.Field("typeName", typeName);
      v.Field("amount", amount);
    }
  };

  // Starts a showing; nothing while one is under way.
  void Show();
  // Hides the panel and stops its routines, without an outcome.
  void Destroy();
  bool IsShowing() const { return isShowing; }
  bool IsRewarded() const { return rewarded; }
  // The amount of the last entry named exactly `typeName`, or -1.
  float RewardAmount(const std::string& typeName) const;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  std::vector<ImageURLPair> rbvImageList;
  float displayDuration = 5;
  bool autoRewardAfterDisplay = true;
  std::vector<RewardTypeAmountPair> rewardTypeAmountList;
  bool randomized = true;
  Ref<Image> imageHolder;
  Ref<Button> btnRBV;
  Ref<Button> btnSkip;
  Ref<Button> btnClose;
  Ref<Text> txtCountdown;
  Event SelfRewardBasedVideo_Rewarded;
  Event SelfRewardBasedVideo_Closed;
  RoutineId crtDDCD = 0;   // the count-down last started; 0 when none
  RoutineId crtDPBAD = 0;  // the end of display last started; 0 when none
  bool isShowing = false;
  bool rewarded = false;
  Orientation currentOrientation = Orientation::Undefined;
  int currentIndex = -1;

 private:
  void GetReward();
  void SkipReward();
  void UpdateRBVContent(bool forcedUpdate);
  void PrepareButtonsForDisplayingRBV();
  void PrepareButtonsAfterDisplayingRBV();
  Routine DelayedDisplayCountDown(float val);
  Routine DelayedPrepareButtonsAfterDisplayingRBV(float delay);
  std::string LinkAtTap() const;
};

}  // namespace tw
