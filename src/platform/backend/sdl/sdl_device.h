#pragma once
// The device services on SDL, for the window loop:
//
//   SdlDevice device(runtime);        // after SDL_Init; installs Application and Sensors
//   ... each frame, after the events: device.Update(realDelta);
//
// Update reads the real sensors and applies the screen's sleep time-out when it changed.

#include <memory>

#include "platform/core/runtime.h"

namespace tw {

class SdlSensors;

class SdlDevice {
 public:
  explicit SdlDevice(Runtime& runtime);
  ~SdlDevice();
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void Update(double realDelta);

 private:
  void ApplySleepTimeout(int timeout);

  Runtime& runtime_;
  std::unique_ptr<SdlSensors> sensors_;
  int appliedSleepTimeout_;
};

}  // namespace tw
