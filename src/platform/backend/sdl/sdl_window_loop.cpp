#include "platform/backend/sdl/sdl_window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_device.h"
#include "platform/backend/sdl/sdl_driver_choice.h"
#include "platform/backend/sdl/sdl_image_library.h"
#include "platform/backend/sdl/sdl_input_feed.h"
#include "platform/backend/sdl/sdl_renderer_maker.h"
#include "platform/backend/sdl/sdl_text_measurer.h"
#include "platform/backend/sdl/sdl_window_renderer.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/install_ui.h"
#include "platform/ui/ui_system.h"

namespace tw {

// What the runtime holds as its Renderer: the window's renderer lives with the window, which the
// loop closes before the runtime goes, so the runtime only gets a way to it that can be cut.
class ForwardingRenderer final : public Renderer {
 public:
  void BeginFrame(int w, int h, Color clear) override {
    if (beforeDrawing) beforeDrawing();
    if (target) target->BeginFrame(w, h, clear);
  }
  void Draw(const DrawItem& item) override {
    if (target) target->Draw(item);
  }
  void EndFrame() override {
    if (target) target->EndFrame();
  }
  bool SaveScreenshot(const std::string& path, std::string& error) override {
    if (beforeDrawing) beforeDrawing();
    if (target) return target->SaveScreenshot(path, error);
    error = "the window is closed";
    return false;
  }
  Renderer* target = nullptr;
  std::function<void()> beforeDrawing;  // finishes the renderer that is still being made
};

namespace {
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
}  // namespace

SdlWindowLoop::SdlWindowLoop(Runtime& runtime) : runtime_(runtime) {}

SdlWindowLoop::~SdlWindowLoop() {
  maker_.reset();
  if (icon_) SDL_FreeSurface(icon_);
  if (installed_) {
    installed_->target = nullptr;
    installed_->beforeDrawing = nullptr;
  }
  if (device_) runtime_.SetFrameStep(FrameStep::Device, {});
  device_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

constexpr int kIconSide = 64;
// Longest sleep of an unchanging window: what a frame hook or timer changes shows this late at
// most.
constexpr Uint32 kIdleWaitMs = 50;

// The icon art fitted into a square, transparent around it.
SDL_Surface* LoadIcon(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* art = LoadSizedSvg(rw, 0, kIconSide);
  SDL_RWclose(rw);
  if (!art) art = LoadImage(file.c_str());
  if (!art) return nullptr;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
    SDL_Rect to{(kIconSide - std::min(art->w, kIconSide)) / 2,
                (kIconSide - std::min(art->h, kIconSide)) / 2, std::min(art->w, kIconSide),
                std::min(art->h, kIconSide)};
    SDL_BlitScaled(art, nullptr, icon, &to);
  }
  SDL_FreeSurface(art);
  return icon;
}

// The usable area of the display the pointer is on: where the player started the game from.
ScreenArea UsableArea() {
  SDL_Point pointer{0, 0};
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  int display = std::max(0, SDL_GetPointDisplayIndex(&pointer));
  SDL_Rect r{0, 0, kDesignSize.width, kDesignSize.height};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

bool SdlWindowLoop::Open(const WindowOptions& options, std::string& error) {
  DriverChoice video = ChooseVideoDriver(LookAtSystem());
  if (video.missing) {
    error = "cannot open a window: " + *video.missing + "; --headless runs without one";
    return false;
  }
  if (!video.driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, video.driver.c_str());
  // The close button arrives as a window event only, for the game to answer (RequestClose).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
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
  if (!OpenWindow(options, error)) return false;
  fonts_ = std::make_shared<FontLibrary>();
  runtime_.SetService<TextMeasurer>(std::make_unique<SdlTextMeasurer>(fonts_));
  installed_ = &static_cast<ForwardingRenderer&>(
      runtime_.SetService<Renderer>(std::make_unique<ForwardingRenderer>()));
  installed_->beforeDrawing = [this] { FinishRenderer(); };

  InstallUi(runtime_);
  Input* input = runtime_.GetService<Input>();
  input_ = std::make_unique<SdlInputFeed>(*input);
  InstallSdlAudio(runtime_, !options.audioAfterFirstFrame);
  audioWaits_ = options.audioAfterFirstFrame;
  device_ = std::make_unique<SdlDevice>(runtime_);
  // Sensors are read at the start of the frame, so that every hook of the frame sees the same.
  // The screen's settings are video calls: they wait for the renderer.
  runtime_.SetFrameStep(FrameStep::Device, [this] {
    double delta = runtime_.Time().UnscaledDeltaTime();
    if (maker_)
      device_->ReadSensors(delta);
    else
      device_->Update(delta);
  });
  UpdateScreenSize();
  // Last: from here on this thread makes no video call until the renderer is taken.
  const bool ahead = MakesRendererAhead(SDL_GetCurrentVideoDriver());
  maker_ = std::make_unique<RendererMaker>(window_, ahead);
  if (!options.iconFile.empty()) {
    icon_ = LoadIcon(options.iconFile);
    if (!icon_) runtime_.Warn("tarnwell: cannot read the window icon " + options.iconFile);
  }
  // Where it cannot be made ahead, it is made here, and a window that cannot draw is not opened.
  if (!ahead && !FinishRenderer()) {
    error = error_;
    return false;
  }
  return true;
}

bool SdlWindowLoop::FinishRenderer() {
  if (!maker_) return renderer_ != nullptr;
  SDL_Renderer* sdlRenderer = maker_->Take(error_);
  maker_.reset();
  installed_->beforeDrawing = nullptr;
  if (!sdlRenderer) return false;
  // Frames are drawn into a texture of the window's pixel size; refuse what the renderer cannot
  // hold rather than draw nothing.
  SDL_RendererInfo info{};
  int pixels = 0, pixelsHigh = 0;
  if (SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
      SDL_GetRendererOutputSize(sdlRenderer, &pixels, &pixelsHigh) == 0 &&
      ((info.max_texture_width > 0 && pixels > info.max_texture_width) ||
       (info.max_texture_height > 0 && pixelsHigh > info.max_texture_height))) {
    error_ = "a window of " + std::to_string(pixels) + "x" + std::to_string(pixelsHigh) +
             " pixels is larger than this renderer can draw (at most " +
             std::to_string(info.max_texture_width) + "x" +
             std::to_string(info.max_texture_height) + "); ask a smaller --size";
    SDL_DestroyRenderer(sdlRenderer);
    return false;
  }
  // After the renderer: an OpenGL one makes the window anew, and the new one has no minimum.
  SDL_SetWindowMinimumSize(window_, minimum_.width, minimum_.height);
  if (icon_) {
    SDL_SetWindowIcon(window_, icon_);
    SDL_FreeSurface(icon_);
    icon_ = nullptr;
  }
  renderer_ = std::make_unique<SdlWindowRenderer>(sdlRenderer, fonts_);
  installed_->target = renderer_.get();
  SDL_StopTextInput();  // desktops start with text input on; a focused field turns it on
  UpdateScreenSize();
  return true;
}

bool SdlWindowLoop::OpenWindow(const WindowOptions& options, std::string& error) {
  WindowPlacement placement = PlaceWindow(UsableArea(), options.size);
  const ScreenArea& frame = placement.frame;
  window_ = SDL_CreateWindow(options.title.c_str(), frame.x, frame.y, frame.width, frame.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  minimum_ = placement.minimum;
  return true;
}

void SdlWindowLoop::UpdateScreenSize() {
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_Renderer* sdlRenderer = renderer_ ? SDL_GetRenderer(window_) : nullptr;
  if (!sdlRenderer || SDL_GetRendererOutputSize(sdlRenderer, &pixels, &pixelsHigh) != 0)
    SDL_GetWindowSizeInPixels(window_, &pixels, &pixelsHigh);
  float density = points > 0 ? float(pixels) / float(points) : 1.0f;
  Screen* screen = runtime_.GetService<Screen>();
  if (!screen) screen = &runtime_.SetService(std::make_unique<Screen>());
  screen->SetSize(pixels, pixelsHigh);
  screen->SetPixelDensity(density);
  input_->SetPixelMapping(density, pixels, pixelsHigh);
}

void SdlWindowLoop::ResizeWindow(int widthPixels, int heightPixels) {
  if (!window_ || !FinishRenderer()) return;
  const Screen* screen = runtime_.GetService<Screen>();
  float density = screen ? screen->PixelDensity() : 1.0f;
  int width = std::max(1, int(float(widthPixels) / density));
  int height = std::max(1, int(float(heightPixels) / density));
  // SDL keeps windows at their minimum size; the driver's size is what it asks for.
  minimum_ = MinimumFor({width, height});
  SDL_SetWindowMinimumSize(window_, minimum_.width, minimum_.height);
  SDL_SetWindowSize(window_, width, height);
  UpdateScreenSize();
}

void SdlWindowLoop::FollowMinimum() {
  // Turned to the window's orientation as the player resizes it.
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  WindowSize minimum = MinimumFor({width, height});
  if (minimum == minimum_) return;
  minimum_ = minimum;
  SDL_SetWindowMinimumSize(window_, minimum_.width, minimum_.height);
}

void SdlWindowLoop::OpenAudioAfterFirstFrame() {
  const UiSystem* ui = UiSystem::Of(runtime_);
  if (ui && ui->DrawnFrameCount() == 0) return;
  audioWaits_ = false;
  if (auto* audio = dynamic_cast<SdlAudioSystem*>(runtime_.GetService<AudioSystem>()))
    audio->OpenDevice();
}

bool SdlWindowLoop::HasAudioDevice() const {
  // Looked up again: another audio system may have been installed since.
  const auto* audio = dynamic_cast<const SdlAudioSystem*>(runtime_.GetService<AudioSystem>());
  return audio && audio->HasDevice();
}

bool SdlWindowLoop::StepMeasured(double measuredSeconds) {
  return Pass(std::min(measuredSeconds, runtime_.Time().MaximumDeltaTime()), measuredSeconds);
}

bool SdlWindowLoop::Pass(double delta, double realElapsed) {
  if (!window_ || !error_.empty()) return false;
  if (audioWaits_) OpenAudioAfterFirstFrame();
  SDL_Event event;
  // While the renderer is being made events wait in the queue: polling is a video call.
  while (!maker_ && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      // A signal or the system's quit: no questions. (The hint above keeps the close button from
      // sending this too.)
      closed_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // The close button: the game may ask first.
          Application::Get(runtime_).RequestClose();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          FollowMinimum();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          renderer_->PresentAgain();  // only changes are drawn: what was uncovered needs the rest
          hidden_ = false;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_->Feed(event);
          break;
        default:
          break;
      }
    } else {
      input_->Feed(event);
    }
  }
  if (closed_) return false;
  runtime_.RunFrame(delta, realElapsed);
  // The first frame's drawing takes the renderer; a frame that drew nothing takes it here.
  if (!FinishRenderer()) return false;
  input_->SyncTextInput();
  return !Application::Get(runtime_).IsQuitRequested();
}

bool SdlWindowLoop::TakePictureChanged() {
  UiSystem* ui = UiSystem::Of(runtime_);
  if (!ui) return true;
  // The draw step hands a frame over only when the picture may have changed (a material
  // parameter that moved included); what moves by itself keeps the frames coming.
  bool changed = ui->DrawnFrameCount() != drawnFrames_ || ui->AnimatingCount() > 0;
  drawnFrames_ = ui->DrawnFrameCount();
  return changed;
}

void SdlWindowLoop::Run() {
  const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double measured = kFallbackFrameSeconds;
  while (StepMeasured(measured)) {
    if (!hidden_ && !TakePictureChanged()) {
      // Nothing moved: sleep until input comes. The runtime cannot say when its next timer is
      // due, so the sleep is kept short enough for a timer's change to show in time.
      SDL_WaitEventTimeout(nullptr, int(kIdleWaitMs));
    } else if (!renderer_->TakePresented() || !renderer_->HasVsync() || hidden_) {
      // Without vsync (or while nothing is shown or presented) keep to about 60 frames a second.
      double spent = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
      if (spent < kFallbackFrameSeconds)
        SDL_Delay(Uint32((kFallbackFrameSeconds - spent) * 1000.0));
    }
    Uint64 now = SDL_GetPerformanceCounter();
    measured = double(now - last) / ticksPerSecond;
    last = now;
  }
}

}  // namespace tw
