/*
 * Reads an accelerometer and a gyroscope through SDL and passes their values to the Sensors
 * service in the units it expects. The constructor opens the devices and tells the service which
 * are absent; Update then polls those it has, adding the gyroscope's turns to an attitude kept
 * between calls.
 */
#include "platform/backend/sdl/sdl_sensors.h"

#include <SDL.h>

#include <cmath>

namespace tw {

struct SdlSensors::Devices {
  SDL_Sensor* accelerometer = nullptr;
  SDL_Sensor* gyroscope = nullptr;
  bool initialised = false;
};

namespace {

// Keeps the attitude at unit length, which rounding would wear away over many multiplications; a
// zero length gives a default Quaternion instead of a division by zero.
Quaternion Normalised(Quaternion q) {
  float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length <= 0) return {};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

SdlSensors::SdlSensors(Sensors& sensors)
    : sensors_(sensors), devices_(std::make_unique<Devices>()) {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) < 0) return;
  devices_->initialised = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType type = SDL_SensorGetDeviceType(i);
    // A failed open leaves the pointer null, so a later device of the same type is still tried.
    if (type == SDL_SENSOR_ACCEL && !devices_->accelerometer)
      devices_->accelerometer = SDL_SensorOpen(i);
    if (type == SDL_SENSOR_GYRO && !devices_->gyroscope) devices_->gyroscope = SDL_SensorOpen(i);
  }
  if (!devices_->accelerometer) sensors_.ReportNoAccelerometer();
  if (!devices_->gyroscope) sensors_.ReportNoGyroscope();
  if (devices_->gyroscope) sensors_.ReportGyroscope(attitude_);
}

SdlSensors::~SdlSensors() {
  if (devices_->accelerometer) SDL_SensorClose(devices_->accelerometer);
  if (devices_->gyroscope) SDL_SensorClose(devices_->gyroscope);
  // Comes after both sensors are closed, and only to balance an SDL_InitSubSystem that succeeded.
  if (devices_->initialised) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool SdlSensors::HasAny() const {
  return devices_->accelerometer || devices_->gyroscope;
}

void SdlSensors::Update(double realDelta) {
  if (!HasAny()) return;
  float values[3];
  if (devices_->accelerometer && SDL_SensorGetData(devices_->accelerometer, values, 3) == 0) {
    // SDL reports the push against gravity in m/s²; the game reads gravity itself, in g.
    sensors_.ReportAccelerometer({-values[0] / SDL_STANDARD_GRAVITY,
                                  -values[1] / SDL_STANDARD_GRAVITY,
                                  -values[2] / SDL_STANDARD_GRAVITY});
  }
  if (devices_->gyroscope && SDL_SensorGetData(devices_->gyroscope, values, 3) == 0) {
    // The gyroscope gives turning rates (rad/s) about the device's axes; the attitude is their sum
    // over time, one small turn per frame.
    float wx = values[0], wy = values[1], wz = values[2];
    float rate = std::sqrt(wx * wx + wy * wy + wz * wz);
    float angle = rate * float(realDelta);
    // Without a turn `rate` may be 0 and must not be divided by; the attitude then stays as it
    // was.
    if (angle > 0) {
      // Dividing by `rate` makes the axis a unit vector. With wz = 2 and 0.01 s, the angle is
      // 0.02, s about 0.005, and the turn about (0, 0, 0.01, 0.99995).
      float s = std::sin(angle / 2) / rate;
      attitude_ =
          Normalised(mathf::Multiply(attitude_, {wx * s, wy * s, wz * s, std::cos(angle / 2)}));
    }
    sensors_.ReportGyroscope(attitude_);
  }
}

}  // namespace tw
