// Scaled time in the play scene with the house promotions: a menu, the level selection and the
// reward panel each hold it while shown, the interstitial does not, and in every order of showing
// and hiding them the time scale is 0 exactly while one of the holders is shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_system.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "game/matcher_manager.h"
#include "matcher_with_promotions.h"
#include "menus/menu_level_selection.h"
#include "menus/menu_pause.h"
#include "platform/ui/button.h"
#include "scores/menu_high_score_board.h"

namespace tw {
namespace {

struct Cover {
  std::string name;
  std::function<void()> show, hide;
  std::function<bool()> shown;
  bool holdsTime;
};

// Every order of showing and hiding each cover once, its show before its hide: event i / 2 of a
// sequence is cover i / 2's show when i is even.
void Orders(int covers, std::vector<int>& sequence, std::vector<int>& state,
            std::vector<std::vector<int>>& out) {
  if (int(sequence.size()) == 2 * covers) {
    out.push_back(sequence);
    return;
  }
  for (int c = 0; c < covers; ++c) {
    if (state[size_t(c)] == 2) continue;
    sequence.push_back(2 * c + state[size_t(c)]++);
    Orders(covers, sequence, state, out);
    sequence.pop_back();
    --state[size_t(c)];
  }
}

class TimeHolders : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>(rt, HeadlessOptions{});
    manager = scenes_test::OpenMatcherWithPromotions(rt, *backend, ads);
    ASSERT_NE(manager, nullptr);
    manager->menuLevelSelection->ShowMenu(false);
    manager->SetLevel(101);
    backend->Step(2);
    ASSERT_EQ(rt.Time().TimeScale(), 1.0f);
  }

  std::vector<Cover> Covers() {
    MatcherManager* m = manager;
    Cover menu =
        std::string(GetParam()) == "MenuPause"
            ? Cover{"the pause page", [m] { m->menuPause->ShowMenu(true); },
                    [m] { m->menuPause->ShowMenu(false); }, [m] { return m->menuPause->IsShown(); },
                    true}
            : Cover{"the high-score menu", [m] { m->menuHighScoreBoard->ShowMenu(101, true); },
                    [m] { m->menuHighScoreBoard->ShowMenu(false); },
                    [m] { return m->menuHighScoreBoard->IsShown(); }, true};
    HouseAdsObjects a = ads;
    return {menu,
            {"the level selection", [m] { m->menuLevelSelection->ShowMenu(true); },
             [m] { m->menuLevelSelection->ShowMenu(false); },
             [m] { return m->menuLevelSelection->IsShown(); }, true},
            {"the reward panel", [a] { a.hub->ShowRewardBasedVideoAd(); },
             [a] { a.rewardPanel->btnSkip->onClick.Invoke(); },
             [a] { return a.rewardPanel->IsShowing(); }, true},
            {"the interstitial", [a] { a.hub->ShowInterstitialAd("Level Completed"); },
             [a] { a.interstitial->btnClose->onClick.Invoke(); },
             [a] { return a.interstitial->IsShowing(); }, false}};
  }

  Runtime rt;
  std::unique_ptr<HeadlessBackend> backend;
  HouseAdsObjects ads;
  MatcherManager* manager = nullptr;
};

TEST_P(TimeHolders, TheScaleIsZeroExactlyWhileAHolderIsShownInEveryOrder) {
  const std::vector<Cover> covers = Covers();
  std::vector<std::vector<int>> orders;
  std::vector<int> sequence, state(covers.size(), 0);
  Orders(int(covers.size()), sequence, state, orders);
  ASSERT_EQ(orders.size(), 2520u);  // 8! / 2^4
  for (const std::vector<int>& order : orders) {
    std::string steps;
    for (int event : order) {
      const Cover& cover = covers[size_t(event / 2)];
      const bool show = event % 2 == 0;
      (show ? cover.show : cover.hide)();
      steps += (steps.empty() ? "" : ", ") + std::string(show ? "show " : "hide ") + cover.name;
      ASSERT_EQ(cover.shown(), show) << steps;
      bool held = false;
      for (const Cover& c : covers) held = held || (c.holdsTime && c.shown());
      ASSERT_EQ(rt.Time().TimeScale(), held ? 0.0f : 1.0f) << steps;
    }
  }
  backend->Step(2);
  EXPECT_GT(rt.Time().DeltaTime(), 0.0f) << "time runs on once everything is hidden";
}

INSTANTIATE_TEST_SUITE_P(Menus, TimeHolders, ::testing::Values("MenuHighScoreBoard", "MenuPause"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tw
