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
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/orientation_building.h"
#include "scenes/promotion_caption.h"
#include "scenes/scene_building.h"

namespace tw {

namespace {

constexpr Color kCaptionInk{0.11f, 0.14f, 0.20f, 1};  // the pictures' own dark ink
// Around a picture on a screen of another shape: the reward picture's own backdrop, and a
// darker one for the interstitial, whose picture has a light frame.
constexpr Color kRewardMatte{0.11f, 0.14f, 0.20f, 0.85f};
constexpr Color kInterstitialMatte{0.07f, 0.08f, 0.11f, 0.94f};
constexpr int kCanvasOrder = 100;  // above every scene's canvas
// The full-screen pictures are drawn 720 x 1280 standing and 1280 x 720 lying.
constexpr float kPictureShort = 720, kPictureLong = 1280;

std::string Page(const char* path) {
  return std::string(ad_settings::kContentSite) + path;
}

// A rectangle of a picture drawn `width` x `height`, given in the picture's own units from its
// top-left corner (as the SVG draws it), as anchors of the picture's frame: it keeps its place on
// the picture at every size.
RectTransformSettings OnPicture(Place p, float width, float height) {
  return Placement({p.x / width, 1 - (p.y + p.height) / height},
                   {(p.x + p.width) / width, 1 - p.y / height}, {0, 0}, {0, 0}, {0.5f, 0.5f});
}

// An object of the frame at `standing` on the standing picture and `lying` on the lying one.
SceneObject& OnFrame(SceneObject& frame, std::string name, Place standing, Place lying) {
  SceneObject& o = frame.AddChild(std::move(name));
  const RectTransformSettings portrait = OnPicture(standing, kPictureShort, kPictureLong);
  const RectTransformSettings landscape = OnPicture(lying, kPictureLong, kPictureShort);
  Anchor(o, portrait.anchorMin, portrait.anchorMax, {0, 0}, {0, 0});
  Orient(o, portrait, landscape);
  return o;
}

// A text that fills its rectangle's height on one line, shrinking to its width: it grows with
// the picture it is written on.
Text& PictureText(SceneObject& object, FontStyle style, TextAnchor alignment, Color ink) {
  Text& text = Label(object, "", 200, ink, style, alignment);
  text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextSizes(6, 200);
  return text;
}

// The name of the game and the line about it, on two labels that follow `picture`.
PromotionCaption& Captions(SceneObject& host, Image& picture, SceneObject& name,
                           SceneObject& line) {
  auto& caption = host.AddComponent<PromotionCaption>();
  caption.picture = &picture;
  caption.txtName = &PictureText(name, FontStyle::Bold, TextAnchor::MiddleCenter, kCaptionInk);
  caption.txtLine = &PictureText(line, FontStyle::Normal, TextAnchor::MiddleCenter, kCaptionInk);
  for (const HouseProduct& p : HouseProducts())
    caption.entries.push_back({p.pictures, p.name, p.line});
  return caption;
}

// The picture's frame on the full-screen `cover`: the picture drawn at its own shape, as large as
// the screen allows and centred, with `matte` around it; what is placed on the picture lies in the
// frame.
SceneObject& PictureFrame(SceneObject& cover, Image& picture, Color matte) {
  picture.SetMatteColor(matte);
  SceneObject& frame = Filling(cover, "Frame");
  auto& fitter = frame.AddComponent<AspectRatioFitter>();
  fitter.aspectRatio = kPictureShort / kPictureLong;
  fitter.turnsWithParent = true;
  fitter.picture = &picture;
  return frame;
}

// A round picture button on the frame.
Button& FrameButton(SceneObject& frame, std::string name, SpritePtr sprite, Place standing,
                    Place lying) {
  SceneObject& o = OnFrame(frame, std::move(name), standing, lying);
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
  constexpr float kWidth = 600, kHeight = 100;
  r.SetSizeDelta({kWidth, kHeight});  // the pictures' own size: the fit keeps this ratio
  // No taller than the scenes' strip, also where a wide portrait screen would make it so.
  banner.portraitHeightBoundRatio = kBannerShareInPortrait;
  banner.landscapeHeightBoundRatio = kBannerShareInLandscape;
  banner.imageHolder = &Picture(o, nullptr);
  banner.btnBanner = &o.AddComponent<Button>();
  for (const HouseProduct& p : HouseProducts())
    banner.bannerImageList.push_back({sprites(p.pictures + "_banner"), p.productId, p.page});
  // On the plate between the game's emblem and the play button.
  SceneObject& name = o.AddChild("txtName");
  SceneObject& line = o.AddChild("txtLine");
  const RectTransformSettings n = OnPicture({128, 24, 364, 29}, kWidth, kHeight);
  const RectTransformSettings l = OnPicture({128, 53, 364, 23}, kWidth, kHeight);
  Anchor(name, n.anchorMin, n.anchorMax, {0, 0}, {0, 0});
  Anchor(line, l.anchorMin, l.anchorMax, {0, 0}, {0, 0});
  Captions(o, *banner.imageHolder, name, line);
}

// A full-screen promotion `name`: its picture at its own shape with `matte` around it, the tap
// target on it, and the game's name and line at the plates' places, standing and lying.
struct FullScreenPicture {
  SceneObject& cover;
  Image& picture;
  Button& link;
  SceneObject& frame;
};
FullScreenPicture BuildFullScreenPicture(SceneObject& hub, std::string name, Color matte,
                                         Place nameStanding, Place nameLying, Place lineStanding,
                                         Place lineLying) {
  SceneObject& o = Filling(hub, std::move(name));
  Image& picture = Picture(o, nullptr);
  Button& link = o.AddComponent<Button>();
  SceneObject& frame = PictureFrame(o, picture, matte);
  Captions(o, picture, OnFrame(frame, "txtName", nameStanding, nameLying),
           OnFrame(frame, "txtLine", lineStanding, lineLying));
  return {o, picture, link, frame};
}

void BuildInterstitial(SceneObject& hub, SelfAdInterstitial& interstitial,
                       const SpriteFolder& sprites) {
  // The plate at the top, standing; over the tiles right of the emblem, lying.
  const FullScreenPicture shown =
      BuildFullScreenPicture(hub, "Interstitial", kInterstitialMatte, {70, 134, 580, 84},
                             {590, 52, 540, 92}, {70, 222, 580, 62}, {590, 146, 540, 68});
  SceneObject& o = shown.cover;
  interstitial.imageHolder = &shown.picture;
  interstitial.btnInterstitial = &shown.link;
  interstitial.btnClose =
      &FrameButton(shown.frame, "Close", sprites("close"), {606, 18, 96, 96}, {1166, 18, 96, 96});
  TakesTheBackKey(o, interstitial.btnClose.get());
  for (const HouseProduct& p : HouseProducts())
    interstitial.interstitialImageList.push_back({sprites(p.pictures + "_interstitial_portrait"),
                                                  sprites(p.pictures + "_interstitial_landscape"),
                                                  p.page});
}

void BuildRewardPanel(SceneObject& hub, SelfAdRewardBasedVideo& panel,
                      const SpriteFolder& sprites) {
  const FullScreenPicture shown =
      BuildFullScreenPicture(hub, "RewardPanel", kRewardMatte, {124, 236, 472, 50},
                             {236, 102, 808, 54}, {124, 286, 472, 38}, {236, 156, 808, 42});
  SceneObject &o = shown.cover, &frame = shown.frame;
  panel.imageHolder = &shown.picture;
  panel.btnRBV = &shown.link;
  // In the card's lower right corner, beside the play button: with the content on any screen.
  const Place skipStanding{524, 960, 90, 90}, skipLying{980, 534, 90, 90};
  panel.btnSkip = &FrameButton(frame, "Skip", sprites("skip"), skipStanding, skipLying);
  SceneObject& countdown = OnFrame(frame, "Countdown", {434, 960, 84, 90}, {886, 534, 90, 90});
  panel.txtCountdown =
      &PictureText(countdown, FontStyle::Bold, TextAnchor::MiddleRight, kCaptionInk);
  panel.btnClose = &FrameButton(frame, "Close", sprites("close"), skipStanding, skipLying);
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
      {"lantern-lane", "example.tarnwell.LanternLane", Page("games/lantern-lane"), "Lantern Lane",
       "Slide the tiles and light every lantern down the lane."},
      {"orchard-sums", "example.tarnwell.OrchardSums", Page("games/orchard-sums"), "Orchard Sums",
       "Pick the fruit that adds up and fill your baskets."},
      {"tidepool-patience", "example.tarnwell.TidepoolPatience", Page("games/tidepool-patience"),
       "Tidepool Patience", "A calm game of patience by the sea: clear the pools one by one."},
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
