#include "platform/device/sensors.h"

#include <gtest/gtest.h>

#include "platform/device/screen.h"

namespace tw {
namespace {

TEST(SensorsTest, DesktopOrientationFollowsTheWindowShape) {
  Runtime runtime;
  Screen& screen = runtime.SetService(std::make_unique<Screen>());
  Sensors& sensors = Sensors::Get(runtime);
  struct {
    int width, height;
    DeviceOrientation expected;
  } cases[] = {{720, 1280, DeviceOrientation::Portrait},
               {1280, 720, DeviceOrientation::LandscapeLeft},
               {800, 800, DeviceOrientation::LandscapeLeft},  // not taller than wide
               {800, 801, DeviceOrientation::Portrait}};
  for (auto& c : cases) {
    screen.SetSize(c.width, c.height);
    EXPECT_EQ(sensors.GetDeviceOrientation(), c.expected) << c.width << "x" << c.height;
  }
}

TEST(SensorsTest, TheSystemsOrientationWinsOverTheSensorAndTheShape) {
  Runtime runtime;
  Screen& screen = runtime.SetService(std::make_unique<Screen>());
  Sensors& sensors = Sensors::Get(runtime);
  screen.SetSize(720, 1280);
  sensors.ReportSystemOrientation(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::LandscapeRight);
  sensors.ReportAccelerometer({0, 1, 0});
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::LandscapeRight);
  sensors.SetDeviceOrientation(DeviceOrientation::FaceUp);
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::FaceUp) << "a test's value first";
  sensors.ClearSetReadings();
  sensors.ReportSystemOrientation(std::nullopt);
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::PortraitUpsideDown);
  sensors.ReportNoAccelerometer();
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::Portrait) << "the shape at last";
}

TEST(SensorsTest, WithoutAScreenTheOrientationIsUnknown) {
  // The screen is an optional service here. Without one, and without a hardware report, there is
  // no shape to judge by.
  Runtime runtime;
  EXPECT_EQ(Sensors::Get(runtime).GetDeviceOrientation(), DeviceOrientation::Unknown);
}

TEST(SensorsTest, SetReadingsWinUntilCleared) {
  Runtime runtime;
  Screen& screen = runtime.SetService(std::make_unique<Screen>());
  Sensors& sensors = Sensors::Get(runtime);
  sensors.ReportAccelerometer({0, 1, 0});  // hardware says upside down
  sensors.SetDeviceOrientation(DeviceOrientation::FaceDown);
  sensors.SetAcceleration({-1, -1, 0});
  sensors.SetAttitude({0, 0, 0.7071f, 0.7071f});
  sensors.SetHasAccelerometer(false);
  sensors.SetHasGyroscope(true);
  screen.SetSize(1280, 720);
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::FaceDown);
  EXPECT_EQ(sensors.Acceleration(), (Vec3{-1, -1, 0}));
  EXPECT_EQ(sensors.Attitude(), (Quaternion{0, 0, 0.7071f, 0.7071f}));
  EXPECT_FALSE(sensors.HasAccelerometer());
  EXPECT_TRUE(sensors.HasGyroscope());

  // Clearing uncovers the hardware report made at the start. Its gravity of (0, 1, 0) gives
  // PortraitUpsideDown even though the window is 1280 by 720, so hardware ranks above window
  // shape. No gyroscope was ever reported, hence HasGyroscope falls back to false.
  sensors.ClearSetReadings();
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::PortraitUpsideDown);
  EXPECT_EQ(sensors.Acceleration(), (Vec3{0, 1, 0}));
  EXPECT_TRUE(sensors.HasAccelerometer());
  EXPECT_FALSE(sensors.HasGyroscope());
}

TEST(SensorsTest, DesktopStandInsWithoutSensors) {
  Runtime runtime;
  Sensors& sensors = Sensors::Get(runtime);
  EXPECT_FALSE(sensors.HasAccelerometer());
  EXPECT_FALSE(sensors.HasGyroscope());
  // The substitute reading is gravity pointing straight down, as for a device held upright and
  // still.
  EXPECT_EQ(sensors.Acceleration(), (Vec3{0, -1, 0}));
  EXPECT_EQ(sensors.Attitude(), Quaternion{});
}

TEST(SensorsTest, GyroscopeAttitudeShowsOnlyWhileEnabled) {
  Runtime runtime;
  Sensors& sensors = Sensors::Get(runtime);
  // A report alone proves that a gyroscope exists, but its attitude stays hidden behind the
  // default until the sensor is enabled. The reading made before enabling is kept and shows up
  // then.
  sensors.ReportGyroscope({0, 0, 0.5f, 0.866f});
  EXPECT_TRUE(sensors.HasGyroscope());
  EXPECT_EQ(sensors.Attitude(), Quaternion{});
  sensors.SetGyroscopeEnabled(true);
  EXPECT_EQ(sensors.Attitude(), (Quaternion{0, 0, 0.5f, 0.866f}));
}

TEST(SensorsTest, OrientationFromGravity) {
  struct {
    Vec3 gravity;
    DeviceOrientation expected;
  } cases[] = {
      {{0, -1, 0}, DeviceOrientation::Portrait},
      {{0, 1, 0}, DeviceOrientation::PortraitUpsideDown},
      {{-1, 0, 0}, DeviceOrientation::LandscapeLeft},
      {{1, 0, 0}, DeviceOrientation::LandscapeRight},
      {{0, 0, -1}, DeviceOrientation::FaceUp},
      {{0, 0, 1}, DeviceOrientation::FaceDown},
      {{0.2f, -0.9f, 0.3f}, DeviceOrientation::Portrait},
      {{-0.7f, -0.7f, 0}, DeviceOrientation::Unknown},  // half-way: no axis leads
      {{0, 0.1f, 0}, DeviceOrientation::Unknown},       // falling
  };
  for (auto& c : cases)
    EXPECT_EQ(OrientationFromGravity(c.gravity), c.expected)
        << c.gravity.x << "," << c.gravity.y << "," << c.gravity.z;
}

TEST(SensorsTest, HardwareOrientationKeepsItsLastClearReadingThroughATilt) {
  Runtime runtime;
  Sensors& sensors = Sensors::Get(runtime);
  sensors.ReportAccelerometer({-1, 0, 0});
  // Taken alone, this reading maps to Unknown. The sensors keep the landscape result from before,
  // so an orientation does not flicker while the device is being turned.
  sensors.ReportAccelerometer({-0.7f, -0.7f, 0});
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::LandscapeLeft);
  sensors.ReportAccelerometer({0, -1, 0});
  EXPECT_EQ(sensors.GetDeviceOrientation(), DeviceOrientation::Portrait);
}

TEST(SensorsTest, OrientationNames) {
  // Both loops count from 0 to the enumerator taken as last, so they need values without gaps and
  // a new bound when one is added at the end.
  for (int i = 0; i <= int(DeviceOrientation::FaceDown); ++i) {
    auto o = DeviceOrientation(i);
    EXPECT_EQ(ParseDeviceOrientation(DeviceOrientationName(o)), o);
  }
  EXPECT_EQ(DeviceOrientationName(DeviceOrientation::LandscapeLeft), "LandscapeLeft");
  EXPECT_EQ(ParseDeviceOrientation("Sideways"), std::nullopt);
  for (int i = 0; i <= int(ScreenOrientation::AutoRotation); ++i) {
    auto o = ScreenOrientation(i);
    EXPECT_EQ(ParseScreenOrientation(ScreenOrientationName(o)), o);
  }
  // Unknown belongs to the device orientations alone and must not parse as a screen orientation.
  EXPECT_EQ(ParseScreenOrientation("Unknown"), std::nullopt);
}

}  // namespace
}  // namespace tw
