#include "scenes/ads_building.h"

#include "ads/ad_settings.h"
#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_building.h"

namespace tw {

namespace {

constexpr Color kCountdownInk{0.98f, 0.97f, 0.93f, 1};
constexpr float kButtonSize = 96;  // pixels, as the button pictures are drawn
constexpr float kButtonInset = 24;
constexpr int kCanvasOrder = 100;  // above every scene's canvas

std::string Page(const char* path) {
  return std::string(ad_settings::kContentSite) + path;
}

// A round picture button of kButtonSize in a corner of `parent`: `corner` (0 or 1 per axis)
// picks it, y up.
Button& CornerButton(SceneObject& parent, std::string name, SpritePtr sprite, Vec2 corner) {
  SceneObject& o = parent.AddChild(std::move(name));
  RectTransform& r = o.Rect();
  r.SetAnchors(corner, corner);
  r.SetPivot(corner);
  r.SetSizeDelta({kButtonSize, kButtonSize});
  r.SetAnchoredPosition(
      {corner.x > 0 ? -kButtonInset : kButtonInset, corner.y > 0 ? -kButtonInset : kButtonInset});
  Picture(o, std::move(sprite));
  return o.AddComponent<Button>();
}

// While `cover` is shown it is the topmost menu for the keys: the back key presses `back`
// instead of reaching the game, whose pause page would open under it. The house panels set the
// time scale through the hub; a pause page under one would be left with time running, or the
// board frozen with no menu once the page closed.
void TakesTheBackKey(SceneObject& cover, Button* back) {
  FocusGroup& group = cover.AddComponent<FocusGroup>();
  group.modal = true;
  group.cancelControl = back;
  group.firstSelected = back;
}

void BuildBanner(SceneObject& hub, SelfAdBanner& banner, const SpriteFolder& sprites) {
  SceneObject& o = hub.AddChild("Banner");
  RectTransform& r = o.Rect();
  r.SetAnchors({0.5f, 0}, {0.5f, 0});
  r.SetPivot({0.5f, 0});
  r.SetSizeDelta({600, 100});  // the pictures' own size: the fit keeps this ratio
  // No taller than the scenes' strip, also where a wide portrait screen would make it so.
  banner.portraitHeightBoundRatio = kBannerShareInPortrait;
  banner.landscapeHeightBoundRatio = kBannerShareInLandscape;
  banner.imageHolder = &Picture(o, nullptr);
  banner.btnBanner = &o.AddComponent<Button>();
  for (const HouseProduct& p : HouseProducts())
    banner.bannerImageList.push_back({sprites(p.pictures + "_banner"), p.productId});
}

void BuildInterstitial(SceneObject& hub, SelfAdInterstitial& interstitial,
                       const SpriteFolder& sprites) {
  SceneObject& o = Filling(hub, "Interstitial");
  interstitial.imageHolder = &Picture(o, nullptr);
  interstitial.btnInterstitial = &o.AddComponent<Button>();
  interstitial.btnClose = &CornerButton(o, "Close", sprites("close"), {1, 1});
  TakesTheBackKey(o, interstitial.btnClose.get());
  for (const HouseProduct& p : HouseProducts())
    interstitial.interstitialImageList.push_back({sprites(p.pictures + "_interstitial_portrait"),
                                                  sprites(p.pictures + "_interstitial_landscape"),
                                                  p.page});
}

void BuildRewardPanel(SceneObject& hub, SelfAdRewardBasedVideo& panel,
                      const SpriteFolder& sprites) {
  SceneObject& o = Filling(hub, "RewardPanel");
  panel.imageHolder = &Picture(o, nullptr);
  panel.btnRBV = &o.AddComponent<Button>();
  panel.btnSkip = &CornerButton(o, "Skip", sprites("skip"), {1, 0});
  SceneObject& countdown = o.AddChild("Countdown");
  RectTransform& r = countdown.Rect();
  r.SetAnchors({1, 0}, {1, 0});
  r.SetPivot({1, 0});
  r.SetSizeDelta({kButtonSize, kButtonSize});
  r.SetAnchoredPosition({-(2 * kButtonInset + kButtonSize), kButtonInset});
  panel.txtCountdown =
      &Label(countdown, "", 48, kCountdownInk, FontStyle::Bold, TextAnchor::MiddleRight);
  panel.btnClose = &CornerButton(o, "Close", sprites("close"), {1, 1});
  // Skip during the display time; once the close button waits for the reward, it (above the
  // panel's group while shown).
  TakesTheBackKey(o, panel.btnSkip.get());
  TakesTheBackKey(panel.btnClose->Object(), panel.btnClose.get());
  for (const HouseProduct& p : HouseProducts())
    panel.rbvImageList.push_back({sprites(p.pictures + "_reward_portrait"),
                                  sprites(p.pictures + "_reward_landscape"), p.page});
  panel.rewardTypeAmountList.push_back({kHouseRewardType, 1});
}

}  // namespace

const std::vector<HouseProduct>& HouseProducts() {
  static const std::vector<HouseProduct> products = {
      {"lantern-lane", "example.tarnwell.LanternLane", Page("games/lantern-lane")},
      {"orchard-sums", "example.tarnwell.OrchardSums", Page("games/orchard-sums")},
      {"tidepool-patience", "example.tarnwell.TidepoolPatience", Page("games/tidepool-patience")},
  };
  return products;
}

HouseAdsObjects BuildHouseAds(Runtime& runtime) {
  HouseAdsObjects built;
  SceneObject& o = runtime.CreateObject("AdSystem");
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  // One unit a screen pixel; the density is the window's at start-up.
  const Screen* screen = runtime.GetService<Screen>();
  canvas.SetScaleFactor(1 / (screen ? screen->PixelDensity() : 1));
  canvas.SetSortingOrder(kCanvasOrder);

  built.hub = &o.AddComponent<AdSystem>();
  built.banner = &o.AddComponent<SelfAdBanner>();
  built.interstitial = &o.AddComponent<SelfAdInterstitial>();
  built.rewardPanel = &o.AddComponent<SelfAdRewardBasedVideo>();

  const SpriteFolder sprites(runtime, "ads");
  BuildBanner(o, *built.banner, sprites);
  BuildInterstitial(o, *built.interstitial, sprites);
  BuildRewardPanel(o, *built.rewardPanel, sprites);
  return built;
}

}  // namespace tw
