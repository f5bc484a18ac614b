/*
 * Shows a full-screen promotion from a list until its close button is tapped or the owner hides
 * it. Showing forces a new choice of content, while the frame hook asks for one without force, so
 * it takes effect when the orientation class changes. Both go through the same update, which
 * relies on isShowing and the holder.
 */
#include "ads/self_ad_interstitial.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tw {

void SelfAdInterstitial::Fields(FieldVisitor& v) {
  v.Field("interstitialImageList", interstitialImageList);
  v.Field("randomized", randomized);
  v.Field("imageHolder", imageHolder);
  v.Field("btnInterstitial", btnInterstitial);
  v.Field("btnClose", btnClose);
  v.Field("SelfInterstitial_Closed", SelfInterstitial_Closed);
  v.Field("isShowing", isShowing);
  v.Enum("currentOrientation", currentOrientation, kPromotionOrientationNames);
  v.Field("currentIndex", currentIndex);
}

void SelfAdInterstitial::Show() {
  if (imageHolder) {
    imageHolder->Object().SetActive(true);
    isShowing = true;
  }
  // Has to follow the flag, because the update returns at once while isShowing is false. Forcing
  // it brings another choice even when the orientation is the same as at the last showing.
  UpdateInterstitialContent(true);
}

void SelfAdInterstitial::Destroy() {
  if (!imageHolder) return;
  imageHolder->Object().SetActive(false);
  isShowing = false;
}

void SelfAdInterstitial::OnStart() {
  if (imageHolder) {
    imageHolder->Object().SetActive(false);
    isShowing = false;
  }
  if (btnClose)
    btnClose->onClick.AddListener([self = Ref<SelfAdInterstitial>(this)] {
      if (self) self->Close();
    });
}

void SelfAdInterstitial::OnFrame() {
  // Turning the device while the picture is up moves on to another entry rather than just swapping
  // the current one's picture.
  UpdateInterstitialContent(false);
}

void SelfAdInterstitial::Close() {
  // Listeners see the interstitial still up; it goes right after them. The object is not deleted
  // before the frame's end, so `this` outlives the call even if a listener destroys it.
  SelfInterstitial_Closed.Invoke();
  Destroy();
}

void SelfAdInterstitial::UpdateInterstitialContent(bool forcedUpdate) {
  if (!isShowing || !imageHolder) return;
  ChoosePromotionContent(
      GetRuntime(), interstitialImageList, randomized, *imageHolder, btnInterstitial.get(),
      forcedUpdate, currentOrientation, currentIndex,
      [self = Ref<SelfAdInterstitial>(this)] { return self ? self->LinkAtTap() : ""; });
}

std::string SelfAdInterstitial::LinkAtTap() const {
  // The list may have become shorter since the choice, so the index is checked again at the tap.
  if (currentIndex < 0 || size_t(currentIndex) >= interstitialImageList.size()) return "";
  return interstitialImageList[size_t(currentIndex)].URL;
}

}  // namespace tw
