#include "app/backends.h"

#include <cstdio>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/backend/sdl/sdl_window_loop.h"

namespace tw {

namespace {
constexpr int kScreenshotFrames = 60;  // one second at the fixed step
constexpr double kFixedStep = 1.0 / 60.0;
}  // namespace

int RunInWindow(Runtime& runtime, const Options& options, const std::string& scene) {
  SdlWindowLoop loop(runtime);
  std::string error;
  if (!loop.Open({options.width, options.height, "Tarnwell Match"}, error)) {
    std::fprintf(stderr, "tarnwell: %s\n", error.c_str());
    return 1;
  }
  runtime.OpenScene(scene);
  if (options.screenshot.empty()) {
    loop.Run();
    return 0;
  }
  for (int i = 0; i < kScreenshotFrames; ++i)
    if (!loop.Step(kFixedStep)) return 0;
  Renderer* renderer = runtime.GetService<Renderer>();
  return renderer && renderer->SaveScreenshot(options.screenshot) ? 0 : 1;
}

int RunHeadless(Runtime& runtime, const Options& options, const std::string& scene) {
  HeadlessBackend backend(runtime, {options.width, options.height, kFixedStep, ""});
  SdlGraphics graphics = CreateOffscreenGraphics();
  backend.SetTextMeasurer(std::move(graphics.measurer));
  backend.SetScreenshotRenderer(std::move(graphics.renderer));
  runtime.OpenScene(scene);
  backend.Step(kScreenshotFrames);
  if (options.screenshot.empty()) return 0;
  return backend.Screenshot(options.screenshot) ? 0 : 1;
}

}  // namespace tw
