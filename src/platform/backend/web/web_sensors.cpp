#include "platform/backend/web/web_sensors.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace tw {

namespace {

constexpr float kStandardGravity = 9.80665f;

Sensors*& Fed() {
  static Sensors* sensors = nullptr;
  return sensors;
}

// clang-format off
// 1 when the browser has device motion events. Each kind of reading counts once allowed: at once
// where the browser asks nobody, after a granted request where it asks the player.
EM_JS(int, ListenToDeviceSensors, (), {
  if (typeof window.DeviceMotionEvent === "undefined") return 0;
  var state = Module.tarnwellSensors = {motion: false, turn: false, asked: false};
  var Motion = window.DeviceMotionEvent, Turn = window.DeviceOrientationEvent;
  var askMotion = typeof Motion.requestPermission === "function";
  var askTurn = Turn && typeof Turn.requestPermission === "function";
  state.motion = !askMotion;
  state.turn = !askTurn;
  window.addEventListener("devicemotion", function (event) {
    var g = event.accelerationIncludingGravity;
    if (!state.motion || !g || g.x === null || g.y === null || g.z === null) return;
    _tarnwell_device_motion(g.x, g.y, g.z);
  });
  window.addEventListener("deviceorientation", function (event) {
    if (!state.turn || event.alpha === null || event.beta === null || event.gamma === null) return;
    _tarnwell_device_orientation(event.alpha, event.beta, event.gamma);
  });
  if (!askMotion && !askTurn) return 1;
  // Only a touch's own handler may ask: a touch counts when it ends.
  function ask() {
    if (state.asked) return;
    state.asked = true;
    ["touchend", "click"].forEach(function (name) { window.removeEventListener(name, ask, true); });
    function allow(name) {
      return function (answer) { state[name] = answer === "granted"; };
    }
    if (askMotion) Motion.requestPermission().then(allow("motion"), function () {});
    if (askTurn) Turn.requestPermission().then(allow("turn"), function () {});
  }
  ["touchend", "click"].forEach(function (name) { window.addEventListener(name, ask, true); });
  return 1;
});
// clang-format on

// A rotation of `degrees` about the unit axis (x, y, z).
Quaternion AboutAxis(float x, float y, float z, float degrees) {
  const float half = degrees * mathf::kDeg2Rad / 2;
  const float s = std::sin(half);
  return {x * s, y * s, z * s, std::cos(half)};
}

}  // namespace

// The browser gives the push against gravity in m/s², in device axes (x right, y up the screen,
// z out of it); the sensors read gravity itself, in g.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_device_motion(double x, double y, double z) {
  if (!Fed()) return;
  Fed()->ReportAccelerometer(
      {float(-x / kStandardGravity), float(-y / kStandardGravity), float(-z / kStandardGravity)});
}

// The browser's angles, in degrees: alpha about z, then beta about the turned x, then gamma about
// the turned y.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_device_orientation(double alpha, double beta,
                                                                 double gamma) {
  if (!Fed()) return;
  Fed()->ReportGyroscope(mathf::Multiply(
      mathf::Multiply(AboutAxis(0, 0, 1, float(alpha)), AboutAxis(1, 0, 0, float(beta))),
      AboutAxis(0, 1, 0, float(gamma))));
}

void FeedBrowserSensors(Sensors& sensors) {
  Fed() = &sensors;
  if (ListenToDeviceSensors()) sensors.ReportAccelerometer({0, 0, 0});
}

}  // namespace tw
