/*
 * Multiplies quaternions and converts between them and Euler angles in degrees; the two
 * conversions use the same rotation order.
 */
#include "platform/core/math.h"

namespace tw::mathf {

// The product applies `b` first, then `a`.
Quaternion Multiply(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotation order z, x, y (roll last), as the layout's rotations are read.
Quaternion EulerToQuaternion(Vec3 d) {
  float cx = std::cos(d.x * kDeg2Rad / 2), sx = std::sin(d.x * kDeg2Rad / 2);
  float cy = std::cos(d.y * kDeg2Rad / 2), sy = std::sin(d.y * kDeg2Rad / 2);
  float cz = std::cos(d.z * kDeg2Rad / 2), sz = std::sin(d.z * kDeg2Rad / 2);
  // The product y * x * z of the half-angle rotations, written out. (0, 0, 90) gives about (0, 0,
  // 0.707, 0.707).
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Vec3 QuaternionToEuler(Quaternion q) {
  // Angles come back from 0 up to 360: -90 becomes 270.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  float sinx = 2 * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine past 1, where asin would give NaN.
  float x = std::fabs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * kRad2Deg;
  float y = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRad2Deg;
  float z = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace tw::mathf
