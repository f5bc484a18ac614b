#pragma once
// Identifiers and link prefixes of the promotions, kept in one place.
//
// The game carries no advertising network and sends nothing anywhere: the network identifiers are
// only bookkeeping of the hub's network mode. The values below are placeholders that belong to
// nobody; a release that ever used a network would set its own here.

#include <string_view>

namespace tw::ad_settings {

// ---- network bookkeeping (placeholders) ----
inline constexpr std::string_view kAppIdProduction = "placeholder-app~0000000000";
inline constexpr std::string_view kAppIdTest = "placeholder-test-app~0000000000";
inline constexpr std::string_view kBannerLevelTransit = "placeholder-banner/level-transit";
inline constexpr std::string_view kBannerGamePlaying = "placeholder-banner/game-playing";
inline constexpr std::string_view kInterstitialLevelCompleted =
    "placeholder-interstitial/level-completed";
inline constexpr std::string_view kInterstitialGameEnded = "placeholder-interstitial/game-ended";
inline constexpr std::string_view kTestInterstitial = "placeholder-test/interstitial";
inline constexpr std::string_view kTestRewardBasedVideo = "placeholder-test/reward-video";
inline constexpr std::string_view kTestBanner = "placeholder-test/banner";

// ---- the placements' default names ----
inline constexpr std::string_view kLevelTransit = "Level Transit";
inline constexpr std::string_view kGamePlaying = "Game Playing";
inline constexpr std::string_view kLevelCompleted = "Level Completed";
inline constexpr std::string_view kGameEnded = "Game Ended";
inline constexpr std::string_view kRefillHealthAndAmmo = "Refill Health and Ammo";

// ---- house promotions ----
// A product's store page is this prefix followed by its product id. On the Linux desktop the
// software centre answers appstream: links.
inline constexpr std::string_view kStoreUrlPrefix = "appstream://";
// Our own pages; content links of the house interstitial and reward panel start here.
inline constexpr std::string_view kContentSite = "https://tarnwell.example/";

}  // namespace tw::ad_settings
