#pragma once
// The house promotions' object: the ad hub with its house banner, interstitial and reward panel,
// their pictures, buttons and count-down, and the promoted products. The start-up scene builds it
// once; it survives into the play scene with the hub.
//
// Call inside Runtime::Build. The object is a root "AdSystem" with its own canvas, drawn above
// every scene, in screen pixels (the banner's fit works in screen pixels):
//   AdSystem        AdSystem, SelfAdBanner, SelfAdInterstitial, SelfAdRewardBasedVideo
//     Banner        the banner picture and its tap target, at the bottom centre, hidden
//       txtName, txtLine   the game's name and a line about it, on the picture
//     Interstitial  the full-screen picture and its tap target, hidden
//       Frame       the picture's own shape, centred (the rest of the screen is matte)
//         txtName, txtLine
//         Close     closes the interstitial
//     RewardPanel   the full-screen picture and its tap target, hidden
//       Frame
//         txtName, txtLine
//         Skip      skips without reward, beside the count-down
//         Countdown the seconds left
//         Close     closes with the reward (shown when the reward waits for it)

#include <string>
#include <vector>

namespace tw {

class AdSystem;
class Runtime;
class SelfAdBanner;
class SelfAdInterstitial;
class SelfAdRewardBasedVideo;

// A sibling game of ours: the stem of its pictures under sprites/ads/, its product id in the
// software store, its page on our site, and its name and a line about it in English (the string
// tables hold them under PromotionCaption's keys).
struct HouseProduct {
  std::string pictures;
  std::string productId;
  std::string page;
  std::string name;
  std::string line;
};
const std::vector<HouseProduct>& HouseProducts();

// The reward type of the reward panel and its amount: a thank-you.
inline constexpr const char* kHouseRewardType = "Thanks";

struct HouseAdsObjects {
  AdSystem* hub = nullptr;
  SelfAdBanner* banner = nullptr;
  SelfAdInterstitial* interstitial = nullptr;
  SelfAdRewardBasedVideo* rewardPanel = nullptr;
};

HouseAdsObjects BuildHouseAds(Runtime& runtime);

// The banner's height at most, as a share of the screen's height; a scene keeps a strip of this
// share free along its bottom edge, so that the banner covers nothing of it on any screen.
inline constexpr float kBannerShareInPortrait = 0.095f;
inline constexpr float kBannerShareInLandscape = 0.13f;

}  // namespace tw
