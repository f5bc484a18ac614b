#pragma once
// The game in a browser tab: the SDL window loop on the page's canvas, its frames driven by the
// browser's animation frames rather than a loop of its own.
//
//   WebLoop loop(runtime);                  // both live as long as the page
//   if (!loop.Open(error)) ...              // no WebGL: `error` says so
//   loop.Start();                           // returns at once; frames follow
//
// The canvas keeps to the size the page gives it (the window inside its safe area): a change of
// that size reaches the screen at the next frame. A frame in which nothing changed draws and
// presents nothing, and the canvas keeps showing the last picture.
//
// As on a phone: the device orientation is the one the browser's screen orientation says (the
// window's shape where it says none); the browser's back is the Cancel input; while the page is
// hidden no frame runs and no time passes, the audio is suspended and the store made durable.

#include <cstdint>
#include <string>

#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/core/runtime.h"

namespace tw {

class WebLoop {
 public:
  explicit WebLoop(Runtime& runtime);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  bool Open(std::string& error);
  void Start();
  // The window loop underneath, for what runs beside the frames (the driver).
  SdlWindowLoop& Window() { return loop_; }
  // The window's size changed: the canvas is followed at the next frame.
  void NoteResized() { resized_ = true; }
  // The page was hidden or shown again.
  void SetHidden(bool hidden);
  // Called after each frame the browser ran.
  void SetAfterFrame(void (*hook)(void*), void* data) {
    afterFrame_ = hook;
    afterFrameData_ = data;
  }

 private:
  static void Frame(void* self);
  void RunFrame();
  void FollowCanvasSize();

  Runtime& runtime_;
  SdlWindowLoop loop_;
  double last_ = 0;
  bool resized_ = false;
  bool hidden_ = false;
  bool toldDrawn_ = false;
  void (*afterFrame_)(void*) = nullptr;
  void* afterFrameData_ = nullptr;
};

}  // namespace tw
