#include "scenes/matcher_promotions.h"

#include <stdexcept>
#include <string>

#include "ads/ad_settings.h"
#include "ads/interstitial_pacer.h"
#include "ads/show_banner_ads.h"
#include "ads/show_interstitial_ads.h"
#include "ads/show_reward_based_video_ads.h"
#include "board/board_manager.h"
#include "game/matcher_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/orientation_building.h"
#include "scenes/scene_building.h"

namespace tw {

namespace {

using namespace palette;

// An object the play scene's builder made, by its path below `root`; a wrong path is a fault of
// the builders, not of a run.
SceneObject& Built(SceneObject& root, const std::string& path) {
  SceneObject* at = FindPath(root, path);
  if (!at) throw std::logic_error("the play scene has no " + root.Name() + "/" + path);
  return *at;
}

Button& BuiltButton(SceneObject& root, const std::string& path) {
  Button* button = Built(root, path).GetComponent<Button>();
  if (!button) throw std::logic_error(path + " is no button");
  return *button;
}

// Shrinks to fit but never grows past its size: grown, a short line broke before its last
// character ("ありがとう" over "！").
void FittedUpToItsSize(Text& label) {
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(12, label.fontSize());
}

// Everything that sets up a new board: the level's banner runs, the interstitial waits for the
// board's end, the thank-you goes.
void BindNewBoard(Button& button, const MatcherPromotions& p) {
  button.onClick.AddPersistentListener(TW_BIND(p.transit, ShowBannerAds::Pause));
  button.onClick.AddPersistentListener(TW_BIND(p.playing, ShowBannerAds::Resume));
  button.onClick.AddPersistentListener(TW_BIND(p.pacer, InterstitialPacer::Disarm));
  button.onClick.AddPersistentListener(TW_BIND(p.thanks, SceneObject::SetActive, false));
}

}  // namespace

MatcherPromotions BuildMatcherPromotions(SceneObject& canvas) {
  SceneObject& o = Filling(canvas, "Promotions");
  MatcherPromotions p;
  // The level selection opens at start, so its banner runs first; each shows the house banner
  // about two seconds after start, in real time, even under a menu that stopped scaled time.
  p.transit = &o.AddComponent<ShowBannerAds>();
  p.transit->adUnitName = std::string(ad_settings::kLevelTransit);
  p.playing = &o.AddComponent<ShowBannerAds>();
  p.playing->adUnitName = std::string(ad_settings::kGamePlaying);
  p.playing->pauseOnStart = true;

  auto& interstitial = o.AddComponent<ShowInterstitialAds>();
  interstitial.adUnitName = std::string(ad_settings::kLevelCompleted);
  p.pacer = &o.AddComponent<InterstitialPacer>();
  p.pacer->placement = &interstitial;

  p.reward = &o.AddComponent<ShowRewardBasedVideoAds>();

  // In the commands' place for it: among the player's commands, under every menu.
  SceneObject& object = Filling(Built(canvas, "Commands/OtherGamesSlot"), "btnOtherGames");
  Button& button = LabelledButton(object, "See our other games", 20,
                                  TW_BIND(p.reward, ShowRewardBasedVideoAds::Show), kButton);
  FittedUpToItsSize(Localized(ButtonLabel(button), "BUTTON_OTHER_GAMES"));

  SceneObject& thanks = Filling(object, "txtThanks");
  Picture(thanks, nullptr, kGold).SetRaycastTarget(false);
  FittedUpToItsSize(Localized(Label(thanks, "Thank you for looking!", 18, kShade, FontStyle::Bold,
                                    TextAnchor::MiddleCenter),
                              "PROMOTION_THANKS"));
  thanks.SetActive(false);
  p.reward->RewardBasedVideo_Rewarded.AddPersistentListener(
      TW_BIND(&thanks, SceneObject::SetActive, true));
  p.thanks = &thanks;
  return p;
}

void WireMatcherPromotions(const MatcherPromotions& p, SceneObject& canvas,
                           MatcherManager& manager) {
  for (const LevelRow& level : MatcherManager::LevelTable())
    BindNewBoard(BuiltButton(canvas, "Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage" +
                                         std::to_string(level.level / 100) + "/btnLevel" +
                                         std::to_string(level.level)),
                 p);
  // Another round sets the level up again without the level selection.
  Button& again = BuiltButton(canvas, "Commands/btnAnotherRound");
  again.onClick.AddPersistentListener(TW_BIND(p.pacer, InterstitialPacer::Disarm));
  again.onClick.AddPersistentListener(TW_BIND(p.thanks, SceneObject::SetActive, false));

  // The one control that opens the level selection (at once, or after its question).
  Button& newGame = BuiltButton(canvas, "Commands/btnNewGame");
  newGame.onClick.AddPersistentListener(TW_BIND(p.playing, ShowBannerAds::Pause));
  newGame.onClick.AddPersistentListener(TW_BIND(p.transit, ShowBannerAds::Resume));
  // A question is asked only over an unfinished board, so its "no" always goes back to play.
  Button& no = BuiltButton(canvas, "Menus/MenuConfirmation/Panel/btnNo");
  no.onClick.AddPersistentListener(TW_BIND(p.transit, ShowBannerAds::Pause));
  no.onClick.AddPersistentListener(TW_BIND(p.playing, ShowBannerAds::Resume));

  for (BoardManager* board :
       {manager.board_5x4_2pc_Template.get(), manager.board_6x5_2pc_Template.get(),
        manager.board_6x5_3pc_Template.get()})
    if (board)
      board->BoardCompleted.AddPersistentListener(TW_BIND(p.pacer, InterstitialPacer::Arm));

  // After the menu's own hide, so that the interstitial comes over the play screen.
  BuiltButton(canvas, "Menus/MenuHighScoreBoard/Panel/btnClose")
      .onClick.AddPersistentListener(TW_BIND(p.pacer, InterstitialPacer::Offer));
}

}  // namespace tw
