#pragma once
// The two ways the game runs: in a window, or headless. Both open `scene` and run frames.

#include <string>

#include "app/options.h"
#include "platform/core/runtime.h"

namespace tw {

struct HeadlessOptions;

// The headless back-end's settings from the command line.
HeadlessOptions HeadlessOptionsFor(const Options& options);

// Returns the process exit code: 0, or 1 when no window opens or a screenshot fails.
int RunInWindow(Runtime& runtime, const Options& options, const std::string& scene);
int RunHeadless(Runtime& runtime, const Options& options, const std::string& scene);

}  // namespace tw
