/*
 * Runs the built-in player inside the page and reports on it in page lines. The constructor builds
 * the player on an object that outlives scene changes; AfterFrame then polls it for new results
 * and for an ending, and stays silent once an ending has been told.
 */
#include "app/web/web_autoplay.h"

#include <string>

#include "platform/backend/web/web_page.h"
#include "platform/core/scene_object.h"

namespace tw {

namespace {
constexpr float kPressSeconds = 1;  // watchable, as in a desktop window
}  // namespace

WebAutoplay::WebAutoplay(Runtime& runtime, const Options& options) : runtime_(runtime) {
  runtime.Build([&] {
    SceneObject& object = runtime.CreateObject("AutoPlayer");
    runtime.KeepAcrossScenes(object);
    AutoPlayer& player = object.AddComponent<AutoPlayer>();
    player.levels = options.autoplayLevels;
    // With a single round the player never clears its results, so the index `said_` stays valid.
    player.rounds = 1;
    player.memory = options.autoplayMemory;
    // Presses a second become seconds between presses: 4 gives 0.25, and 0 stays 0 instead of
    // dividing by it.
    player.tapInterval = options.autoplayPace
                             ? (*options.autoplayPace > 0 ? 1 / *options.autoplayPace : 0)
                             : kPressSeconds;
    player_ = &player;
  });
}

void WebAutoplay::AfterFrame() {
  if (ended_) return;
  if (!player_) {
    ended_ = true;
    ShowPageLine("autoplay stopped: the player was removed from the game");
    return;
  }
  const auto& results = player_->Results();
  for (; said_ < results.size(); ++said_) ShowPageLine(DescribeResult(results[said_]));
  const auto& warnings = runtime_.Log().Warnings();
  if (!warnings.empty()) {
    ended_ = true;
    ShowPageLine("autoplay stopped at a warning: " + warnings.front());
  } else if (!player_->Failure().empty()) {
    ended_ = true;
    ShowPageLine("autoplay gave up: " + player_->Failure());
  } else if (player_->IsFinished()) {
    ended_ = true;
    ShowPageLine("autoplay finished: " + std::to_string(results.size()) + " levels");
  }
}

}  // namespace tw
