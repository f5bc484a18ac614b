/*
 * Runs a showing as two real-time routines that Show starts: one rewrites the count-down text each
 * second, the other waits out the display time and then grants the reward or swaps the skip button
 * for the close button. Every outcome goes through GetReward or SkipReward, which set `rewarded`,
 * invoke their event and end with Destroy. Destroy stops both routines through the handles kept in
 * fields.
 */
#include "ads/self_ad_reward_based_video.h"

#include "platform/core/scene_object.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

void SelfAdRewardBasedVideo::Fields(FieldVisitor& v) {
  v.Field("rbvImageList", rbvImageList);
  v.Field("displayDuration", displayDuration);
  v.Field("autoRewardAfterDisplay", autoRewardAfterDisplay);
  v.Field("rewardTypeAmountList", rewardTypeAmountList);
  v.Field("randomized", randomized);
  v.Field("imageHolder", imageHolder);
  v.Field("btnRBV", btnRBV);
  v.Field("btnSkip", btnSkip);
  v.Field("btnClose", btnClose);
  v.Field("txtCountdown", txtCountdown);
  v.Field("SelfRewardBasedVideo_Rewarded", SelfRewardBasedVideo_Rewarded);
  v.Field("SelfRewardBasedVideo_Closed", SelfRewardBasedVideo_Closed);
  v.Field("crtDDCD", crtDDCD);
  v.Field("crtDPBAD", crtDPBAD);
  v.Field("isShowing", isShowing);
  v.Field("rewarded", rewarded);
  v.Enum("currentOrientation", currentOrientation, kPromotionOrientationNames);
  v.Field("currentIndex", currentIndex);
}

// ---- showing ----

void SelfAdRewardBasedVideo::Show() {
  if (isShowing) return;
  if (imageHolder) {
    imageHolder->Object().SetActive(true);
    isShowing = true;
    rewarded = false;
  }
  // Comes after the block above because UpdateRBVContent returns at once unless `isShowing` is
  // set.
  UpdateRBVContent(true);
  PrepareButtonsForDisplayingRBV();
  if (txtCountdown) crtDDCD = StartRoutine(DelayedDisplayCountDown(displayDuration));
  crtDPBAD = StartRoutine(DelayedPrepareButtonsAfterDisplayingRBV(displayDuration));
}

void SelfAdRewardBasedVideo::Destroy() {
  if (imageHolder) {
    imageHolder->Object().SetActive(false);
    isShowing = false;
  }
  // The handles keep their values; stopping an ended routine is a no-op.
  if (crtDDCD != 0) StopRoutine(crtDDCD);
  if (crtDPBAD != 0) StopRoutine(crtDPBAD);
}

float SelfAdRewardBasedVideo::RewardAmount(const std::string& typeName) const {
  float amount = -1;
  // The loop runs to the end, so a later duplicate wins: entries of 5 and then 8 under one name
  // give 8.
  for (const RewardTypeAmountPair& pair : rewardTypeAmountList)
    if (pair.typeName == typeName) amount = pair.amount;
  return amount;
}

// ---- lifecycle ----

void SelfAdRewardBasedVideo::OnStart() {
  if (imageHolder) {
    imageHolder->Object().SetActive(false);
    isShowing = false;
  }
  const Ref<SelfAdRewardBasedVideo> self(this);
  if (btnSkip)
    btnSkip->onClick.AddListener([self] {
      if (self) self->SkipReward();
    });
  // Closing earns the reward: Show hides this button, and it comes up once the display time has
  // passed.
  if (btnClose)
    btnClose->onClick.AddListener([self] {
      if (self) self->GetReward();
    });
}

// ---- routines ----

Routine SelfAdRewardBasedVideo::DelayedDisplayCountDown(float val) {
  if (txtCountdown) txtCountdown->SetText(Format("{0:F0}", val));
  co_await WaitForSecondsRealtime(1);
  if (txtCountdown) {
    // Each second hands over to a new routine, whose handle replaces the old one so that Destroy
    // can stop it. From 5 the text runs 5, 4, 3, 2, 1 and is emptied when `v` reaches 0.
    const float v = val - 1;
    if (v > 0) {
      crtDDCD = StartRoutine(DelayedDisplayCountDown(v));
    } else {
      crtDDCD = 0;
      txtCountdown->SetText("");
    }
  } else {
    crtDDCD = 0;
  }
}

Routine SelfAdRewardBasedVideo::DelayedPrepareButtonsAfterDisplayingRBV(float delay) {
  co_await WaitForSecondsRealtime(delay);
  // The reward below stops the routine held here, this one or a later showing's, which then ends
  // with this one; stopping the routine that is running lets it finish.
  PrepareButtonsAfterDisplayingRBV();
  crtDPBAD = 0;
}

// ---- buttons and outcomes ----

void SelfAdRewardBasedVideo::PrepareButtonsForDisplayingRBV() {
  if (btnSkip) btnSkip->Object().SetActive(true);
  if (btnClose) btnClose->Object().SetActive(false);
}

void SelfAdRewardBasedVideo::PrepareButtonsAfterDisplayingRBV() {
  if (autoRewardAfterDisplay) {
    GetReward();
    return;
  }
  if (btnSkip) btnSkip->Object().SetActive(false);
  // Without a close button the player would have nothing to press, so the reward comes at once.
  if (btnClose)
    btnClose->Object().SetActive(true);
  else
    GetReward();
}

void SelfAdRewardBasedVideo::GetReward() {
  // Set before the event, so a listener that asks IsRewarded gets true; Destroy leaves it
  // standing.
  rewarded = true;
  SelfRewardBasedVideo_Rewarded.Invoke();
  Destroy();
}

void SelfAdRewardBasedVideo::SkipReward() {
  rewarded = false;
  SelfRewardBasedVideo_Closed.Invoke();
  Destroy();
}

// ---- content ----

void SelfAdRewardBasedVideo::UpdateRBVContent(bool forcedUpdate) {
  if (!isShowing || !imageHolder) return;
  // The link is looked up at the tap, not captured here, so it follows whatever `currentIndex` is
  // by then.
  ChoosePromotionContent(
      GetRuntime(), rbvImageList, randomized, *imageHolder, btnRBV.get(), forcedUpdate,
      currentOrientation, currentIndex,
      [self = Ref<SelfAdRewardBasedVideo>(this)] { return self ? self->LinkAtTap() : ""; });
}

std::string SelfAdRewardBasedVideo::LinkAtTap() const {
  // Covers the initial -1 and an index past the end of a list that has since shrunk.
  if (currentIndex < 0 || size_t(currentIndex) >= rbvImageList.size()) return "";
  return rbvImageList[size_t(currentIndex)].URL;
}

}  // namespace tw
