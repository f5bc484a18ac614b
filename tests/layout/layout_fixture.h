#pragma once
// A runtime with a screen and set sensor readings, and an orientation tracker built the way the
// start-up scene builds it: on an object of its own, mode chosen before its hooks run.

#include <gtest/gtest.h>

#include "layout/game_orientation_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/screen.h"
#include "platform/device/sensors.h"

namespace tw::layout_test {

using SO = ScreenOrientation;
using DO = DeviceOrientation;

class LayoutFixture : public ::testing::Test {
 protected:
  LayoutFixture() : screen(rt.SetService(std::make_unique<Screen>())), sensors(Sensors::Get(rt)) {}

  // Call inside rt.Build, or outside for a tracker created at once.
  GameOrientationManager& MakeTracker(
      GameOrientationManager::Mode mode = GameOrientationManager::Mode::Normal) {
    SceneObject& o = rt.CreateObject("GameOrientationManager");
    GameOrientationManager& tracker = o.AddComponent<GameOrientationManager>();
    tracker.operationMode = mode;
    tracker.OrientationChanged.AddListener([this] { ++changes; });
    return tracker;
  }
  // The screen set to rotate with the device, held as `device`.
  void Hold(DO device) {
    screen.SetOrientation(SO::AutoRotation);
    sensors.SetDeviceOrientation(device);
  }
  void Frame() { rt.RunFrame(1.0 / 60); }

  Runtime rt;
  Screen& screen;
  Sensors& sensors;
  int changes = 0;
};

}  // namespace tw::layout_test
