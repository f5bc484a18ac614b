#pragma once
// Every scene the executable can open, by name. Later scenes register here too.

#include <string>
#include <string_view>

#include "platform/core/runtime.h"
#include "scenes/matcher_scene.h"

namespace tw {

inline constexpr std::string_view kStartUpSceneName = "StartUp";
// The play scene, which the start-up scene opens when the language's table is ready.
inline constexpr std::string_view kPlaySceneName = kMatcherSceneName;

void RegisterScenes(Runtime& runtime);
// The scene opened when none is asked for: the start-up scene, which opens the play scene once
// the language's table is ready; the play scene itself if the start-up scene is missing.
std::string FirstScene(const Runtime& runtime);

}  // namespace tw
