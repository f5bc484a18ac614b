#pragma once
// The start-up scene, the game's front door: the orientation tracker and the localisation manager
// (both kept across the switch to the play scene), the game's name over a fan of cards, the language menu and the start-up
// sequence that opens the play scene. The name and the menu stand one above the other in
// portrait and side by side in landscape.

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "scenes/scene_registry.h"

namespace tw {

void BuildStartUpScene(Runtime& runtime);

// Every text the scene shows, for checking fonts: it speaks all three languages at once.
std::vector<std::string> StartUpTexts();

}  // namespace tw
