#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_system.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/device/sensors.h"
#include "platform/io/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {
namespace {

using testing_support::TempFolder;

TEST(HeadlessBackend, FramesAdvanceOnlyWhenToldByTheFixedDelta) {
  Runtime runtime;
  HeadlessOptions options;
  options.frameSeconds = 0.05;
  HeadlessBackend backend(runtime, options);
  EXPECT_EQ(runtime.Time().FrameCount(), 0u);
  backend.Step(3);
  EXPECT_EQ(runtime.Time().FrameCount(), 3u);
  EXPECT_NEAR(runtime.Time().RealtimeSinceStartup(), 0.15, 1e-9);
  // A wait is turned into whole frames: 1.0 / 0.05 gives 20, 0.01 is raised to 1, and 0 runs none.
  // With the 3 frames stepped before, that makes 24 frames of 0.05 s, the 1.2 s expected below.
  EXPECT_EQ(backend.Wait(1.0), 20);
  EXPECT_EQ(backend.Wait(0.01), 1) << "a wait shorter than a frame still runs one";
  EXPECT_EQ(backend.Wait(0), 0);
  EXPECT_NEAR(runtime.Time().RealtimeSinceStartup(), 1.2, 1e-9);
}

TEST(HeadlessBackend, ALongFixedDeltaIsNeverCapped) {
  Runtime runtime;
  HeadlessOptions options;
  options.frameSeconds = 2.0;
  HeadlessBackend backend(runtime, options);
  backend.Step(1);
  // Both clocks must take the whole 2 s frame; a limit on the frame delta would show up as a
  // smaller value here.
  EXPECT_DOUBLE_EQ(runtime.Time().Time(), 2.0);
  EXPECT_DOUBLE_EQ(runtime.Time().RealtimeSinceStartup(), 2.0);
}

TEST(HeadlessBackend, WiresTheTestDoubles) {
  Runtime runtime;
  HeadlessOptions options;
  options.width = 300;
  options.height = 200;
  HeadlessBackend backend(runtime, options);
  // The pointer form of dynamic_cast gives null for any other audio system, so this pins the
  // concrete type.
  EXPECT_NE(dynamic_cast<RecordingAudioSystem*>(&AudioSystem::Get(runtime)), nullptr);
  ASSERT_NE(runtime.GetService<Screen>(), nullptr);
  EXPECT_EQ(runtime.GetService<Screen>()->Width(), 300);
  EXPECT_EQ(runtime.GetService<Screen>()->Height(), 200);
  Sensors::Get(runtime).SetDeviceOrientation(DeviceOrientation::FaceUp);
  EXPECT_EQ(Sensors::Get(runtime).GetDeviceOrientation(), DeviceOrientation::FaceUp);
  runtime.Prefs().SetInt("K", 4);
  backend.Step();
  EXPECT_EQ(runtime.Prefs().GetInt("K"), 4);
}

TEST(HeadlessBackend, AGivenPreferenceFileOutlivesTheRun) {
  TempFolder folder;
  HeadlessOptions options;
  options.prefsFile = folder.File("prefs.db");
  {
    // Both objects end with this block, so the second runtime can know the value only through the
    // file.
    Runtime runtime;
    HeadlessBackend backend(runtime, options);
    runtime.Prefs().SetString("Screen_Language", "1");
    backend.Step();
  }
  Runtime runtime;
  HeadlessBackend backend(runtime, options);
  EXPECT_EQ(runtime.Prefs().GetString("Screen_Language"), "1");
}

TEST(HeadlessBackend, ScreenshotsDrawTheCurrentFrameOffScreen) {
  TempFolder folder;
  Runtime runtime;
  HeadlessOptions options;
  options.width = 64;
  options.height = 48;
  HeadlessBackend backend(runtime, options);
  EXPECT_FALSE(backend.Screenshot(folder.File("none.png"))) << "no renderer was given";

  backend.SetScreenshotRenderer(CreateOffscreenGraphics().renderer);
  SceneObject& canvas = runtime.CreateObject("Canvas");
  // The reference resolution equals the 64 by 48 screen, so a canvas unit is one pixel and the
  // quad is 32 by 24 pixels.
  canvas.AddComponent<Canvas>().SetReferenceResolution({64, 48});
  SceneObject& quad = canvas.AddChild("Quad");
  quad.Rect().SetSizeDelta({32, 24});
  quad.AddComponent<Image>().SetColor({1, 0, 0, 1});
  backend.Step();
  std::string path = folder.File("shot.png");
  ASSERT_TRUE(backend.Screenshot(path));
  auto image = ReadPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 64);
  // Pixels are stored row by row with red in the top byte and alpha in the lowest, so row 24,
  // column 32 is index 24 * 64 + 32 = 1568 and opaque red is 0xFF0000FF.
  EXPECT_EQ(image->pixels[size_t(24) * 64 + 32], 0xFF0000FFu) << "the centre is the red quad";
  // The shift drops alpha, leaving only the colour to compare with black.
  EXPECT_EQ(image->pixels[0] >> 8, 0u) << "the corner is the clear colour";
}

}  // namespace
}  // namespace tw
