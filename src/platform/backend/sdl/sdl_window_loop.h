#pragma once
// The window loop: an SDL window that runs the runtime's frames in real time.
//
//   SdlWindowLoop loop(runtime);          // the runtime outlives the loop
//   if (!loop.Open(options, error)) ...   // no display: `error` says so in one line
//   loop.Run();                            // until the window closes or the application quits
//
// Open installs the window's Renderer, an SDL_ttf TextMeasurer, SDL audio and the SDL device
// services. The SDL renderer behind the Renderer may still be in the making when Open returns
// (see sdl_renderer_maker.h): the scene can be built meanwhile, and the first frame drawn waits
// for it. A renderer that cannot be made ends the loop, with the reason in Error(). Each pass pumps
// the events into the Input service, keeps the Screen at the window's size in pixels (HiDPI
// included), runs one frame with the real time since the last one (capped, see StepMeasured) and
// presents it, waiting for the display's refresh where the renderer can. While the picture stays
// the same Run sleeps until an event arrives, or a short while at most, for what timers bring.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/window_placement.h"
#include "platform/core/runtime.h"

struct SDL_Surface;
struct SDL_Window;

namespace tw {

class FontLibrary;
class RendererMaker;
class SdlDevice;
class SdlInputFeed;
class SdlWindowRenderer;
class ForwardingRenderer;

struct WindowOptions {
  // Window points; nothing: the game's shape fitted to the display (see window_placement.h).
  std::optional<WindowSize> size;
  std::string title = "Tarnwell Match";
  std::string iconFile;  // an SVG or PNG; empty: the system's default icon
  // The audio device opened at the pass after the first drawn frame rather than before it (a
  // browser takes a while to make its audio context, and sounds nothing before a tap anyway).
  bool audioAfterFirstFrame = false;
};

class SdlWindowLoop {
 public:
  explicit SdlWindowLoop(Runtime& runtime);
  ~SdlWindowLoop();
  SdlWindowLoop(const SdlWindowLoop&) = delete;
  SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

  // False, with the reason in `error`, when no window can be opened (no display; where the
  // renderer is not made ahead, also no renderer, or a size larger than it can draw).
  bool Open(const WindowOptions& options, std::string& error);
  // Why the loop ended without drawing: the window's renderer, made ahead, could not be made or
  // cannot draw a window this large. Empty otherwise.
  const std::string& Error() const { return error_; }
  // Runs frames until the window closes or the application asks to quit.
  void Run();
  // One pass: events, a frame of `delta` seconds, present. False once the loop should end.
  bool Step(double delta) { return Pass(delta, delta); }
  // One pass after `measuredSeconds` of wall time (what Run measures): the frame's delta is capped
  // at the clock's MaximumDeltaTime so that a stall does not eat a timer; real time counts it all.
  bool StepMeasured(double measuredSeconds);
  // Whether the frames since the last call changed what is on screen (a new draw list, or a
  // material parameter that moved); Run sleeps while they did not.
  bool TakePictureChanged();
  // Makes the window this many pixels large (the driver's `resize`).
  void ResizeWindow(int widthPixels, int heightPixels);
  // Whether the audio system Open installed plays on a device (false: it goes on silently).
  bool HasAudioDevice() const;

 private:
  void UpdateScreenSize();
  // Sets the minimum size for the window's present size and orientation.
  void FollowMinimum();
  // Takes the renderer from the maker once it is made (waiting for it) and sets the window up to
  // draw. False when there is none to draw with.
  bool FinishRenderer();
  bool OpenWindow(const WindowOptions& options, std::string& error);
  bool Pass(double delta, double realElapsed);
  // With WindowOptions::audioAfterFirstFrame: opens the device once a frame has been drawn.
  void OpenAudioAfterFirstFrame();

  Runtime& runtime_;
  SDL_Window* window_ = nullptr;
  // While it is set the renderer is in the making, and no video call may be made.
  std::unique_ptr<RendererMaker> maker_;
  std::shared_ptr<FontLibrary> fonts_;
  SDL_Surface* icon_ = nullptr;  // set on the window once the renderer has made it anew
  std::unique_ptr<SdlWindowRenderer> renderer_;
  ForwardingRenderer* installed_ = nullptr;  // owned by the runtime
  std::unique_ptr<SdlInputFeed> input_;
  std::unique_ptr<SdlDevice> device_;
  bool videoStarted_ = false;
  bool closed_ = false;
  bool hidden_ = false;
  bool audioWaits_ = false;  // for the first drawn frame
  WindowSize minimum_;
  std::string error_;
  std::uint64_t drawnFrames_ = 0;
};

}  // namespace tw
