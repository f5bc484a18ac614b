#pragma once
// Small value types shared by the engine and the game.

#include <cmath>

namespace tw {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(Vec3, Vec3) = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(Quaternion, Quaternion) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

// Screen-space rectangle; x, y is the lower-left corner in layout units (y up) unless stated.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(Rect, Rect) = default;
};

namespace mathf {
inline float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}
// Each of red, green, blue and alpha from `a` to `b`, with `t` clamped to [0, 1].
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Interpolates angles in degrees along the shorter way round.
inline float LerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return a + delta * (t < 0 ? 0 : (t > 1 ? 1 : t));
}
// `t` wrapped into [0, length): a float remainder that is never negative.
inline float Repeat(float t, float length) {
  float r = t - std::floor(t / length) * length;
  // Rounding can land a hair outside, on `length` itself or just below 0: both are the place 0.
  return r >= length || r < 0 ? 0 : r;
}
// The turn from `current` to `target` in degrees along the shorter way, in (-180, 180]; exactly
// opposite angles turn the positive way.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360);
  return d > 180 ? d - 360 : d;
}
// Rounds half to even, as the game's numbers are rounded.
inline float RoundHalfEven(float v) {
  return std::nearbyint(v);
}
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;
// The point `offset` away from `origin` once the offset is turned `degrees` counter-clockwise
// (y up).
inline Vec2 RotateOffset(Vec2 offset, float degrees, Vec2 origin = {}) {
  float rad = degrees * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  return {origin.x + offset.x * c - offset.y * s, origin.y + offset.x * s + offset.y * c};
}
// The turn `b` followed by the turn `a` (Hamilton's product a b).
Quaternion Multiply(Quaternion a, Quaternion b);
Quaternion EulerToQuaternion(Vec3 degrees);
Vec3 QuaternionToEuler(Quaternion q);
}  // namespace mathf

}  // namespace tw
