#pragma once
// Sensors: how the device is held and moved.
//
// Each reading comes from one of three places, the first that applies:
//   1. a value set by a test or the driver (Set...), until cleared;
//   2. the system's own word on how the device is held (a browser's screen orientation), where it
//      gives one (ReportSystemOrientation), for the device orientation only;
//   3. the back-end's hardware reading (Report...), when the device has such a sensor;
//   4. a desktop stand-in: the device orientation follows the window's shape (taller than wide is
//      Portrait, otherwise LandscapeLeft); acceleration reads gravity straight down the screen
//      (0, -1, 0) and the attitude the identity.
// Acceleration is in units of g, in device axes (x right, y up the screen, z out of the screen).

#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace tw {

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown
};

std::string_view DeviceOrientationName(DeviceOrientation orientation);
std::optional<DeviceOrientation> ParseDeviceOrientation(std::string_view name);
// The orientation a gravity reading (in g, device axes) shows; Unknown when no axis dominates.
DeviceOrientation OrientationFromGravity(Vec3 acceleration);

class Sensors final : public Service {
 public:
  // Reads the window shape from the runtime's Screen service.
  explicit Sensors(Runtime& runtime) : runtime_(runtime) {}

  // The runtime's sensors; installed on first use if none are.
  static Sensors& Get(Runtime& runtime);

  // ---- readings ----
  DeviceOrientation GetDeviceOrientation() const;
  Vec3 Acceleration() const;
  Quaternion Attitude() const;
  bool HasAccelerometer() const;
  bool HasGyroscope() const;
  // The gyroscope reports its attitude only while enabled, as on phones.
  bool IsGyroscopeEnabled() const { return gyroEnabled_; }
  void SetGyroscopeEnabled(bool enabled) { gyroEnabled_ = enabled; }

  // ---- set by tests and the driver; they win over the hardware until cleared ----
  void SetDeviceOrientation(DeviceOrientation orientation) { orientation_ = orientation; }
  void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }
  void SetAttitude(Quaternion attitude) { attitude_ = attitude; }
  void SetHasAccelerometer(bool present) { hasAccelerometer_ = present; }
  void SetHasGyroscope(bool present) { hasGyroscope_ = present; }
  void ClearSetReadings();

  // ---- reported by the back-end from real sensors ----
  void ReportAccelerometer(Vec3 acceleration);
  void ReportGyroscope(Quaternion attitude);
  void ReportNoAccelerometer() { hardwareAcceleration_.reset(); }
  // Nothing: the system says nothing, and the accelerometer or the window's shape decide.
  void ReportSystemOrientation(std::optional<DeviceOrientation> orientation) {
    systemOrientation_ = orientation;
  }
  void ReportNoGyroscope() { hardwareAttitude_.reset(); }

 private:
  Runtime& runtime_;
  std::optional<DeviceOrientation> orientation_;
  std::optional<Vec3> acceleration_;
  std::optional<Quaternion> attitude_;
  std::optional<bool> hasAccelerometer_;
  std::optional<bool> hasGyroscope_;
  std::optional<DeviceOrientation> systemOrientation_;
  std::optional<Vec3> hardwareAcceleration_;
  std::optional<Quaternion> hardwareAttitude_;
  // The last clear orientation the accelerometer showed; a tilt in between keeps it.
  DeviceOrientation hardwareOrientation_ = DeviceOrientation::Unknown;
  bool gyroEnabled_ = false;
};

}  // namespace tw
