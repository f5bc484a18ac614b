/*
 * Answers each question about the device's pose from the first source that holds a value. Values
 * set by hand and values reported by the back-end sit in separate optionals, so clearing the set
 * ones brings the latest report back. ReportAccelerometer also works out an orientation as each
 * reading arrives, which GetDeviceOrientation uses later; with no sensor it looks at the Screen
 * service instead.
 */
#include "platform/device/sensors.h"

#include <array>
#include <cmath>

#include "platform/device/screen.h"

namespace tw {

namespace {

// Indexed by the enumerator's value, so the order must match DeviceOrientation.
constexpr std::array<std::string_view, 7> kOrientationNames = {
    "Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight",
    "FaceUp",  "FaceDown"};

}  // namespace

std::string_view DeviceOrientationName(DeviceOrientation orientation) {
  return kOrientationNames.at(size_t(orientation));
}

std::optional<DeviceOrientation> ParseDeviceOrientation(std::string_view name) {
  for (size_t i = 0; i < kOrientationNames.size(); ++i)
    if (kOrientationNames[i] == name) return DeviceOrientation(i);
  return std::nullopt;
}

// Held upright, (0.1, -0.95, 0.2) gives Portrait, as 0.95 beats 1.5 * 0.2 = 0.3. At 45 degrees,
// (0.7, -0.7, 0) gives Unknown, as 0.7 is below 1.05.
DeviceOrientation OrientationFromGravity(Vec3 a) {
  float ax = std::abs(a.x), ay = std::abs(a.y), az = std::abs(a.z);
  // An axis must clearly lead, or a device half-way between two positions would flicker.
  constexpr float kLead = 1.5f;
  constexpr float kMinimum = 0.5f;  // in g; less is a device in free fall or being shaken
  if (ay > kMinimum && ay > kLead * ax && ay > kLead * az)
    return a.y < 0 ? DeviceOrientation::Portrait : DeviceOrientation::PortraitUpsideDown;
  if (ax > kMinimum && ax > kLead * ay && ax > kLead * az)
    return a.x < 0 ? DeviceOrientation::LandscapeLeft : DeviceOrientation::LandscapeRight;
  if (az > kMinimum && az > kLead * ax && az > kLead * ay)
    return a.z < 0 ? DeviceOrientation::FaceUp : DeviceOrientation::FaceDown;
  return DeviceOrientation::Unknown;
}

Sensors& Sensors::Get(Runtime& runtime) {
  if (Sensors* sensors = runtime.GetService<Sensors>()) return *sensors;
  return runtime.SetService(std::make_unique<Sensors>(runtime));
}

DeviceOrientation Sensors::GetDeviceOrientation() const {
  if (orientation_) return *orientation_;
  if (systemOrientation_) return *systemOrientation_;
  // Tests the reading, not hardwareOrientation_, which keeps its last value after
  // ReportNoAccelerometer.
  if (hardwareAcceleration_) return hardwareOrientation_;
  const Screen* screen = runtime_.GetService<Screen>();
  if (!screen) return DeviceOrientation::Unknown;
  // A square window counts as landscape.
  return screen->Height() > screen->Width() ? DeviceOrientation::Portrait
                                            : DeviceOrientation::LandscapeLeft;
}

Vec3 Sensors::Acceleration() const {
  if (acceleration_) return *acceleration_;
  if (hardwareAcceleration_) return *hardwareAcceleration_;
  return {0, -1, 0};
}

Quaternion Sensors::Attitude() const {
  if (attitude_) return *attitude_;
  // A set attitude is returned even while the gyroscope is disabled; a hardware one is not.
  if (hardwareAttitude_ && gyroEnabled_) return *hardwareAttitude_;
  return {};
}

bool Sensors::HasAccelerometer() const {
  return hasAccelerometer_ ? *hasAccelerometer_ : hardwareAcceleration_.has_value();
}

bool Sensors::HasGyroscope() const {
  return hasGyroscope_ ? *hasGyroscope_ : hardwareAttitude_.has_value();
}

// Leaves the hardware reports and the gyroscope's enabled state alone.
void Sensors::ClearSetReadings() {
  orientation_.reset();
  acceleration_.reset();
  attitude_.reset();
  hasAccelerometer_.reset();
  hasGyroscope_.reset();
}

void Sensors::ReportAccelerometer(Vec3 acceleration) {
  hardwareAcceleration_ = acceleration;
  DeviceOrientation seen = OrientationFromGravity(acceleration);
  // After Portrait, an unclear (0.7, -0.7, 0) leaves Portrait in place.
  if (seen != DeviceOrientation::Unknown || hardwareOrientation_ == DeviceOrientation::Unknown)
    hardwareOrientation_ = seen;
}

void Sensors::ReportGyroscope(Quaternion attitude) {
  hardwareAttitude_ = attitude;
}

}  // namespace tw
