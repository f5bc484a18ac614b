#pragma once
// The house banner: one picture at a time from a list of our own products, changed every
// `updatePeriod` seconds of real time, fitted to a share of the screen that depends on the
// orientation while keeping the holder's authored aspect ratio, fitted again whenever the
// orientation class or the screen's size changes. A tap opens the product's store
// page (`GooglePlayURLPrefix` + the product id), or its web page where nothing takes store links.
// The ad hub shows and hides it; it knows nothing of the hub.

#include <string>
#include <vector>

#include "ads/promotion_content.h"
#include "platform/core/component.h"

namespace tw {

class Button;
class Image;
class RectTransform;

class SelfAdBanner final : public Component {
  TW_COMPONENT(SelfAdBanner, Component)

 public:
  using Orientation = PromotionOrientation;

  struct ImageURLPair {
    SpritePtr sprite;
    std::string prodName;  // the product id; empty: shown, but the tap opens nothing new
    // The product's web page, opened instead where no program takes the store link (a desktop
    // without a software centre for appstream: links); empty: the store link all the same.
    std::string webPage;
    void Fields(FieldVisitor& v) {
      v.Field("sprite", sprite);
      v.Field("prodName", prodName);
      v.Field("webPage", webPage);
    }
  };

  // Width and height.
  struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
  };

  SelfAdBanner();

  // Shows the holder, fitted to the screen as it is now; its content comes with the next frame
  // hook.
  void Show();
  // Hides the holder; the next showing brings a new content at once.
  void Destroy();
  bool IsShowing() const { return isShowing; }

  // The fit, open for tests and the scene builder: the box available in `orientation` on a screen
  // of `width` x `height` (long and short sides already placed), and the holder size in it.
  Size GetCurrentBoundingBox(Orientation orientation, float width, float height) const;
  static Size FitBoundingBox(Size bndbox, float imgwidth, float imgheight, float widthmargin,
                             float heightmargin);

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  std::string GooglePlayURLPrefix;  // the store-page link prefix of the settings
  std::vector<ImageURLPair> bannerImageList;
  float updatePeriod = 20;
  bool randomized = true;
  Ref<Image> imageHolder;
  Ref<Button> btnBanner;
  int horizontalMargin = 5;
  int verticalMargin = 5;
  float portraitHeightBoundRatio = 0.2f;
  float portraitWidthBoundRatio = 0.99f;
  float landscapeHeightBoundRatio = 0.15f;
  float landscapeWidthBoundRatio = 0.45f;
  Ref<RectTransform> rectXformImageHolder;
  float original_imageholder_width = 0;
  float original_imageholder_height = 0;
  Orientation currentOrientation = Orientation::Undefined;
  // The screen's size in pixels at the last fit: a new size is fitted again, also in the same
  // orientation class, so that no size of a screen left behind stays.
  int fittedScreenWidth = 0;
  int fittedScreenHeight = 0;
  bool isShowing = false;
  float contentTimer = 0;
  int currentIndex = -1;

 private:
  void UpdateContentTimer();
  void UpdateBannerContent();
  void FitHolderToScreen();
  std::string StoreLinkAtTap() const;
};

}  // namespace tw
