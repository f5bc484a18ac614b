#include "ads/self_ad_banner.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_settings.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tw {

SelfAdBanner::SelfAdBanner() : GooglePlayURLPrefix(ad_settings::kStoreUrlPrefix) {}

void SelfAdBanner::Fields(FieldVisitor& v) {
  v.Field("GooglePlayURLPrefix", GooglePlayURLPrefix);
  v.Field("bannerImageList", bannerImageList);
  v.Field("updatePeriod", updatePeriod);
  v.Field("randomized", randomized);
  v.Field("imageHolder", imageHolder);
  v.Field("btnBanner", btnBanner);
  v.Field("horizontalMargin", horizontalMargin);
  v.Field("verticalMargin", verticalMargin);
  v.Field("portraitHeightBoundRatio", portraitHeightBoundRatio);
  v.Field("portraitWidthBoundRatio", portraitWidthBoundRatio);
  v.Field("landscapeHeightBoundRatio", landscapeHeightBoundRatio);
  v.Field("landscapeWidthBoundRatio", landscapeWidthBoundRatio);
  v.Field("rectXformImageHolder", rectXformImageHolder);
  v.Field("original_imageholder_width", original_imageholder_width);
  v.Field("original_imageholder_height", original_imageholder_height);
  v.Enum("currentOrientation", currentOrientation, kPromotionOrientationNames);
  v.Field("fittedScreenWidth", fittedScreenWidth);
  v.Field("fittedScreenHeight", fittedScreenHeight);
  v.Field("isShowing", isShowing);
  v.Field("contentTimer", contentTimer);
  v.Field("currentIndex", currentIndex);
}

// ---- showing ----

void SelfAdBanner::Show() {
  if (!imageHolder) return;
  imageHolder->Object().SetActive(true);
  isShowing = true;
  FitHolderToScreen();  // the screen may have changed while it was hidden
}

void SelfAdBanner::Destroy() {
  if (!imageHolder) return;
  imageHolder->Object().SetActive(false);
  contentTimer = 0;  // so that the next showing brings a new content at once
  isShowing = false;
}

// ---- lifecycle ----

void SelfAdBanner::OnStart() {
  if (imageHolder) {
    rectXformImageHolder = &imageHolder->Object().Rect();
    // The authored size. The layout has not run yet; the builder gives the holder point anchors,
    // so its size delta is its size.
    const Vec2 size = rectXformImageHolder->SizeDelta();
    original_imageholder_width = size.x;
    original_imageholder_height = size.y;
    // The holder starts hidden, which also undoes a Show made before this hook.
    imageHolder->Object().SetActive(false);
    isShowing = false;
  }
  // Fitting while still hidden means the first showing need not begin at the authored size.
  FitHolderToScreen();
}

void SelfAdBanner::OnFrame() {
  if (!isShowing) return;
  FitHolderToScreen();
  UpdateContentTimer();
}

// ---- content ----

void SelfAdBanner::UpdateContentTimer() {
  // The frame that takes the timer to 0 or below still returns; the next one changes the picture
  // and starts a full period, without carrying over the overshoot. Unscaled time keeps the count
  // going while the time scale is 0.
  if (contentTimer > 0) {
    contentTimer -= GetRuntime().Time().UnscaledDeltaTime();
    return;
  }
  contentTimer = updatePeriod;
  UpdateBannerContent();
}

void SelfAdBanner::UpdateBannerContent() {
  if (!imageHolder || bannerImageList.empty()) return;
  currentIndex =
      NextPromotionIndex(GetRuntime(), randomized, currentIndex, int(bannerImageList.size()));
  const ImageURLPair& entry = bannerImageList[size_t(currentIndex)];
  imageHolder->SetSprite(entry.sprite);
  if (btnBanner && !entry.prodName.empty())
    SetLinkListener(*btnBanner, GetRuntime(), [self = Ref<SelfAdBanner>(this)] {
      return self ? self->StoreLinkAtTap() : "";
    });
}

std::string SelfAdBanner::StoreLinkAtTap() const {
  // The list may have been edited since the content was chosen.
  if (currentIndex < 0 || size_t(currentIndex) >= bannerImageList.size()) return "";
  const ImageURLPair& entry = bannerImageList[size_t(currentIndex)];
  if (entry.prodName.empty()) return "";
  std::string store = GooglePlayURLPrefix + entry.prodName;
  // Handed to a desktop with no software centre, a store link opened nothing at all.
  if (!entry.webPage.empty() && !Application::Get(GetRuntime()).CanOpenURL(store))
    return entry.webPage;
  return store;
}

// ---- fitting ----

void SelfAdBanner::FitHolderToScreen() {
  if (!imageHolder || !rectXformImageHolder) return;
  static const Screen kDefaultScreen;
  const Screen* found = GetRuntime().GetService<Screen>();
  const Screen& screen = found ? *found : kDefaultScreen;
  const Orientation orientation = CurrentPromotionOrientation(GetRuntime());
  // Refitting only when the class changed kept a size fitted to a screen since resized: a burst
  // of window resizes left a tiny banner, or a giant one over the commands.
  if (orientation == currentOrientation && screen.Width() == fittedScreenWidth &&
      screen.Height() == fittedScreenHeight)
    return;
  currentOrientation = orientation;
  fittedScreenWidth = screen.Width();
  fittedScreenHeight = screen.Height();
  const float shortSide = float(std::min(screen.Width(), screen.Height()));
  const float longSide = float(std::max(screen.Width(), screen.Height()));
  const bool portrait = orientation == Orientation::Portrait;
  const Size box = GetCurrentBoundingBox(currentOrientation, portrait ? shortSide : longSide,
                                         portrait ? longSide : shortSide);
  const Size size = FitBoundingBox(box, original_imageholder_width, original_imageholder_height,
                                   float(horizontalMargin), float(verticalMargin));
  // A holder authored without a size has no ratio to keep.
  if (!std::isfinite(size.width) || !std::isfinite(size.height)) return;
  rectXformImageHolder->SetSizeWithCurrentAnchors(Axis::Vertical, size.height);
  rectXformImageHolder->SetSizeWithCurrentAnchors(Axis::Horizontal, size.width);
}

SelfAdBanner::Size SelfAdBanner::GetCurrentBoundingBox(Orientation orientation, float width,
                                                       float height) const {
  // A ratio of exactly 0 stands for the whole side.
  auto share = [](float ratio, float side) { return ratio == 0 ? side : ratio * side; };
  switch (orientation) {
    case Orientation::Landscape:
      return {share(landscapeWidthBoundRatio, width), share(landscapeHeightBoundRatio, height)};
    case Orientation::Portrait:
      return {share(portraitWidthBoundRatio, width), share(portraitHeightBoundRatio, height)};
    // The fit above never passes Undefined, as the current class is one of the other two; a direct
    // caller gets the authored size back.
    case Orientation::Undefined:
      break;
  }
  return {original_imageholder_width, original_imageholder_height};
}

// The side that limits the image keeps the box's length and the other follows from the image's
// ratio. A 320 x 50 image in a 1069.2 x 384 box is limited by width, since 2.78 is below 6.4, and
// becomes 1069.2 x 167.1; margins of 5 then leave 1059.2 x 162.1. An image of 0 x 0 gives a NaN
// width, which the caller checks for before resizing.
SelfAdBanner::Size SelfAdBanner::FitBoundingBox(Size bndbox, float imgwidth, float imgheight,
                                                float widthmargin, float heightmargin) {
  Size fitted = bndbox;
  if (bndbox.width / bndbox.height < imgwidth / imgheight)
    fitted.height = bndbox.width * imgheight / imgwidth;
  else
    fitted.width = bndbox.height * imgwidth / imgheight;
  // The horizontal margin is taken from both sides, the vertical one once; a margin that would
  // leave nothing is dropped.
  if (fitted.width - 2 * widthmargin > 0) fitted.width -= 2 * widthmargin;
  if (fitted.height - heightmargin > 0) fitted.height -= heightmargin;
  return fitted;
}

}  // namespace tw
