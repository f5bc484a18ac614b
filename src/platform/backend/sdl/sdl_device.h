#pragma once
// The device services on SDL, for the window loop:
//
//   SdlDevice device(runtime);        // after SDL_Init(SDL_INIT_VIDEO)
//   ... in the frame's device step: device.Update(frameDelta);
//
// It opens links through SDL, feeds the real sensors into the Sensors service, and hands the
// screen's sleep time-out and orientation setting to SDL when they change.

#include <memory>

#include "platform/core/runtime.h"
#include "platform/device/screen.h"

namespace tw {

class SdlSensors;

class SdlDevice {
 public:
  explicit SdlDevice(Runtime& runtime);
  ~SdlDevice();
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  // Reads the sensors and hands changed screen settings to SDL.
  void Update(double realDelta);
  // Only the sensors: for frames where no video call may be made.
  void ReadSensors(double realDelta);

 private:
  void ApplyScreenSettings(const Screen& screen);

  Runtime& runtime_;
  std::unique_ptr<SdlSensors> sensors_;
  int appliedSleepTimeout_ = Screen::kSystemSetting;
  ScreenOrientation appliedOrientation_ = ScreenOrientation::AutoRotation;
  bool applied_ = false;
};

}  // namespace tw
