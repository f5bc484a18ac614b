#pragma once
// The house interstitial: covers the screen with a promotion picture chosen from a list (the
// landscape picture in landscape when there is one), opens the content's link on a tap and closes
// with its close button, which first invokes `SelfInterstitial_Closed`. It never closes by itself
// and leaves the time scale alone. The ad hub shows and hides it.

#include <string>
#include <vector>

#include "ads/promotion_content.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class Button;
class Image;

class SelfAdInterstitial final : public Component {
  TW_COMPONENT(SelfAdInterstitial, Component)

 public:
  using Orientation = PromotionOrientation;
  using ImageURLPair = PromotionPicture;

  // Shows the holder and chooses a new content, also when already showing.
  void Show();
  // Hides the holder without invoking `SelfInterstitial_Closed`.
  void Destroy();
  bool IsShowing() const { return isShowing; }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  std::vector<ImageURLPair> interstitialImageList;
  bool randomized = true;
  Ref<Image> imageHolder;
  Ref<Button> btnInterstitial;
  Ref<Button> btnClose;
  Event SelfInterstitial_Closed;
  bool isShowing = false;
  Orientation currentOrientation = Orientation::Undefined;
  int currentIndex = -1;

 private:
  void UpdateInterstitialContent(bool forcedUpdate);
  void Close();
  std::string LinkAtTap() const;
};

}  // namespace tw
