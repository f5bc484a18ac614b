#pragma once
// The headless back-end: no window and no wall clock. Frames advance only when told, each by the
// same fixed delta, so that a run is the same every time.
//
// It wires the test doubles: an in-memory preference store (or the SQLite file given), the
// recording audio system, the settable sensors and the recording application, plus the UI layer.
// Nothing is drawn while frames run; a screenshot draws the current frame's items once through
// the renderer it was given (the app hands it the SDL off-screen one).

#include <memory>
#include <string>

#include "platform/core/runtime.h"
#include "platform/render/renderer.h"

namespace tw {

struct HeadlessOptions {
  int width = 720;  // screen pixels
  int height = 1280;
  double frameSeconds = 1.0 / 60.0;
  std::string prefsFile;  // empty: in memory
};

class HeadlessBackend {
 public:
  HeadlessBackend(Runtime& runtime, const HeadlessOptions& options);

  // What screenshots are drawn with; without one, Screenshot says so and fails.
  void SetScreenshotRenderer(std::unique_ptr<Renderer> renderer) {
    screenshots_ = std::move(renderer);
  }
  // Lays text out with real fonts instead of the UI layer's approximation.
  void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

  // Runs `frames` frames of the fixed delta.
  void Step(int frames = 1);
  // Runs frames until at least `seconds` have passed; returns how many it ran.
  int Wait(double seconds);
  // Draws the current frame's items at the screen's size and writes them as PNG.
  bool Screenshot(const std::string& path);  // a failure is warned, naming its cause
  bool Screenshot(const std::string& path, std::string& error);

  double FrameSeconds() const { return frameSeconds_; }
  Runtime& GetRuntime() const { return runtime_; }

 private:
  Runtime& runtime_;
  double frameSeconds_;
  std::unique_ptr<Renderer> screenshots_;
};

}  // namespace tw
