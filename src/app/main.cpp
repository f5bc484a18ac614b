// tarnwell: the game's executable. Parses the command line, registers the scenes, picks the
// back-end (a window, or headless) and runs the frames.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/backends.h"
#include "app/data_check.h"
#include "app/options.h"
#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "scenes/scene_registry.h"

int main(int argc, char** argv) {
  std::string error;
  std::optional<tw::Options> options =
      tw::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "tarnwell: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(tw::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    // The same version the game shows on screen.
    std::printf("tarnwell %s\n", tw::Application().Version().c_str());
    return 0;
  }

  // Without a session bus, opening the video system makes D-Bus fork a helper to start one; a fork
  // while our start-up threads run can leave that helper stuck and the game waiting on it for
  // ever. A session that has a bus names it, so only the no-bus case changes: it fails at once.
  // Set before any thread starts, as the environment must be.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarnwell-no-session-bus", 0);

  tw::Runtime runtime;
  if (options->seed) runtime.Rng().Seed(*options->seed);
  if (!options->dataDir.empty()) {
    if (!std::filesystem::is_directory(options->dataDir)) {
      std::fprintf(stderr, "tarnwell: no data folder '%s'\n", options->dataDir.c_str());
      return 2;
    }
    tw::Application::Get(runtime).SetDataPath(options->dataDir);
  }
  const std::string& data = tw::Application::Get(runtime).DataPath();
  tw::DataCheck check = tw::CheckDataFolder(data, tw::ShippedDataFiles());
  if (!check.missing.empty()) {
    std::string missing = tw::DescribeMissing(check.missing, tw::ShippedDataFiles());
    if (check.present == 0) {
      std::fprintf(stderr,
                   "tarnwell: the data folder '%s' holds none of the game's data (missing %s)\n",
                   data.c_str(), missing.c_str());
      return 2;
    }
    std::fprintf(stderr, "tarnwell: the data folder '%s' lacks %s; the game goes on without them\n",
                 data.c_str(), missing.c_str());
  }
  tw::RegisterScenes(runtime);
  std::string scene = options->scene.empty() ? tw::FirstScene(runtime) : options->scene;
  if (!runtime.HasScene(scene)) {
    std::string names;
    for (const std::string& name : runtime.SceneNames())
      names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "tarnwell: no scene '%s' (there are: %s)\n", scene.c_str(), names.c_str());
    return 2;
  }
  // A window takes a while to open: the fonts are made meanwhile. Headless runs open at once, so
  // fonts are started where text is first set. The board's sounds are made once a device is open
  // to play them (RunInWindow).
  if (!options->headless) tw::FontLibrary::Prepare();
  return options->headless ? tw::RunHeadless(runtime, *options, scene)
                           : tw::RunInWindow(runtime, *options, scene);
}
