// The built-in player on the play scene as the game builds it: it finishes a level through
// whatever comes up in the middle of the board — a question it did not ask, the pause page and
// the pages over it, promotions, a shuffle, a trial timer that runs out — and keeps its board.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "autoplay/auto_player.h"
#include "board/board_manager.h"
#include "game/matcher_manager.h"
#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_pause.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/core/unvisited_handles.h"
#include "scenes/ads_building.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

constexpr int kFrameLimit = 20000;

struct PlayerFixture {
  explicit PlayerFixture(std::vector<int> levels) : backend(rt, {}) {
    RegisterScenes(rt);
    rt.Rng().Seed(9);
    rt.Build([&] {
      SceneObject& object = rt.CreateObject("AutoPlayer");
      rt.KeepAcrossScenes(object);
      player = &object.AddComponent<AutoPlayer>();
      player->levels = std::move(levels);
      ads = BuildHouseAds(rt);
    });
    rt.OpenScene(kMatcherSceneName);
    backend.Step(2);
    manager = rt.FindFirst<MatcherManager>();
  }
  // Frames until `done` or the player stops; false when neither came within the limit.
  bool RunUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      if (done() || player->IsFinished() || !player->Failure().empty()) return true;
      backend.Step(1);
    }
    return false;
  }
  BoardManager* Board() const { return manager ? manager->CurrentBoard() : nullptr; }

  Runtime rt;
  HeadlessBackend backend;
  Ref<AutoPlayer> player;
  MatcherManager* manager = nullptr;
  HouseAdsObjects ads;
};

struct InterruptionCase {
  const char* name;
  int level;
  std::function<void(PlayerFixture&)> interrupt;  // when a few moves are made
  std::function<void(PlayerFixture&, const AutoPlayResult&)> check;
};

// Plays `c.level`, interrupted once a few moves are made; ASSERTs end this case only.
void PlayThrough(const InterruptionCase& c) {
  PlayerFixture f({c.level});
  ASSERT_TRUE(f.RunUntil([&] { return f.Board() && f.Board()->NumMoves() >= 3; }));
  ASSERT_TRUE(f.player->Failure().empty()) << f.player->Failure();
  Ref<BoardManager> board = f.Board();
  c.interrupt(f);
  ASSERT_TRUE(f.RunUntil([] { return false; }));
  ASSERT_TRUE(f.player->Failure().empty()) << f.player->Failure();
  ASSERT_TRUE(f.player->IsFinished());
  ASSERT_EQ(f.player->Results().size(), 1u);
  const AutoPlayResult& result = f.player->Results().front();
  EXPECT_EQ(result.level, c.level);
  // The board it started is the one it finished: nothing it pressed gave it up.
  ASSERT_TRUE(board);
  EXPECT_EQ(f.Board(), board.get());
  EXPECT_TRUE(board->IsCompleted());
  EXPECT_EQ(result.moves, board->NumMoves());
  c.check(f, result);
}

TEST(AutoPlayerTest, FinishesItsBoardThroughWhateverComesUp) {
  const InterruptionCase cases[] = {
      {"a question it did not ask", 101, [](PlayerFixture& f) { f.manager->NewGame(); },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.manager->menuConfirmation->IsShown());
       }},
      {"the pause page", 101, [](PlayerFixture& f) { f.manager->Pause(); },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.manager->menuPause->IsShown());
       }},
      {"the enlarged code over the pause page", 101,
       [](PlayerFixture& f) {
         f.manager->Pause();
         f.manager->menuPause->ShowQRCode01Large(true);
       },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.manager->menuPause->IsShown());
       }},
      {"the about page over the pause page", 101,
       [](PlayerFixture& f) {
         f.manager->Pause();
         f.manager->menuAbout->ShowMenu(true);
       },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.manager->menuAbout->IsShown());
         EXPECT_FALSE(f.manager->menuPause->IsShown());
       }},
      {"an interstitial promotion", 101, [](PlayerFixture& f) { f.ads.interstitial->Show(); },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.ads.interstitial->IsShowing());
       }},
      {"a reward panel that waits to be closed", 101,
       [](PlayerFixture& f) {
         f.ads.rewardPanel->autoRewardAfterDisplay = false;
         f.ads.rewardPanel->Show();
       },
       [](PlayerFixture& f, const AutoPlayResult&) {
         EXPECT_FALSE(f.ads.rewardPanel->IsShowing());
       }},
      {"a shuffle", 301, [](PlayerFixture& f) { f.manager->Shuffle(); },
       [](PlayerFixture&, const AutoPlayResult& r) { EXPECT_EQ(r.shufflesSeen, 1); }},
      {"a trial timer that runs out", 103,
       [](PlayerFixture& f) {
         // The player looks away with a card open, as a person might: the controller closes it.
         f.player->tapInterval = 6;
         ASSERT_TRUE(f.RunUntil(
             [&] { return f.Board()->GetTrialTimer() > 0 && f.Board()->GetTrialTimer() < 4.9f; }));
         const int moves = f.Board()->NumMoves();
         ASSERT_TRUE(f.RunUntil([&] { return f.Board()->NumMoves() > moves; }));
         f.player->tapInterval = 0;
       },
       [](PlayerFixture&, const AutoPlayResult& r) {
         // The close-all was one more move than the perfect-memory bound allows.
         EXPECT_GE(r.moves, 10);
       }},
  };
  for (const InterruptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayThrough(c);
  }
}

TEST(AutoPlayerTest, GivesUpWhenNothingCanBePressedForItsStallTime) {
  PlayerFixture f({101});
  f.player->stallSeconds = 2;
  ASSERT_TRUE(f.RunUntil([&] { return f.Board() && f.Board()->NumMoves() >= 1; }));
  // A question without its no: nothing the player may press.
  f.manager->NewGame();
  f.manager->menuConfirmation->btnNo->Object().SetActive(false);
  ASSERT_TRUE(f.RunUntil([] { return false; }));
  EXPECT_FALSE(f.player->IsFinished());
  EXPECT_NE(f.player->Failure().find("nothing to press for 2 s"), std::string::npos)
      << f.player->Failure();
  EXPECT_NE(f.player->Failure().find("level 101"), std::string::npos) << f.player->Failure();
}

TEST(AutoPlayerTest, ABoardBeyondItsMoveBudgetIsAFault) {
  PlayerFixture f({101});
  f.player->memory = 0;
  f.player->moveBudgetPerSquaredCard = 0;  // no move allowed
  ASSERT_TRUE(f.RunUntil([] { return false; }));
  EXPECT_NE(f.player->Failure().find("not finished within 0 moves"), std::string::npos)
      << f.player->Failure();
}

// The scenes' components are checked in the scene tests; the player is added by the program.
TEST(AutoPlayerFields, EveryHandleItHoldsIsOneItsFieldsVisit) {
  PlayerFixture f({101});
  ASSERT_TRUE(f.RunUntil([&] { return f.Board() && f.Board()->NumMoves() >= 3; }));
  EXPECT_EQ(testing_support::UnvisitedHandles(*f.player), 0u);
}

}  // namespace
}  // namespace tw
