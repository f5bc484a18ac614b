/*
 * Sets sensor readings, runs frames and reads back the z angles of screen elements that a
 * controller keeps upright. From the accelerometer the target is atan2(x, -y) in degrees; from the
 * gyroscope it is -45 less the attitude's turn about z. Each frame moves an element towards the
 * target by a factor held to 0..1, the shorter way round. The fixture starts with an accelerometer
 * and no gyroscope, and a test that needs other sensors changes this before it builds the
 * controller.
 */
#include "layout/upright_rec_transform_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/device/sensors.h"
#include "platform/driver/field_json.h"

namespace tw {
namespace {

using Sensor = UprightRecTransformController::SensorType;

struct UprightTest : ::testing::Test {
  // Declared before sensors, whose initialiser needs the runtime already constructed.
  Runtime rt;
  Sensors& sensors = Sensors::Get(rt);
  UprightRecTransformController* upright = nullptr;
  RectTransform* emblem = nullptr;

  UprightTest() {
    sensors.SetHasAccelerometer(true);
    sensors.SetHasGyroscope(false);
  }
  // An emblem with the controller on it, its list left empty.
  void Build(float factor = 1, float step = 0) {
    // Factor and step are set inside the callback, so they are in place before the controller's
    // hooks run. A further call points emblem and upright at the newest object, and later checks
    // see that one alone.
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("Emblem");
      emblem = &o.Rect();
      upright = &o.AddComponent<UprightRecTransformController>();
      upright->factor = factor;
      upright->quantizationStep = step;
    });
  }
  void Frame() { rt.RunFrame(1.0 / 60); }
  // The gravity reading of a device turned so that upright is `degrees`.
  static Vec3 Gravity(float degrees) {
    // The inverse of the accelerometer formula: 90 gives about (1, 0, 0), and atan2(1, 0) is 90
    // again.
    float rad = degrees * mathf::kDeg2Rad;
    return {std::sin(rad), -std::cos(rad), 0};
  }
};

TEST_F(UprightTest, AccelerometerTargetIsTheDirectionOfGravityInTheScreen) {
  struct Case {
    Vec3 a;
    float z;  // in [0, 360)
  };
  const Case cases[] = {
      {{0, -1, 0}, 0},             // held upright
      {{-1, -1, 0}, 315},          // atan2(-1, 1) = -45
      {{1, -1, 0}, 45},            //
      {{1, 0, 0}, 90},             // on its side, either way
      {{-1, 0, 0}, 270},           // (not 90: as the readings beside it)
      {{-1, 1e-3f, 0}, 269.94f},   //
      {{0, 1, 0}, 180},            // upside down (not 0: as the readings beside it)
      {{-1e-3f, 1, 0}, 180.06f},   //
      {{0, 0, -1}, 0},             // lying flat: no up in the screen
      {{0.2f, 0.3f, 1}, 146.31f},  // nearly flat, top tipped down: still tells
  };
  // One emblem serves all the cases. With factor 1 each frame lands on the target, so the flat
  // reading that follows 180.06 has to bring the emblem back to 0, not merely leave it alone.
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << ", " << c.a.y << ", " << c.a.z);
    sensors.SetAcceleration(c.a);
    Frame();
    EXPECT_NEAR(mathf::Repeat(emblem->LocalEulerZ(), 360), c.z, 1e-2);
  }
}

TEST_F(UprightTest, QuantisationSnapsToTheNearestStepHalvesToEven) {
  // atan2(1, 1) in degrees comes out as 45 exactly, so the half case really is a half.
  ASSERT_EQ(std::atan2(1.0f, 1.0f) * mathf::kRad2Deg, 45.0f);
  struct Case {
    float step;
    Vec3 a;
    float z;
  };
  // The target is divided by the step, rounded and multiplied back: 46 / 90 = 0.51 gives 1 and so
  // 90, while -45 / 30 = -1.5 goes to the even -2, which is -60 or 300.
  const Case cases[] = {
      {90, Gravity(44), 0},   {90, Gravity(46), 90}, {90, {1, -1, 0}, 0},  // 0.5 to 0
      {90, {-1, -1, 0}, 0},                                                // -0.5 to 0
      {30, {-1, -1, 0}, 300},                                              // -1.5 to -2
      {18, {1, -1, 0}, 36},                                                // 2.5 to 2
      {0, Gravity(44), 44},                                                // no snapping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", x " << c.a.x);
    // A runtime for each case gives a new emblem at angle 0, with its step set before the hooks
    // run.
    Runtime local;
    Sensors& s = Sensors::Get(local);
    s.SetHasAccelerometer(true);
    s.SetAcceleration(c.a);
    RectTransform* rect = nullptr;
    local.Build([&] {
      SceneObject& o = local.CreateObject("Emblem");
      rect = &o.Rect();
      auto& u = o.AddComponent<UprightRecTransformController>();
      u.factor = 1;
      u.quantizationStep = c.step;
    });
    local.RunFrame(0.1);
    EXPECT_NEAR(mathf::Repeat(rect->LocalEulerZ(), 360), c.z, 1e-3);
  }
}

TEST_F(UprightTest, TurnsTheShorterWayByTheFactor) {
  struct Case {
    float from, target, factor, to;
  };
  // From 350 to 10 is +20 the shorter way, and half of that gives 360. The start of 750 counts as
  // 30, so the result is 30 + 60 * 0.5 = 60 and not 780.
  const Case cases[] = {
      {350, 10, 0.5f, 360},  // across 0, not back through 180
      {10, 350, 0.5f, 0},    //
      {0, 90, 1, 90},        // onto the target in one frame
      {30, 90, 0, 30},       // never turns
      {0, 90, 2, 90},        // clamped to 1
      {0, 90, -1, 0},        // clamped to 0
      {720 + 30, 90, 0.5f, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.target << " by " << c.factor);
    sensors.SetAcceleration(Gravity(c.target));
    Build(c.factor);
    emblem->SetLocalEulerZ(c.from);
    Frame();
    // The angle is not folded into 0..360 here, because 360 and 0 are different results in the
    // first two cases.
    EXPECT_NEAR(emblem->LocalEulerZ(), c.to, 1e-3);
  }
}

TEST_F(UprightTest, FactorZeroNeverTurnsAndASmallFactorClosesIn) {
  sensors.SetAcceleration(Gravity(90));
  Build(0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(emblem->LocalEulerZ(), 0);
  // Changed after ten frames and still effective, so the factor is read again as frames run: 0 to
  // 45, then 45 to 67.5.
  upright->factor = 0.5f;
  Frame();
  Frame();
  EXPECT_NEAR(emblem->LocalEulerZ(), 67.5f, 1e-3);
}

TEST_F(UprightTest, SensorChoiceAtStart) {
  struct Case {
    bool hasAcc, hasGyro, useAcc, useGyro;
    Sensor chosen;
  };
  // A sensor counts only if the device has it and its flag is set; when both qualify, the
  // accelerometer wins.
  const Case cases[] = {
      {true, true, true, true, Sensor::Accelerometer},
      {true, true, false, true, Sensor::Gyroscope},
      {false, true, true, false, Sensor::None},
      {false, false, true, true, Sensor::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasAcc << c.hasGyro << c.useAcc << c.useGyro);
    Runtime local;
    Sensors& s = Sensors::Get(local);
    s.SetHasAccelerometer(c.hasAcc);
    s.SetHasGyroscope(c.hasGyro);
    // The two readings give targets of 90 and -45. Neither is 0, so an angle of 0 at the end means
    // that nothing was turned.
    s.SetAcceleration(Gravity(90));
    s.SetAttitude({0, 0, 0, 1});
    UprightRecTransformController* u = nullptr;
    local.Build([&] {
      u = &local.CreateObject("Emblem").AddComponent<UprightRecTransformController>();
      u->useAccelerometer = c.useAcc;
      u->useGyroscope = c.useGyro;
      u->factor = 1;
    });
    local.RunFrame(0.1);
    EXPECT_EQ(u->sensorType, c.chosen);
    EXPECT_EQ(s.IsGyroscopeEnabled(), c.chosen == Sensor::Gyroscope);
    EXPECT_EQ(FieldsToJson(*u)["m_Gyro"], c.chosen == Sensor::Gyroscope);
    const float z = u->Object().Rect().LocalEulerZ();
    EXPECT_EQ(z != 0, c.chosen != Sensor::None) << "z " << z;
  }
}

TEST_F(UprightTest, DesktopWithoutSensorsTurnsNothing) {
  // Undoes what the constructor set, leaving the controller no sensor to choose.
  sensors.ClearSetReadings();
  Build();
  Frame();
  EXPECT_EQ(upright->sensorType, Sensor::None);
  emblem->SetLocalEulerZ(12);
  Frame();
  EXPECT_EQ(emblem->LocalEulerZ(), 12);
}

TEST_F(UprightTest, GivenListIsTurnedAndTheOwnRectangleOnlyWhenTheListIsEmpty) {
  sensors.SetAcceleration(Gravity(90));
  RectTransform* a = nullptr;
  RectTransform* b = nullptr;
  Ref<SceneObject> gone;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Title");
    emblem = &o.Rect();
    a = &o.AddChild("A").Rect();
    b = &o.AddChild("B").Rect();
    SceneObject& c = o.AddChild("C");
    gone = &c;
    upright = &o.AddComponent<UprightRecTransformController>();
    upright->factor = 1;
    upright->rectXformList = {a, &c.Rect(), b};
  });
  rt.Destroy(*gone);
  // Two frames give the removal time to take effect and still leave one in which the controller
  // meets the gone entry.
  Frame();
  Frame();
  // The gone entry keeps its place in the list; it is passed over, not erased.
  EXPECT_EQ(upright->rectXformList.size(), 3u);
  EXPECT_NEAR(a->LocalEulerZ(), 90, 1e-3);
  EXPECT_NEAR(b->LocalEulerZ(), 90, 1e-3) << "a missing entry is skipped";
  EXPECT_EQ(emblem->LocalEulerZ(), 0);

  Build();
  ASSERT_TRUE(upright->rectXformList.empty());
  // An empty list is filled with the object's own rectangle by the time the first frame ends.
  Frame();
  ASSERT_EQ(upright->rectXformList.size(), 1u);
  EXPECT_EQ(upright->rectXformList[0].get(), emblem);
  EXPECT_NEAR(emblem->LocalEulerZ(), 90, 1e-3);
}

TEST_F(UprightTest, GyroscopeTargetComesFromTheAttitudeAboutTheScreenNormal) {
  struct Case {
    Quaternion attitude;
    float z;
  };
  // Sine and cosine of 45 degrees, the half angle that a quaternion holds for a turn of 90.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 0, 0, 1}, 315},        // e = 0: target -45
      {{0, 0, h, h}, 225},        // e = 90: target -135
      {{0.3f, 0.4f, 0, 2}, 315},  // x and y dropped, length not rescaled
      {{0, 0, -h, h}, 45},        // e = 270: target -315
  };
  sensors.SetHasAccelerometer(false);
  sensors.SetHasGyroscope(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attitude.z << ", " << c.attitude.w);
    sensors.SetAttitude(c.attitude);
    Build();
    // Set after the build, so for this flag to count the sensor must not be chosen before the
    // first frame.
    upright->useGyroscope = true;
    Frame();
    EXPECT_NEAR(mathf::Repeat(emblem->LocalEulerZ(), 360), c.z, 1e-3);
  }
}

TEST_F(UprightTest, GyroscopeAttitudeOfLengthZeroLeavesTheElements) {
  sensors.SetHasAccelerometer(false);
  sensors.SetHasGyroscope(true);
  // With x dropped, z and w are both 0 and no angle can be taken from them.
  sensors.SetAttitude({1, 0, 0, 0});
  Build();
  upright->useGyroscope = true;
  Frame();
  // Checked first, since with no sensor chosen the angle would stay 0 as well.
  ASSERT_EQ(upright->sensorType, Sensor::Gyroscope);
  EXPECT_EQ(emblem->LocalEulerZ(), 0);
}

}  // namespace
}  // namespace tw
