/*
 * Runs a recording subclass of AutoRotateAction through whole frames to check when its two actions
 * are called and when it is subscribed to the tracker's event. A test sets a device orientation,
 * runs a frame so that the tracker can announce a change of class, then reads the recorded calls.
 * The last tests copy the component, since a copy must hold a subscription of its own and leave
 * the original's alone.
 */
#include "layout/auto_rotate_action.h"

#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace tw::layout_test {
namespace {

// Records which action ran, and the orientations it had received by then.
class ActionRecorder final : public AutoRotateAction {
  TW_COMPONENT(ActionRecorder, AutoRotateAction)
 public:
  // The orientation is read during the call, so an entry such as "P PortraitUpsideDown" shows that
  // the field was updated before the action ran.
  void LandscapeAction() override { calls.push_back("L " + Received()); }
  void PortraitAction() override { calls.push_back("P " + Received()); }
  std::vector<std::string> calls;

 private:
  std::string Received() const { return std::string(ScreenOrientationName(detailedOrientation)); }
};

struct ActionTest : LayoutFixture {
  GameOrientationManager* tracker = nullptr;
  ActionRecorder* action = nullptr;
  void Build(bool withTracker = true) {
    rt.Build([&] {
      if (withTracker) tracker = &MakeTracker();
      action = &rt.CreateObject("Panel").AddComponent<ActionRecorder>();
    });
    // This frame starts the components, so the action is subscribed, if it can be, when Build
    // returns.
    Frame();
  }
};

TEST_F(ActionTest, EachChangeOfClassCallsTheMatchingActionWithTheReceivedOrientations) {
  Hold(DO::LandscapeLeft);
  Build();
  EXPECT_TRUE(action->calls.empty()) << "the base start hook applies nothing";
  for (DO d : {DO::PortraitUpsideDown, DO::Portrait, DO::LandscapeRight, DO::FaceUp}) {
    sensors.SetDeviceOrientation(d);
    Frame();
  }
  // Four turns give two calls: Portrait stays in the class of PortraitUpsideDown, and FaceUp names
  // no orientation.
  EXPECT_EQ(action->calls, (std::vector<std::string>{"P PortraitUpsideDown", "L LandscapeRight"}));
  // The coarse value is LandscapeLeft for either landscape side, though the device was last turned
  // to LandscapeRight.
  EXPECT_EQ(action->orientation, SO::LandscapeLeft);
}

TEST_F(ActionTest, ComponentCreatedWithoutATrackerNeverReacts) {
  Hold(DO::LandscapeLeft);
  Build(false);
  // The action has already started in the frame run by Build, so this tracker comes too late for
  // it.
  rt.Build([&] { tracker = &MakeTracker(); });
  Hold(DO::Portrait);
  Frame();
  // Proves that the event did fire, so the empty list below means that the action was not
  // listening.
  ASSERT_EQ(changes, 1);
  EXPECT_TRUE(action->calls.empty());
}

TEST_F(ActionTest, TeardownUnsubscribes) {
  Hold(DO::LandscapeLeft);
  Build();
  ASSERT_EQ(tracker->OrientationChanged.RuntimeListenerCount(),
            2);  // the fixture's and the action's
  rt.Destroy(action->Object());
  Frame();
  EXPECT_EQ(tracker->OrientationChanged.RuntimeListenerCount(), 1);
  Hold(DO::Portrait);
  Frame();  // nothing left to call into
  EXPECT_EQ(changes, 1);
}

// In its frame hook, copies `original` and destroys the copy again: the copy is created but
// never started.
class Copier final : public Component {
  TW_COMPONENT(Copier, Component)
 public:
  void OnFrame() override {
    if (!original) return;
    // Both steps happen inside one hook, so the copy is torn down without having subscribed; that
    // teardown must not remove the original's listener.
    GetRuntime().Destroy(GetRuntime().Instantiate(original->Object(), nullptr));
    original = nullptr;
  }
  Ref<Component> original;
};

TEST_F(ActionTest, CopyGoneBeforeItsStartLeavesTheOriginalSubscribed) {
  Hold(DO::LandscapeLeft);
  Build();
  rt.Build([&] { rt.CreateObject("Copier").AddComponent<Copier>().original = action; });
  Frame();
  ASSERT_EQ(rt.FindAll<ActionRecorder>().size(), 1u);
  Hold(DO::Portrait);
  Frame();
  EXPECT_EQ(action->calls, std::vector<std::string>{"P Portrait"});
}

TEST_F(ActionTest, CopyStartedLaterSubscribesOnItsOwn) {
  Hold(DO::LandscapeLeft);
  Build();
  // Made outside the frame, the copy starts in the next one and subscribes before the turn to
  // portrait.
  auto* copy = rt.Instantiate(action->Object(), nullptr).GetComponent<ActionRecorder>();
  Frame();
  Hold(DO::Portrait);
  Frame();
  EXPECT_EQ(action->calls, std::vector<std::string>{"P Portrait"});
  EXPECT_EQ(copy->calls, std::vector<std::string>{"P Portrait"});
}

}  // namespace
}  // namespace tw::layout_test
