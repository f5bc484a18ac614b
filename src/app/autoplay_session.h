#pragma once
// The built-in player's runs (--autoplay, --soak) and the run command without a display.
//
// Each run puts an AutoPlayer on an object kept across scenes, opens the scene and lets the
// player go. Unless --prefs names a store it plays on a fresh temporary one, removed afterwards,
// so the player's own records are never touched. At the end it prints one line per finished
// level on standard output and exits 0; a fault (the player gave up, or a warning was reported)
// is named on standard error and exits 1.

#include <string>

#include "app/options.h"
#include "platform/core/runtime.h"

namespace tw {

class SdlWindowLoop;

// Frames as fast as they run; with --soak, rounds for that many minutes and a report each minute.
int RunAutoplayHeadless(Runtime& runtime, const Options& options, const std::string& scene);
// In the opened window, at the pace of --autoplay-pace (one press a second by default).
int RunAutoplayInWindow(Runtime& runtime, SdlWindowLoop& loop, const Options& options,
                        const std::string& scene);

// True when the environment names no display (DISPLAY, WAYLAND_DISPLAY) nor a video driver.
bool NoDisplayVariable();
// Whether a run that wanted a window can do without one: the plain start of the game (which
// becomes a demonstration) or the player.
bool CanRunWithoutDisplay(const Options& options);
// Says in one line that there is no display (`why`), then: for the plain start, one board played
// headless, its line and two pictures (the finished board and the high-score menu, paths
// printed); for --autoplay, its levels headless.
int RunWithoutDisplay(Runtime& runtime, const Options& options, const std::string& scene,
                      const std::string& why);

}  // namespace tw
