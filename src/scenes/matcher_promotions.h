#pragma once
// The play scene's house promotions, wired to the scene's controls and boards. The ad hub and its
// house banner, interstitial and reward panel come from the start-up scene (BuildHouseAds); with
// no hub (the play scene opened alone) these placements show nothing.
//
//   Canvas/Promotions          the placements:
//     ShowBannerAds "Level Transit"   runs while the level selection is open (first, at start)
//     ShowBannerAds "Game Playing"    runs while a board is played; paused at start
//     ShowInterstitialAds "Level Completed" and its InterstitialPacer: armed by a completed
//       board, offered when the high-score menu is closed, disarmed by every new board
//     ShowRewardBasedVideoAds      behind the "See our other games" button
//   Canvas/Header/btnOtherGames the reward panel's button, on the play screen: no menu there has
//                               frozen time, so the hub's 0 and 1 leave a board where it was
//     txtThanks                 the reward: a thank-you over the button, until the next board
//
// Call at the end of BuildMatcherScene, when every control it binds exists.

namespace tw {

class MatcherManager;
class SceneObject;

void BuildMatcherPromotions(SceneObject& canvas, MatcherManager& manager);

}  // namespace tw
