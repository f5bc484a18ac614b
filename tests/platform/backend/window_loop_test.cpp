#include "platform/backend/sdl/sdl_window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "keep_gl_drivers.h"
#include "platform/audio/recording_audio_system.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/io/temp_folder.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {
namespace {

using testing_support::TempFolder;

bool HasDisplay() {
  return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
}

// A canvas of the screen's size with a square of `side` in its middle.
Image& AddSquare(Runtime& runtime, Vec2 screen, float side) {
  SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().SetReferenceResolution(screen);
  SceneObject& quad = canvas.AddChild("Quad");
  quad.Rect().SetSizeDelta({side, side});
  return quad.AddComponent<Image>();
}

// The pixel at the middle of the window's last frame, as its screenshot has it; 0 without one.
std::uint32_t MiddlePixel(Runtime& runtime, const TempFolder& folder, int width, int height) {
  std::string path = folder.File("window.png");
  std::string error;
  if (!runtime.GetService<Renderer>()->SaveScreenshot(path, error)) return 0;
  std::optional<PixelImage> image = ReadPng(path);
  if (!image || image->width != width || image->height != height) return 0;
  return image->pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)];
}

// SDL's off-screen video driver makes real windows nobody sees; asked for by name, the loop
// accepts it, which lets the whole loop run here.
class WindowLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::KeepGlDriversLoaded();
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(WindowLoopTest, RunsFramesIntoTheWindowAndStopsWhenTheApplicationQuits) {
  TempFolder folder;
  Runtime runtime;
  {
    SdlWindowLoop loop(runtime);
    std::string error;
    ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
    ASSERT_NE(runtime.GetService<Screen>(), nullptr);
    EXPECT_EQ(runtime.GetService<Screen>()->Width(), 320);
    EXPECT_EQ(runtime.GetService<Screen>()->Height(), 240);

    AddSquare(runtime, {320, 240}, 100).SetColor({0, 1, 0, 1});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Step(1.0 / 60));
    EXPECT_EQ(runtime.Time().FrameCount(), 3u);
    EXPECT_EQ(MiddlePixel(runtime, folder, 320, 240), 0x00FF00FFu);

    Application::Get(runtime).Quit();
    EXPECT_FALSE(loop.Step(1.0 / 60));
  }
  // The window is gone; the runtime can still run frames, and drawing goes nowhere.
  runtime.RunFrame(1.0 / 60);
  std::string error;
  EXPECT_FALSE(runtime.GetService<Renderer>()->SaveScreenshot(folder.File("gone.png"), error));
  EXPECT_EQ(error, "the window is closed");
}

TEST_F(WindowLoopTest, TellsWhenThePictureStaysTheSameSoThatTheLoopCanSleep) {
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  Image* image = nullptr;
  auto material = std::make_shared<Material>("Shine");
  runtime.Build([&] {
    image = &AddSquare(runtime, {320, 240}, 100);
    image->SetMaterial(material);
  });
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_TRUE(loop.TakePictureChanged());
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_FALSE(loop.TakePictureChanged());
  // A shine band moves by its material alone: the draw list stays, the picture does not.
  material->SetFloat("_ShineLocation", 0.5f);
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_TRUE(loop.TakePictureChanged());
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_FALSE(loop.TakePictureChanged());
  image->SetColor({1, 0, 0, 1});
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_TRUE(loop.TakePictureChanged());
}

TEST_F(WindowLoopTest, AStallCountsAsTheMaximumDeltaButRealTimeCountsAll) {
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  ASSERT_TRUE(loop.StepMeasured(2.0));
  EXPECT_DOUBLE_EQ(runtime.Time().Time(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(runtime.Time().RealtimeSinceStartup(), 2.0);
  runtime.Time().SetMaximumDeltaTime(0.1);
  ASSERT_TRUE(loop.StepMeasured(0.05));
  ASSERT_TRUE(loop.StepMeasured(0.5));
  EXPECT_DOUBLE_EQ(runtime.Time().Time(), 1.0 / 3.0 + 0.05 + 0.1);
  EXPECT_DOUBLE_EQ(runtime.Time().RealtimeSinceStartup(), 2.55);
}

// The renderer is made on a thread while the scene is built; what happens before the first
// frame must neither be lost nor wait for ever.
TEST_F(WindowLoopTest, KeysPressedWhileTheRendererIsMadeReachTheGame) {
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  bool seen = false;
  for (int i = 0; i < 3 && !seen; ++i) {
    ASSERT_TRUE(loop.Step(1.0 / 60));
    seen = runtime.GetService<Input>()->GetKeyDown(Key::Escape);
  }
  EXPECT_TRUE(seen);
}

TEST_F(WindowLoopTest, ResizesAndClosesBeforeItsFirstFrame) {
  {
    // Closed at once: the renderer's thread is waited for and what it made let go.
    Runtime runtime;
    SdlWindowLoop loop(runtime);
    std::string error;
    ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  }
  TempFolder folder;
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  loop.ResizeWindow(200, 160);
  EXPECT_EQ(runtime.GetService<Screen>()->Width(), 200);
  EXPECT_EQ(runtime.GetService<Screen>()->Height(), 160);
  AddSquare(runtime, {200, 160}, 400).SetColor({0, 0, 1, 1});
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_EQ(MiddlePixel(runtime, folder, 200, 160), 0x0000FFFFu);
  EXPECT_TRUE(loop.Error().empty()) << loop.Error();
}

// SDL's dummy driver is not one the renderer is made ahead for: Open makes it on this thread, and
// the frames come out alike.
TEST_F(WindowLoopTest, DrawsAlikeWhereTheRendererIsNotMadeAhead) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TempFolder folder;
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
  AddSquare(runtime, {320, 240}, 100).SetColor({1, 0, 0, 1});
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_EQ(MiddlePixel(runtime, folder, 320, 240), 0xFF0000FFu);
}

// What is rendered ahead for a device (the board's sounds) is left alone without one.
TEST_F(WindowLoopTest, TellsWhetherItsSoundPlaysOnADevice) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    Runtime runtime;
    SdlWindowLoop loop(runtime);
    std::string error;
    ASSERT_TRUE(loop.Open({WindowSize{320, 240}, "test", ""}, error)) << error;
    EXPECT_EQ(loop.HasAudioDevice(), std::string(driver) == "dummy");
    // Another system installed since, as tests and the driver do: it is the one asked.
    AudioSystem::Install(runtime, std::make_unique<RecordingAudioSystem>(runtime.Time()));
    EXPECT_FALSE(loop.HasAudioDevice());
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A browser's: the audio device waits for the first drawn frame and opens at the pass after it.
TEST_F(WindowLoopTest, OpensItsSoundAfterTheFirstDrawnFrameWhenAsked) {
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  WindowOptions options{WindowSize{320, 240}, "test", ""};
  options.audioAfterFirstFrame = true;
  std::string error;
  ASSERT_TRUE(loop.Open(options, error)) << error;
  EXPECT_FALSE(loop.HasAudioDevice());
  AddSquare(runtime, {320, 240}, 100).SetColor({1, 0, 0, 1});
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_FALSE(loop.HasAudioDevice());
  ASSERT_TRUE(loop.Step(1.0 / 60));
  EXPECT_TRUE(loop.HasAudioDevice());
}

TEST(WindowLoop, SaysSoWhenThereIsNoDisplay) {
  if (HasDisplay()) GTEST_SKIP() << "this machine has a display";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  Runtime runtime;
  SdlWindowLoop loop(runtime);
  std::string error;
  EXPECT_FALSE(loop.Open({WindowSize{320, 240}, "test", ""}, error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(loop.Step(1.0 / 60));
  EXPECT_EQ(runtime.Time().FrameCount(), 0u);
}

}  // namespace
}  // namespace tw
