#include "app/backends.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/autoplay_session.h"
#include "app/driver_session.h"
#include "board/board_sounds.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_application.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/device/application.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace tw {

namespace {
constexpr int kScreenshotFrames = 60;                        // one second at the default step
constexpr const char* kIconFile = "sprites/cards/back.svg";  // the card back

// What runs once the window is open: the player's own game, the automatic player, the driver or
// a screenshot.
int RunOpenWindow(Runtime& runtime, SdlWindowLoop& loop, const Options& options,
                  const std::string& scene) {
  if (options.autoplay) return RunAutoplayInWindow(runtime, loop, options, scene);
  runtime.SetPrefs(SqlitePreferenceStore::Open(
      options.prefsFile.empty() ? SdlPreferencePath() : options.prefsFile, runtime.WarningSink()));
  runtime.OpenScene(scene);
  if (options.driver)
    return RunWindowDriverSession(runtime, loop, options.frameSeconds, std::cin, std::cout);
  if (options.screenshot.empty()) {
    loop.Run();
    return 0;
  }
  for (int i = 0; i < kScreenshotFrames; ++i)
    if (!loop.Step(options.frameSeconds)) return 0;
  Renderer* renderer = runtime.GetService<Renderer>();
  std::string error = "no renderer";
  if (renderer && renderer->SaveScreenshot(options.screenshot, error)) return 0;
  std::fprintf(stderr, "tarnwell: screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
  return 1;
}

}  // namespace

HeadlessOptions HeadlessOptionsFor(const Options& options) {
  HeadlessOptions headless;  // its own default screen size stands without --size
  if (options.size) {
    headless.width = options.size->width;
    headless.height = options.size->height;
  }
  headless.frameSeconds = options.frameSeconds;
  headless.prefsFile = options.prefsFile;
  return headless;
}

int RunInWindow(Runtime& runtime, const Options& options, const std::string& scene) {
  const bool fallBack = CanRunWithoutDisplay(options);
  if (fallBack && NoDisplayVariable())
    return RunWithoutDisplay(runtime, options, scene, "neither DISPLAY nor WAYLAND_DISPLAY is set");
  SdlWindowLoop loop(runtime);
  WindowOptions window;
  if (options.size) window.size = WindowSize{options.size->width, options.size->height};
  window.iconFile =
      (std::filesystem::path(Application::Get(runtime).DataPath()) / kIconFile).string();
  std::string error;
  if (!loop.Open(window, error)) {
    if (fallBack) return RunWithoutDisplay(runtime, options, scene, error);
    std::fprintf(stderr, "tarnwell: %s\n", error.c_str());
    return 1;
  }
  // Only a device plays the board's sounds: they are made on a thread while the scene opens.
  if (loop.HasAudioDevice()) PrepareBoardSounds();
  // The scene is built while the window's renderer is still being made; one that cannot be made
  // ends the loop at the first frame.
  int code = RunOpenWindow(runtime, loop, options, scene);
  if (loop.Error().empty()) return code;
  std::fprintf(stderr, "tarnwell: %s\n", loop.Error().c_str());
  return 1;
}

int RunHeadless(Runtime& runtime, const Options& options, const std::string& scene) {
  if (options.autoplay) return RunAutoplayHeadless(runtime, options, scene);
  HeadlessBackend backend(runtime, HeadlessOptionsFor(options));
  SdlGraphics graphics = CreateOffscreenGraphics();
  backend.SetTextMeasurer(std::move(graphics.measurer));
  backend.SetScreenshotRenderer(std::move(graphics.renderer));
  runtime.OpenScene(scene);
  if (options.driver) {
    HeadlessDriverHost host(backend);
    return RunDriverSession(runtime, host, std::cin, std::cout);
  }
  backend.Step(kScreenshotFrames);
  if (options.screenshot.empty()) return 0;
  return backend.Screenshot(options.screenshot) ? 0 : 1;
}

}  // namespace tw
