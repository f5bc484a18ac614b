/*
 * Checks how the tracker turns the screen setting and the device reading into a coarse class and a
 * detailed orientation, and when it announces a change. It works these out late in a frame, so
 * tests set the inputs, run a frame and then read the getters or the fixture's count of changes.
 * Once worked out, the coarse value is Portrait or LandscapeLeft, while the detailed one also
 * tells the reverse sides. The instance tests cover the rule of one tracker for each runtime: a
 * later one removes its own object.
 */
#include "layout/game_orientation_manager.h"

#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "platform/driver/field_json.h"

namespace tw::layout_test {
namespace {

using Mode = GameOrientationManager::Mode;

struct TrackerTest : LayoutFixture {
  GameOrientationManager* tracker = nullptr;
  void Start(Mode mode = Mode::Normal) {
    rt.Build([&] { tracker = &MakeTracker(mode); });
    Frame();
  }
};

TEST_F(TrackerTest, CoarseOrientationIsAutoRotationUntilStartThenLandscapeLeftThenWorkedOut) {
  Hold(DO::Portrait);
  rt.Build([&] { tracker = &MakeTracker(); });
  // No frame has run yet. AutoRotation here is how a switch can tell that there is nothing to
  // apply so far.
  EXPECT_EQ(tracker->GetOrientation(), SO::AutoRotation);
  EXPECT_EQ(tracker->GetDetailedOrientation(), SO::LandscapeLeft);
  Frame();
  EXPECT_EQ(tracker->GetOrientation(), SO::Portrait);
  EXPECT_EQ(changes, 1) << "a device starting in portrait announces it in the first late frame";
}

TEST_F(TrackerTest, DeviceStartingInLandscapeAnnouncesNothing) {
  Hold(DO::LandscapeRight);
  Start();
  // LandscapeRight is reported as LandscapeLeft in the coarse value, which is also the value the
  // tracker starts with, so there is no change to announce.
  EXPECT_EQ(tracker->GetOrientation(), SO::LandscapeLeft);
  EXPECT_EQ(tracker->GetDetailedOrientation(), SO::LandscapeRight);
  EXPECT_EQ(changes, 0);
}

// The first two fields are the inputs, the last two the expected answers of the getters.
struct TableRow {
  SO screen;
  DO device;
  SO coarse;
  SO detailed;
};

// Each row starts from a known earlier state, portrait upside down, so that "unchanged" shows.
TEST_F(TrackerTest, NormalModeFollowsTheTable) {
  // A fixed screen setting wins over the device: with the screen at PortraitUpsideDown, a device
  // in Portrait still gives PortraitUpsideDown in detail. With AutoRotation the device decides,
  // and FaceUp, FaceDown and Unknown keep the earlier state.
  const TableRow rows[] = {
      {SO::Portrait, DO::LandscapeLeft, SO::Portrait, SO::Portrait},
      {SO::PortraitUpsideDown, DO::Portrait, SO::Portrait, SO::PortraitUpsideDown},
      {SO::LandscapeLeft, DO::Portrait, SO::LandscapeLeft, SO::LandscapeLeft},
      {SO::LandscapeRight, DO::FaceUp, SO::LandscapeLeft, SO::LandscapeRight},
      {SO::AutoRotation, DO::Portrait, SO::Portrait, SO::Portrait},
      {SO::AutoRotation, DO::PortraitUpsideDown, SO::Portrait, SO::PortraitUpsideDown},
      {SO::AutoRotation, DO::LandscapeLeft, SO::LandscapeLeft, SO::LandscapeLeft},
      {SO::AutoRotation, DO::LandscapeRight, SO::LandscapeLeft, SO::LandscapeRight},
      {SO::AutoRotation, DO::FaceUp, SO::Portrait, SO::PortraitUpsideDown},
      {SO::AutoRotation, DO::FaceDown, SO::Portrait, SO::PortraitUpsideDown},
      {SO::AutoRotation, DO::Unknown, SO::Portrait, SO::PortraitUpsideDown},
  };
  Start();
  for (const TableRow& row : rows) {
    SCOPED_TRACE(std::string(ScreenOrientationName(row.screen)) + " / " +
                 std::string(DeviceOrientationName(row.device)));
    // A fixed setting makes this reset work whatever device reading the previous row left behind.
    screen.SetOrientation(SO::PortraitUpsideDown);
    Frame();
    ASSERT_EQ(tracker->GetOrientation(), SO::Portrait);
    screen.SetOrientation(row.screen);
    sensors.SetDeviceOrientation(row.device);
    Frame();
    EXPECT_EQ(tracker->GetOrientation(), row.coarse);
    EXPECT_EQ(tracker->GetDetailedOrientation(), row.detailed);
  }
}

TEST(TrackerModesTest, PinnedModesKeepTheirClassAndTellOnlyTheReverse) {
  struct Row {
    Mode mode;
    SO screen;
    DO device;
    SO coarse;
    SO detailed;
  };
  // A pinned mode ignores inputs of the other class and falls back to its own upright side:
  // AlwaysLandscape with everything in portrait gives LandscapeLeft twice. The reverse side comes
  // through from the screen setting or, under AutoRotation, from the device.
  const Row rows[] = {
      {Mode::AlwaysLandscape, SO::Portrait, DO::Portrait, SO::LandscapeLeft, SO::LandscapeLeft},
      {Mode::AlwaysLandscape, SO::AutoRotation, DO::LandscapeRight, SO::LandscapeLeft,
       SO::LandscapeRight},
      {Mode::AlwaysLandscape, SO::LandscapeRight, DO::Portrait, SO::LandscapeLeft,
       SO::LandscapeRight},
      {Mode::AlwaysPortrait, SO::LandscapeLeft, DO::LandscapeLeft, SO::Portrait, SO::Portrait},
      {Mode::AlwaysPortrait, SO::AutoRotation, DO::PortraitUpsideDown, SO::Portrait,
       SO::PortraitUpsideDown},
      {Mode::AlwaysPortrait, SO::AutoRotation, DO::FaceUp, SO::Portrait, SO::Portrait},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ScreenOrientationName(row.screen)) + " / " +
                 std::string(DeviceOrientationName(row.device)));
    // A new runtime for each row keeps one row's detailed orientation from leaking into the next
    // and allows a tracker for each mode.
    Runtime local;
    local.SetService(std::make_unique<Screen>()).SetOrientation(row.screen);
    Sensors::Get(local).SetDeviceOrientation(row.device);
    GameOrientationManager* t = nullptr;
    local.Build([&] {
      t = &local.CreateObject("T").AddComponent<GameOrientationManager>();
      // Set inside the build, before the first frame, so the mode is in place when the tracker
      // first works out its state.
      t->operationMode = row.mode;
    });
    local.RunFrame(0.1);
    EXPECT_EQ(t->GetOrientation(), row.coarse);
    EXPECT_EQ(t->GetDetailedOrientation(), row.detailed);
  }
}

TEST_F(TrackerTest, EventFiresOnAChangeOfClassOnly) {
  Hold(DO::LandscapeLeft);
  Start();
  struct Step {
    DO device;
    int changes;
  };
  // The counts are running totals. FaceDown and Unknown leave the portrait class standing, so the
  // later LandscapeLeft is the second change and repeating it adds nothing.
  const Step steps[] = {
      {DO::LandscapeRight, 0},      // within the landscape class
      {DO::FaceUp, 0},              // no orientation to tell
      {DO::Portrait, 1},            // landscape to portrait
      {DO::PortraitUpsideDown, 1},  // within the portrait class
      {DO::FaceDown, 1},
      {DO::Unknown, 1},
      {DO::LandscapeLeft, 2},
      {DO::LandscapeLeft, 2},  // a frame without a change
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(DeviceOrientationName(step.device));
    sensors.SetDeviceOrientation(step.device);
    Frame();
    EXPECT_EQ(changes, step.changes);
  }
}

// A frame hook that turns the screen: the tracker must see it before the frame ends.
class Turner final : public Component {
  TW_COMPONENT(Turner, Component)
 public:
  void OnFrame() override {
    // A fixed Portrait setting overrules the device, which the test keeps in LandscapeLeft.
    if (turn) GetRuntime().GetService<Screen>()->SetOrientation(ScreenOrientation::Portrait);
  }
  // Off for the first frame, so that the tracker settles in landscape before the turn.
  bool turn = false;
};

TEST_F(TrackerTest, ChangeIsSeenInTheLateFrameOfTheFrameThatCausedIt) {
  Hold(DO::LandscapeLeft);
  Turner* turner = nullptr;
  rt.Build([&] {
    tracker = &MakeTracker();
    turner = &rt.CreateObject("Turner").AddComponent<Turner>();
  });
  Frame();
  turner->turn = true;
  // A single frame has to be enough: the hook turns the screen and the tracker's late step sees
  // it. Working it out earlier in the frame could miss the turn until the next one.
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tracker->GetOrientation(), SO::Portrait);
}

TEST_F(TrackerTest, DesktopWindowShapeDecidesWithoutSetReadings) {
  // With no reading set by hand, the shape of the window stands in for the device: 720 by 1280 is
  // taller than wide and counts as portrait.
  sensors.ClearSetReadings();
  screen.SetSize(720, 1280);
  Start();
  EXPECT_EQ(tracker->GetOrientation(), SO::Portrait);
  screen.SetSize(1280, 720);
  Frame();
  EXPECT_EQ(tracker->GetOrientation(), SO::LandscapeLeft);
  // The first change is from the initial landscape to portrait at start, the second comes from the
  // resize.
  EXPECT_EQ(changes, 2);
}

TEST_F(TrackerTest, InspectShowsModeAndOrientationsByName) {
  Hold(DO::PortraitUpsideDown);
  // In this mode the device's upside-down reading still shows in the detailed field, so the two
  // orientation fields have different names to check.
  Start(Mode::AlwaysPortrait);
  nlohmann::json fields = FieldsToJson(*tracker);
  EXPECT_EQ(fields["operationMode"], "AlwaysPortrait");
  EXPECT_EQ(fields["orientation"], "Portrait");
  EXPECT_EQ(fields["detailedOrientation"], "PortraitUpsideDown");
  EXPECT_TRUE(fields.contains("OrientationChanged"));
}

// ---- the single instance ----

struct TrackerInstanceTest : LayoutFixture {
  // StartUp brings a tracker each time it is opened and Matcher brings none, so going there and
  // back creates a duplicate.
  void SetUp() override {
    rt.RegisterScene("StartUp", [this](Runtime&) { MakeTracker(); });
    rt.RegisterScene("Matcher", [](Runtime& r) { r.CreateObject("Canvas"); });
  }
};

TEST_F(TrackerInstanceTest, FirstTrackerSurvivesSceneSwitchesAndKeepsTracking) {
  Hold(DO::LandscapeLeft);
  rt.OpenScene("StartUp");
  // A Ref tests false once its target is destroyed, so the later check on it shows that the
  // tracker outlived the scene switch.
  Ref<GameOrientationManager> first = GameOrientationManager::instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(rt.IsKeptAcrossScenes(first->Object()));
  rt.OpenScene("Matcher");
  // Turning after the switch shows that the kept tracker still runs, not merely that it still
  // exists.
  Hold(DO::Portrait);
  Frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(GameOrientationManager::instance, first);
  EXPECT_EQ(first->GetOrientation(), SO::Portrait);
}

TEST_F(TrackerInstanceTest, LaterTrackerDestroysItsOwnObjectWithoutAnnouncing) {
  Hold(DO::Portrait);
  rt.OpenScene("StartUp");
  Frame();
  Ref<GameOrientationManager> first = GameOrientationManager::instance;
  ASSERT_EQ(changes, 1);
  rt.OpenScene("Matcher");
  rt.OpenScene("StartUp");  // back again: the scene brings a second tracker
  auto all = rt.FindAll<GameOrientationManager>();
  // The duplicate is still present after the scene opens; it goes during the next frame.
  ASSERT_EQ(all.size(), 2u);
  // Picks whichever tracker is not the first, so the test does not depend on the order of FindAll.
  Ref<SceneObject> second = &(all[0] == first.get() ? all[1] : all[0])->Object();
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(GameOrientationManager::instance, first);
  EXPECT_EQ(changes, 1) << "the doomed copy started in landscape and saw portrait, but is silent";
}

TEST_F(LayoutFixture, TrackerInModeOffDestroysItselfAndNobodyReacts) {
  Hold(DO::Portrait);
  Ref<SceneObject> object;
  rt.Build([&] { object = &MakeTracker(GameOrientationManager::Mode::Off).Object(); });
  // Checked before any frame: a tracker in this mode does not take the instance's place even for
  // the short time it exists.
  EXPECT_FALSE(GameOrientationManager::instance);
  Frame();
  EXPECT_FALSE(object);
  EXPECT_EQ(changes, 0);
}

TEST(TrackerLifetimeTest, InstanceClearsWhenItsObjectGoesAndAtRuntimeTeardown) {
  {
    Runtime rt;
    rt.Build([&] { rt.CreateObject("T").AddComponent<GameOrientationManager>(); });
    ASSERT_TRUE(GameOrientationManager::instance);
    rt.Destroy(GameOrientationManager::instance->Object());
    // The frame lets the destruction finish before the instance is checked.
    rt.RunFrame(0.1);
    EXPECT_FALSE(GameOrientationManager::instance);
    rt.Build([&] { rt.CreateObject("T2").AddComponent<GameOrientationManager>(); });
    EXPECT_TRUE(GameOrientationManager::instance) << "the next tracker takes the place";
  }
  // Here a live tracker went down with its runtime, without a Destroy call, and the instance must
  // be cleared all the same.
  EXPECT_FALSE(GameOrientationManager::instance);
}

}  // namespace
}  // namespace tw::layout_test

namespace tw::layout_test {
namespace {

// Two runtimes in one process, each with a tracker of its own that follows its own device.
TEST(TrackerLifetimeTest, TwoRuntimesInOneProcessEachTrackTheirOwnDevice) {
  // Bundles a runtime with its tracker so that one of the two can be torn down while the other
  // lives on.
  struct World {
    Runtime rt;
    GameOrientationManager* tracker = nullptr;
    void Start(DO held) {
      rt.SetService(std::make_unique<Screen>()).SetOrientation(SO::AutoRotation);
      Sensors::Get(rt).SetDeviceOrientation(held);
      rt.Build([&] { tracker = &rt.CreateObject("T").AddComponent<GameOrientationManager>(); });
    }
  };
  // Held by pointer so that it can be destroyed before b, which lasts to the end of the test.
  auto a = std::make_unique<World>();
  a->Start(DO::Portrait);
  World b;
  b.Start(DO::LandscapeRight);
  // Of looks up the instance that belongs to the given runtime, so both trackers hold their place
  // at once.
  EXPECT_EQ(GameOrientationManager::instance.Of(a->rt), a->tracker);
  EXPECT_EQ(GameOrientationManager::instance.Of(b.rt), b.tracker)
      << "a's tracker must not make b's a duplicate";
  a->rt.RunFrame(0.1);
  b.rt.RunFrame(0.1);
  // The two devices are held in different classes, so a tracker that read the other runtime's
  // sensors would fail here.
  EXPECT_EQ(a->tracker->GetOrientation(), SO::Portrait);
  EXPECT_EQ(b.tracker->GetDetailedOrientation(), SO::LandscapeRight);
  a.reset();
  // Destroying a's runtime must clear its own entry only; the plain instance then gives b's
  // tracker.
  EXPECT_EQ(GameOrientationManager::instance.get(), b.tracker) << "b's tracker outlives a";
}

}  // namespace
}  // namespace tw::layout_test
