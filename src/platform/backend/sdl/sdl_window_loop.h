#pragma once
// The window loop: an SDL window that runs the runtime's frames in real time.
//
//   SdlWindowLoop loop(runtime);          // the runtime outlives the loop
//   if (!loop.Open(options, error)) ...   // no display: `error` says so in one line
//   loop.Run();                            // until the window closes or the application quits
//
// Open installs the window's Renderer, an SDL_ttf TextMeasurer, SDL audio and the SDL device
// services. Each pass pumps the events into the Input service, keeps the Screen at the window's
// size in pixels (HiDPI included), runs one frame with the real time since the last one and
// presents it, waiting for the display's refresh where the renderer can.

#include <memory>
#include <string>

#include "platform/core/runtime.h"

struct SDL_Window;

namespace tw {

class SdlDevice;
class SdlInputFeed;
class SdlWindowRenderer;
class ForwardingRenderer;

struct WindowOptions {
  int width = 720;  // window points
  int height = 1280;
  std::string title = "Tarnwell Match";
};

class SdlWindowLoop {
 public:
  explicit SdlWindowLoop(Runtime& runtime);
  ~SdlWindowLoop();
  SdlWindowLoop(const SdlWindowLoop&) = delete;
  SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

  // False, with the reason in `error`, when no window can be opened (no display, no renderer).
  bool Open(const WindowOptions& options, std::string& error);
  // Runs frames until the window closes or the application asks to quit.
  void Run();
  // One pass: events, a frame of `realDelta` seconds, present. False once the loop should end.
  bool Step(double realDelta);
  // Makes the window this many pixels large (the driver's `resize`).
  void ResizeWindow(int widthPixels, int heightPixels);

 private:
  void UpdateScreenSize();

  Runtime& runtime_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlWindowRenderer> renderer_;
  ForwardingRenderer* installed_ = nullptr;  // owned by the runtime
  std::unique_ptr<SdlInputFeed> input_;
  std::unique_ptr<SdlDevice> device_;
  bool videoStarted_ = false;
  bool closed_ = false;
  bool hidden_ = false;
};

}  // namespace tw
