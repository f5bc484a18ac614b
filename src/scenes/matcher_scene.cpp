#include "scenes/matcher_scene.h"

#include <vector>

#include "game/board_celebration.h"
#include "game/matcher_manager.h"
#include "game/matcher_sounds.h"
#include "menus/menu_about.h"
#include "menus/preference_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/install_ui.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "scenes/matcher_orientation.h"
#include "scenes/matcher_parts.h"
#include "scenes/matcher_promotions.h"
#include "scenes/orientation_building.h"
#include "scenes/scene_effects.h"
#include "scores/level_button_record.h"
#include "scores/menu_high_score_board.h"

namespace tw {

using namespace palette;
using namespace matcher;

void BuildMatcherScene(Runtime& rt) {
  BuildMatcherSceneWith(rt, MatcherSceneOptions{});
}

void BuildMatcherSceneWith(Runtime& rt, const MatcherSceneOptions& options) {
  InstallUi(rt).SetClearColor(kBackground);
  // Only when the scene is opened first; else the start-up scene's tracker goes on.
  BuildOrientationTracker(rt);

  SceneObject& canvas = rt.CreateObject("Canvas");
  Canvas& scaler = canvas.AddComponent<Canvas>();
  scaler.SetReferenceResolution({kWidth, 1280});
  // The layouts are made for the reference's width, standing and lying: a taller or wider screen
  // gives the board the spare room instead of cutting the sides off.
  scaler.SetScreenMatchMode(CanvasScreenMatchMode::Expand);
  Picture(Filling(canvas, "Background"), nullptr, kBackground).SetRaycastTarget(false);

  SceneObject& controller = canvas.AddChild("MatcherManager");
  controller.AddComponent<AudioSource>();
  auto& manager = controller.AddComponent<MatcherManager>();
  manager.newGameSound = NewGameSound();
  manager.completeGameSound = CompleteGameSound();
  auto& prefs = canvas.AddChild("PreferenceSettings").AddComponent<PreferenceSettings>();
  prefs.matcherManager = &manager;
  manager.preferenceSettings = &prefs;

  BuildBoardTemplates(rt, manager, options);

  // Four areas, each anchored to the screen so that any height of it is used: the header along
  // the top, the banner's strip along the bottom, the commands just above it and the board in
  // between, as large as that leaves.
  BuildHeader(canvas, manager);
  manager.boardArea = &Anchor(canvas.AddChild("BoardArea"), {0, kBannerShare}, {1, 1},
                              {kMargin, 8 + kCommandsHeight + 8}, {-kMargin, -kHeaderHeight - 4});
  manager.boardArea->AddComponent<FocusGroup>();  // the cards of whichever board is set up
  // After a board is done, a rim of light pulses around "New game" until the next board.
  ImageFlashController& flash = BuildCommands(canvas, manager, prefs);
  for (BoardManager* board :
       {manager.board_5x4_2pc_Template.get(), manager.board_6x5_2pc_Template.get(),
        manager.board_6x5_3pc_Template.get()})
    FlashWhenCompleted(*board, flash);
  CounterWarnings(manager);
  // The house banner's place; it is put there by the ads' own wiring. Nothing else lies in it.
  Anchor(canvas.AddChild("BannerSlot"), {0, 0}, {1, kBannerShare}, {0, 0}, {0, 0});

  const MatcherPromotions promotions = BuildMatcherPromotions(canvas);

  // Later menus lie over earlier ones: the question over everything, the pages over the pause.
  SceneObject& menus = Filling(canvas, "Menus");
  SceneObject& levelMenu = menus.AddChild("MenuLevelSelection");
  SceneObject& pauseMenu = menus.AddChild("MenuPause");
  SceneObject& scoresMenu = menus.AddChild("MenuHighScoreBoard");
  SceneObject& aboutMenu = menus.AddChild("MenuAbout");
  SceneObject& privacyMenu = menus.AddChild("MenuPrivacyPolicy");
  SceneObject& confirmationMenu = menus.AddChild("MenuConfirmation");
  manager.menuLevelSelection = &BuildLevelSelection(levelMenu, manager, flash);
  manager.menuHighScoreBoard = &BuildHighScores(scoresMenu);
  // The level buttons show the bests of the high-score menu's boards.
  std::vector<LevelButtonRecord*> records;
  levelMenu.GetComponentsInChildren(records, true);
  for (LevelButtonRecord* record : records) {
    record->boardByTime = manager.menuHighScoreBoard->boardByTime;
    record->boardByMoves = manager.menuHighScoreBoard->boardByMoves;
  }
  MenuAbout& about = BuildAboutPage(aboutMenu);
  MenuAbout& privacy = BuildPrivacyPage(privacyMenu);
  manager.menuPause = &BuildPause(pauseMenu, manager, about, privacy);
  manager.menuAbout = &about;
  manager.menuPrivacyPolicy = &privacy;
  manager.menuConfirmation = &BuildConfirmation(confirmationMenu);

  // Over everything: stars over the board the moment it is completed, also over the scores.
  SceneObject& celebrationLayer = Filling(canvas, "Celebration");
  auto& celebration = celebrationLayer.AddComponent<BoardCelebration>();
  ParticleSystem& stars =
      ParticleCue(rt, "CelebrationBurst", 22, 1.1f, 380, kGold, 30, 260, "star");
  stars.unscaledTime = true;
  celebration.burst = &stars.Object();
  celebration.matcherManager = &manager;
  celebration.area = manager.boardArea;
  celebration.layer = &celebrationLayer;

  WireMatcherPromotions(promotions, canvas, manager);
  OrientMatcherScene(rt, canvas);
}

}  // namespace tw
