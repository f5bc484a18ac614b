#include "platform/backend/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_page_events.h"
#include "platform/backend/web/web_sensors.h"
#include "platform/backend/web/web_store.h"
#include "platform/device/application.h"
#include "platform/device/sensors.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// The canvas's size on the page, in CSS pixels.
WindowSize CanvasSize() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  return {std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height)))};
}

EM_BOOL Resized(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebLoop*>(self)->NoteResized();
  return EM_FALSE;
}

}  // namespace

WebLoop::WebLoop(Runtime& runtime) : runtime_(runtime), loop_(runtime) {}

bool WebLoop::Open(std::string& error) {
  WindowOptions options;
  options.size = CanvasSize();
  options.audioAfterFirstFrame = true;
  if (!loop_.Open(options, error)) return false;
  UseNewTabLinkOpener(Application::Get(runtime_));
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Resized);
  OnCanvasResized([this] { NoteResized(); });
  OnPageVisibility([this](bool hidden) { SetHidden(hidden); });
  OnBrowserBack([this] {
    // As the phone's back key: down for one frame.
    if (Input* input = runtime_.GetService<Input>()) {
      input->InjectKeyDown(Key::Back);
      input->InjectKeyUp(Key::Back);
    }
  });
  UnlockAudioOnFirstTouch();
  FeedBrowserSensors(Sensors::Get(runtime_));
  return true;
}

void WebLoop::Start() {
  last_ = emscripten_get_now();
  // 0: at the browser's animation frames; no simulated infinite loop, so Start returns.
  emscripten_set_main_loop_arg(Frame, this, 0, EM_FALSE);
  if (IsPageHidden()) SetHidden(true);  // opened in a tab behind another
}

void WebLoop::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  HoldAudio(hidden);
  if (hidden) {
    emscripten_pause_main_loop();
    MakeBrowserStoreDurable();
    return;
  }
  // The time away is no time of the game's: the next frame is an ordinary one.
  last_ = 0;
  emscripten_resume_main_loop();
}

void WebLoop::Frame(void* self) {
  static_cast<WebLoop*>(self)->RunFrame();
}

void WebLoop::FollowCanvasSize() {
  resized_ = false;
  const WindowSize size = CanvasSize();
  const double ratio = emscripten_get_device_pixel_ratio();
  loop_.ResizeWindow(int(std::lround(size.width * ratio)), int(std::lround(size.height * ratio)));
}

void WebLoop::RunFrame() {
  const double now = emscripten_get_now();
  const double measured = last_ > 0 && now > last_ ? (now - last_) / 1000.0 : kFirstFrameSeconds;
  last_ = now;
  if (resized_) FollowCanvasSize();
  // Without the browser's word the viewport's shape decides, never the accelerometer, which
  // reads nothing until the player allows it.
  const WindowSize shape = CanvasSize();
  Sensors::Get(runtime_).ReportSystemOrientation(BrowserOrientation().value_or(
      shape.height > shape.width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft));
  const bool goOn = loop_.StepMeasured(measured);
  if (!toldDrawn_) {
    const UiSystem* ui = UiSystem::Of(runtime_);
    if (ui && ui->DrawnFrameCount() > 0) {
      toldDrawn_ = true;
      TellFirstFrameDrawn();
    }
  }
  if (afterFrame_) afterFrame_(afterFrameData_);
  if (goOn) return;
  emscripten_cancel_main_loop();
  ShowPageLine(loop_.Error().empty() ? "The game has ended. Reload the page to play again."
                                     : "The game stopped: " + loop_.Error());
}

}  // namespace tw
