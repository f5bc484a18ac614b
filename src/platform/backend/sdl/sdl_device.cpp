#include "platform/backend/sdl/sdl_device.h"

#include <SDL.h>

#include <string>

#include "platform/backend/sdl/sdl_application.h"
#include "platform/backend/sdl/sdl_sensors.h"
#include "platform/device/application.h"

namespace tw {

namespace {

// SDL's hint takes the same names, several of them for free rotation.
std::string OrientationHint(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::AutoRotation)
    return "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
  return std::string(ScreenOrientationName(orientation));
}

}  // namespace

SdlDevice::SdlDevice(Runtime& runtime) : runtime_(runtime) {
  UseSdlLinkOpener(Application::Get(runtime));
  sensors_ = std::make_unique<SdlSensors>(Sensors::Get(runtime));
  if (const Screen* screen = runtime.GetService<Screen>()) ApplyScreenSettings(*screen);
}

SdlDevice::~SdlDevice() = default;

void SdlDevice::ReadSensors(double realDelta) {
  sensors_->Update(realDelta);
}

void SdlDevice::Update(double realDelta) {
  ReadSensors(realDelta);
  const Screen* screen = runtime_.GetService<Screen>();
  if (screen && (!applied_ || screen->SleepTimeout() != appliedSleepTimeout_ ||
                 screen->Orientation() != appliedOrientation_))
    ApplyScreenSettings(*screen);
}

void SdlDevice::ApplyScreenSettings(const Screen& screen) {
  if (!applied_ || screen.SleepTimeout() != appliedSleepTimeout_) {
    // SDL knows only "keep the screen on" or not; a time-out in seconds is left to the system.
    if (screen.SleepTimeout() == Screen::kNeverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  // Phones read this when the window is made and when it turns; desktops ignore it.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, OrientationHint(screen.Orientation()).c_str());
  appliedSleepTimeout_ = screen.SleepTimeout();
  appliedOrientation_ = screen.Orientation();
  applied_ = true;
}

}  // namespace tw
