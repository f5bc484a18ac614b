#pragma once
// "Matcher": the play scene. The game controller with its sounds, the three board templates (kept
// outside the scene tree, copied into the board area when a level is set), the title, version,
// board name and four number displays, the player's commands, the sound and music switches, and
// the six menus: level selection, pause page, high scores, about, privacy policy and the yes/no
// question. Laid out for a 720 x 1280 portrait screen; the landscape layout, switched with the
// orientation, is in matcher_orientation.h.

#include <string_view>

namespace tw {

class Runtime;

inline constexpr std::string_view kMatcherSceneName = "Matcher";

void BuildMatcherScene(Runtime& runtime);

struct MatcherSceneOptions {
  // The cards turn, pop, shake and glide; tests compare a play with and without it.
  bool cardFeedback = true;
};
void BuildMatcherSceneWith(Runtime& runtime, const MatcherSceneOptions& options);

}  // namespace tw
