#pragma once
// Real sensors through SDL: the first accelerometer and the first gyroscope SDL finds, read once a
// frame into the Sensors service. Without them (most desktops) the service keeps its stand-ins.

#include <memory>

#include "platform/device/sensors.h"

namespace tw {

class SdlSensors {
 public:
  explicit SdlSensors(Sensors& sensors);
  ~SdlSensors();
  SdlSensors(const SdlSensors&) = delete;
  SdlSensors& operator=(const SdlSensors&) = delete;

  bool HasAny() const;
  // Reads the sensors; the gyroscope's rates are integrated over `realDelta` into the attitude.
  // Costs nothing without sensors.
  void Update(double realDelta);

 private:
  struct Devices;
  Sensors& sensors_;
  std::unique_ptr<Devices> devices_;
  Quaternion attitude_;
};

}  // namespace tw
