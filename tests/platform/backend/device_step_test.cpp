// Device readings set through the driver reach the components in the very next frame, in both
// back-ends: the frame's device step comes before every hook.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "keep_gl_drivers.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/device/sensors.h"
#include "platform/driver/driver.h"

namespace tw {
namespace {

// Keeps the x acceleration read in each frame's hook, so seen[i] is what a component could observe
// in frame i.
class Tilt : public Component {
  TW_COMPONENT(Tilt, Component)
 public:
  void OnFrame() override { seen.push_back(Sensors::Get(GetRuntime()).Acceleration().x); }
  std::vector<float> seen;
};

// Turns the driver's "step" op into one frame of whichever back-end the test wraps, which lets the
// same check run against both.
class StepHost final : public DriverHost {
 public:
  explicit StepHost(std::function<void()> step) : step_(std::move(step)) {}
  void RunFrame() override { step_(); }
  double FrameDelta() const override { return 1.0 / 60; }
  bool Screenshot(const std::string&, std::string&) override { return false; }

 private:
  std::function<void()> step_;
};

// The first step runs before any reading is set and records 0. The reading arrives between two
// frames, so the second step must already record 0.5; a device step placed after the hooks would
// leave seen[1] at 0.
void ExpectSeenInTheNextFrame(Runtime& runtime, DriverHost& host) {
  Tilt* tilt = nullptr;
  runtime.Build([&] { tilt = &runtime.CreateObject("Tilt").AddComponent<Tilt>(); });
  Driver driver(runtime, host);
  driver.HandleLine(R"({"op": "step"})");
  driver.HandleLine(R"({"op": "device", "acceleration": [0.5, -0.5, 0]})");
  driver.HandleLine(R"({"op": "step"})");
  ASSERT_EQ(tilt->seen.size(), 2u);
  EXPECT_FLOAT_EQ(tilt->seen[0], 0.0f);
  EXPECT_FLOAT_EQ(tilt->seen[1], 0.5f);
}

TEST(DeviceStep, HeadlessReadingIsSeenInTheNextFrame) {
  Runtime runtime;
  HeadlessBackend backend(runtime, {});
  StepHost host([&] { backend.Step(1); });
  ExpectSeenInTheNextFrame(runtime, host);
}

TEST(DeviceStep, WindowReadingIsSeenInTheNextFrame) {
  // SDL reads these variables when its subsystems start, so they must be set before the loop
  // opens.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  test::KeepGlDriversLoaded();
  Runtime runtime;
  {
    // The block destroys the loop before the runtime it refers to, leaving the runtime usable for
    // the last frame below.
    SdlWindowLoop loop(runtime);
    std::string error;
    ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
    StepHost host([&] { loop.Step(1.0 / 60); });
    ExpectSeenInTheNextFrame(runtime, host);
  }
  unsetenv("SDL_VIDEODRIVER");
  runtime.RunFrame(1.0 / 60);  // the loop's device step went with it
}

}  // namespace
}  // namespace tw
