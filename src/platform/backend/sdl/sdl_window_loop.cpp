#include "platform/backend/sdl/sdl_window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_device.h"
#include "platform/backend/sdl/sdl_input_feed.h"
#include "platform/backend/sdl/sdl_text_measurer.h"
#include "platform/backend/sdl/sdl_window_renderer.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace tw {

// What the runtime holds as its Renderer: the window's renderer lives with the window, which the
// loop closes before the runtime goes, so the runtime only gets a way to it that can be cut.
class ForwardingRenderer final : public Renderer {
 public:
  void BeginFrame(int w, int h, Color clear) override {
    if (target) target->BeginFrame(w, h, clear);
  }
  void Draw(const DrawItem& item) override {
    if (target) target->Draw(item);
  }
  void EndFrame() override {
    if (target) target->EndFrame();
  }
  bool SaveScreenshot(const std::string& path) override {
    if (target) return target->SaveScreenshot(path);
    std::fprintf(stderr, "tarnwell: the window is closed; no screenshot %s\n", path.c_str());
    return false;
  }
  Renderer* target = nullptr;
};

namespace {
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
}  // namespace

SdlWindowLoop::SdlWindowLoop(Runtime& runtime) : runtime_(runtime) {}

SdlWindowLoop::~SdlWindowLoop() {
  if (installed_) installed_->target = nullptr;
  device_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowLoop::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: no display is available (") + SDL_GetError() +
            "); --headless runs without one";
    return false;
  }
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; a window there would run unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible =
      driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    error = "cannot open a window: no display is available; --headless runs without one";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* sdlRenderer =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  auto fonts = std::make_shared<FontLibrary>();
  renderer_ = std::make_unique<SdlWindowRenderer>(sdlRenderer, fonts);
  runtime_.SetService<TextMeasurer>(std::make_unique<SdlTextMeasurer>(fonts));
  installed_ = &static_cast<ForwardingRenderer&>(
      runtime_.SetService<Renderer>(std::make_unique<ForwardingRenderer>()));
  installed_->target = renderer_.get();

  UiSystem::Install(runtime_);
  Input* input = runtime_.GetService<Input>();
  input_ = std::make_unique<SdlInputFeed>(*input);
  SDL_StopTextInput();  // desktops start with text input on; a focused field turns it on
  InstallSdlAudio(runtime_);
  device_ = std::make_unique<SdlDevice>(runtime_);
  UpdateScreenSize();
  return true;
}

void SdlWindowLoop::UpdateScreenSize() {
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_Renderer* sdlRenderer = SDL_GetRenderer(window_);
  if (!sdlRenderer || SDL_GetRendererOutputSize(sdlRenderer, &pixels, &pixelsHigh) != 0) {
    pixels = points;
    pixelsHigh = pointsHigh;
  }
  float density = points > 0 ? float(pixels) / float(points) : 1.0f;
  Screen* screen = runtime_.GetService<Screen>();
  if (!screen) screen = &runtime_.SetService(std::make_unique<Screen>());
  screen->SetSize(pixels, pixelsHigh);
  screen->SetPixelDensity(density);
  input_->SetPixelMapping(density, pixels, pixelsHigh);
}

void SdlWindowLoop::ResizeWindow(int widthPixels, int heightPixels) {
  if (!window_) return;
  const Screen* screen = runtime_.GetService<Screen>();
  float density = screen ? screen->PixelDensity() : 1.0f;
  SDL_SetWindowSize(window_, std::max(1, int(float(widthPixels) / density)),
                    std::max(1, int(float(heightPixels) / density)));
  UpdateScreenSize();
}

bool SdlWindowLoop::Step(double realDelta) {
  if (!window_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      closed_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = false;
          break;
        default:
          break;
      }
    } else {
      input_->Feed(event);
    }
  }
  if (closed_) return false;
  runtime_.RunFrame(realDelta);
  device_->Update(realDelta);
  input_->SyncTextInput();
  return !Application::Get(runtime_).IsQuitRequested();
}

void SdlWindowLoop::Run() {
  const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double delta = kFallbackFrameSeconds;
  while (Step(delta)) {
    // Without vsync (or while nothing is shown) keep to about 60 frames a second.
    if (!renderer_->HasVsync() || hidden_) {
      double spent = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
      if (spent < kFallbackFrameSeconds)
        SDL_Delay(Uint32((kFallbackFrameSeconds - spent) * 1000.0));
    }
    Uint64 now = SDL_GetPerformanceCounter();
    delta = double(now - last) / ticksPerSecond;
    last = now;
  }
}

}  // namespace tw
