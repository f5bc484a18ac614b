#include "layout/upright_rec_transform_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/sensors.h"

namespace tw {

void UprightRecTransformController::Fields(FieldVisitor& v) {
  v.Field("rectXformList", rectXformList);
  v.Field("quantizationStep", quantizationStep);
  v.Field("factor", factor);
  v.Field("useAccelerometer", useAccelerometer);
  v.Field("useGyroscope", useGyroscope);
  v.Enum("sensorType", sensorType, {"None", "Gyroscope", "Accelerometer"});
  // The handle is no scene thing; inspect tells only whether there is one.
  bool hasGyro = m_Gyro != nullptr;
  v.Field("m_Gyro", hasGyro);
}

void UprightRecTransformController::OnStart() {
  Sensors& sensors = Sensors::Get(GetRuntime());
  if (useAccelerometer && sensors.HasAccelerometer()) {
    sensorType = SensorType::Accelerometer;
  } else if (useGyroscope && sensors.HasGyroscope()) {
    m_Gyro = &sensors;
    m_Gyro->SetGyroscopeEnabled(true);
    sensorType = SensorType::Gyroscope;
  }
  if (rectXformList.empty()) rectXformList.emplace_back(&Object().Rect());
}

void UprightRecTransformController::OnFrame() {
  switch (sensorType) {
    case SensorType::Gyroscope:
      UpdateUsingGyroscope();
      break;
    case SensorType::Accelerometer:
      UpdateUsingAccelerometer();
      break;
    case SensorType::None:
      break;
  }
}

void UprightRecTransformController::UpdateUsingAccelerometer() {
  const Vec3 a = Sensors::Get(GetRuntime()).Acceleration();
  // Gravity down the screen is upright. Plain atan2 also where one part is exactly 0, so such a
  // reading turns as its neighbours do: upside down, (0, +y), gives 180 and the left side,
  // (-x, 0), -90, where 0 for x = 0 and 90 for y = 0 would turn both the wrong way round; the
  // other readings with a 0 come out the same. Lying flat, with no part of gravity in the
  // screen's plane, there is no up to find: 0, rather than atan2's answer for signed zeros.
  const float target = a.x == 0 && a.y == 0 ? 0 : std::atan2(a.x, -a.y) * mathf::kRad2Deg;
  for (Ref<RectTransform>& ref : rectXformList)
    if (RectTransform* element = ref.get()) TurnToward(*element, target);
}

void UprightRecTransformController::UpdateUsingGyroscope() {
  if (!m_Gyro) return;
  const Quaternion q = ConvertGyroAttitude(m_Gyro->Attitude());
  // A rotation of length 0 has no angle: the elements stay as they are.
  if (q.z == 0 && q.w == 0) return;
  // The angle of the rotation about z that q stands for; q need not be of unit length.
  const float e = NormalizeQuaternionAngle(2 * std::atan2(q.z, q.w) * mathf::kRad2Deg);
  for (Ref<RectTransform>& ref : rectXformList)
    if (RectTransform* element = ref.get()) TurnToward(*element, -45 - e);
}

void UprightRecTransformController::TurnToward(RectTransform& element, float target) const {
  if (quantizationStep > 0)
    target = quantizationStep * mathf::RoundHalfEven(target / quantizationStep);
  target = NormalizeQuaternionAngle(target);
  const float z = NormalizeQuaternionAngle(element.LocalEulerZ());
  const float turned = z + mathf::DeltaAngle(z, target) * std::clamp(factor, 0.0f, 1.0f);
  // Only the turn about the screen's normal is kept.
  element.SetLocalEulerZ(turned);
}

float UprightRecTransformController::NormalizeQuaternionAngle(float val) {
  return mathf::Repeat(val, 360);
}

Quaternion UprightRecTransformController::ConvertGyroAttitude(Quaternion q) {
  return {0, 0, -q.z, -q.w};
}

}  // namespace tw
