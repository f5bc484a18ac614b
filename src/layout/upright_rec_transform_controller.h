#pragma once
// Turns a list of elements about the screen's normal so that they stay upright for the viewer
// while the device is tilted or turned, from the accelerometer or else the gyroscope, whichever is
// allowed and present at start. Each frame every element covers `factor` of the remaining turn
// toward the target angle, the shorter way round, so they turn smoothly (and frame-rate
// dependently). With no sensor chosen nothing runs.
//
// This works apart from the orientation switches: an element it turns must be small, roughly
// square and have room around it, or a quarter turn pushes it off the screen.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"

namespace tw {

class Sensors;

class UprightRecTransformController final : public Component {
  TW_COMPONENT(UprightRecTransformController, Component)

 public:
  enum class SensorType : int { None = 0, Gyroscope = 1, Accelerometer = 2 };

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  std::vector<Ref<RectTransform>> rectXformList;
  // Degrees; when above 0 the target snaps to whole multiples of it.
  float quantizationStep = 0;
  float factor = 0.1f;
  bool useAccelerometer = true;
  bool useGyroscope = false;
  SensorType sensorType = SensorType::None;

 private:
  void UpdateUsingAccelerometer();
  void UpdateUsingGyroscope();
  // Snaps `target`, then turns `element` part of the way toward it.
  void TurnToward(RectTransform& element, float target) const;
  // `val` modulo 360, in [0, 360).
  static float NormalizeQuaternionAngle(float val);
  // The attitude as a rotation about the screen's normal only: x and y dropped, z and w negated,
  // not rescaled.
  static Quaternion ConvertGyroAttitude(Quaternion q);

  // The device's gyroscope when it was chosen; the runtime's sensors outlive every component.
  Sensors* m_Gyro = nullptr;
};

}  // namespace tw
