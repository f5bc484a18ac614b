#pragma once
// The play scene's house promotions, wired to the scene's controls and boards. The ad hub and its
// house banner, interstitial and reward panel come from the start-up scene (BuildHouseAds); with
// no hub (the play scene opened alone) these placements show nothing.
//
//   Canvas/Promotions          the placements, after the commands and before the menus:
//     ShowBannerAds "Level Transit"   runs while the level selection is open (first, at start)
//     ShowBannerAds "Game Playing"    runs while a board is played; paused at start. The level
//       buttons and a question's "no" hand the banner to it, the new-game command back
//     ShowInterstitialAds "Level Completed" and its InterstitialPacer: armed by a completed
//       board, offered when the high-score menu is closed, disarmed by every new board
//     ShowRewardBasedVideoAds      behind the "See our other games" button
//   Canvas/Commands/OtherGamesSlot/btnOtherGames
//                              the reward panel's button, among the commands on the play screen:
//                              no menu there has frozen time, so the hub's 0 and 1 leave a board
//                              where it was; every menu covers it
//     txtThanks                the reward: a thank-you over the button, until the next board
//
// Two steps: BuildMatcherPromotions once the commands are built, WireMatcherPromotions once
// every control it binds exists.

namespace tw {

class InterstitialPacer;
class MatcherManager;
class SceneObject;
class ShowBannerAds;
class ShowRewardBasedVideoAds;

struct MatcherPromotions {
  ShowBannerAds* transit = nullptr;
  ShowBannerAds* playing = nullptr;
  InterstitialPacer* pacer = nullptr;
  ShowRewardBasedVideoAds* reward = nullptr;
  SceneObject* thanks = nullptr;
};

MatcherPromotions BuildMatcherPromotions(SceneObject& canvas);
void WireMatcherPromotions(const MatcherPromotions& promotions, SceneObject& canvas,
                           MatcherManager& manager);

}  // namespace tw
