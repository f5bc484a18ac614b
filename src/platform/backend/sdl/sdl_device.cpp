#include "platform/backend/sdl/sdl_device.h"

#include <SDL.h>

#include "platform/backend/sdl/sdl_application.h"
#include "platform/backend/sdl/sdl_sensors.h"
#include "platform/device/screen.h"

namespace tw {

SdlDevice::SdlDevice(Runtime& runtime) : runtime_(runtime) {
  Application::Install(runtime, std::make_unique<SdlApplication>());
  sensors_ = std::make_unique<SdlSensors>(Sensors::Get(runtime));
  const Screen* screen = runtime.GetService<Screen>();
  appliedSleepTimeout_ = screen ? screen->SleepTimeout() : Screen::kSystemSetting;
  ApplySleepTimeout(appliedSleepTimeout_);
}

SdlDevice::~SdlDevice() = default;

void SdlDevice::Update(double realDelta) {
  sensors_->Update(realDelta);
  const Screen* screen = runtime_.GetService<Screen>();
  if (screen && screen->SleepTimeout() != appliedSleepTimeout_) {
    appliedSleepTimeout_ = screen->SleepTimeout();
    ApplySleepTimeout(appliedSleepTimeout_);
  }
}

void SdlDevice::ApplySleepTimeout(int timeout) {
  // SDL knows only "keep the screen on" or not; a time-out in seconds leaves it to the system.
  if (timeout == Screen::kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace tw
