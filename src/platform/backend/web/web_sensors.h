#pragma once
// The browser's motion and orientation readings (devicemotion, deviceorientation) in the
// runtime's Sensors service. An accelerometer is there wherever the browser has device motion
// events, reading (0, 0, 0) until a reading comes, so that what chooses a sensor at start finds
// it; the attitude is reported from the first orientation reading on. Where the browser asks the
// player first (DeviceMotionEvent.requestPermission), it is asked in the first touch's own
// handler, and until it is granted the readings stay at rest.

#include "platform/device/sensors.h"

namespace tw {

// Once, before the first scene starts; `sensors` lives as long as the page.
void FeedBrowserSensors(Sensors& sensors);

}  // namespace tw
