// The image colour flash: its cycle, pause, reset, the scaled clock and the defaults.

#include "effects/image_flash_controller.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

constexpr Color kRed{1, 0, 0, 1};

// Frames of 0.25 s (exact in binary) against the default period of 3 s: six frames climb to
// half the period, one overshoots, one turns, and so on back.
constexpr double kFrame = 0.25;

class FlashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Build([](ImageFlashController&) {});
  }

  template <class Configure>
  void Build(Configure configure) {
    rt = std::make_unique<Runtime>();
    rt->Build([&] {
      SceneObject& o = rt->CreateObject("Picture");
      image = &o.AddComponent<Image>();
      image->SetColor(kRed);
      flash = &o.AddComponent<ImageFlashController>();
      flash->image = image;
      configure(*flash);
    });
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) rt->RunFrame(dt);
  }
  // The grey level of a white-to-black flash, checked to be a grey.
  float Grey() const {
    Color c = image->color();
    EXPECT_FLOAT_EQ(c.g, c.r);
    EXPECT_FLOAT_EQ(c.b, c.r);
    EXPECT_FLOAT_EQ(c.a, 1);
    return c.r;
  }

  std::unique_ptr<Runtime> rt;
  Image* image = nullptr;
  ImageFlashController* flash = nullptr;
};

TEST_F(FlashTest, WaitsPausedWithTheImagesOwnColourUntilResumed) {
  Frames(20);
  EXPECT_TRUE(flash->IsPaused());
  EXPECT_EQ(image->color(), kRed);
}

TEST_F(FlashTest, OneCycleGoesFromWhiteToBlackAndBackWithAStillFrameAtEachTurn) {
  Frames(1);
  flash->Resume();
  // Grey level after each frame from the resume on.
  const float expected[] = {
      5.0f / 6, 4.0f / 6, 3.0f / 6, 2.0f / 6, 1.0f / 6, 0,  // half a period down to black
      0,                                                    // past half: still black
      0,                                                    // the turn
      1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1,  // back up to white
      1,                                                    // below zero: still white
      1,                                                    // the turn
      5.0f / 6,                                             // the next cycle
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    Frames(1);
    EXPECT_NEAR(Grey(), expected[i], 1e-6f);
  }
  EXPECT_FALSE(flash->IsPaused());
}

TEST_F(FlashTest, DarkensOverHalfThePeriodAndLightensOverTheOtherHalfAtSixtyFramesASecond) {
  Frames(1);
  flash->Resume();
  Frames(45, 1.0 / 60);
  EXPECT_NEAR(Grey(), 0.5f, 0.01f);
  Frames(45, 1.0 / 60);
  EXPECT_NEAR(Grey(), 0, 0.02f);
  Frames(90, 1.0 / 60);
  EXPECT_NEAR(Grey(), 1, 0.03f);
}

TEST_F(FlashTest, PauseFreezesTheBlendAndResumeGoesOnFromIt) {
  Frames(1);
  flash->Resume();
  Frames(3);
  flash->Pause();
  Frames(10);
  EXPECT_NEAR(Grey(), 0.5f, 1e-6f);
  EXPECT_TRUE(flash->IsPaused());
  flash->Resume();
  Frames(1);
  EXPECT_NEAR(Grey(), 2.0f / 6, 1e-6f);
}

TEST_F(FlashTest, ResetPutsBackTheColourFromStartAndTheNextFrameBeginsAFreshCycle) {
  const struct {
    const char* name;
    int framesBefore;  // into the cycle before the reset
  } cases[] = {{"darkening", 3}, {"at the turn", 8}, {"lightening", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Frames(1);
    flash->Resume();
    Frames(c.framesBefore);
    flash->Reset();
    EXPECT_EQ(image->color(), kRed);
    EXPECT_FALSE(flash->IsPaused());
    Frames(1);
    EXPECT_NEAR(Grey(), 5.0f / 6, 1e-6f);
  }
}

TEST_F(FlashTest, ResetWhilePausedRestoresTheColourAndStaysPaused) {
  Frames(1);
  flash->Resume();
  Frames(2);
  flash->Pause();
  flash->Reset();
  Frames(5);
  EXPECT_EQ(image->color(), kRed);
  EXPECT_TRUE(flash->IsPaused());
}

TEST_F(FlashTest, StandsStillWhileTheTimeScaleIsZeroAlsoAtTheTurns) {
  for (int framesBefore : {2, 6, 7, 14, 15}) {
    SCOPED_TRACE(testing::Message() << framesBefore << " frames into the cycle");
    SetUp();
    Frames(1);
    flash->Resume();
    Frames(framesBefore);
    const Color before = image->color();
    rt->Time().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(image->color(), before);
  }
}

TEST_F(FlashTest, StartsRunningWhenNotStartedAsPaused) {
  Build([](ImageFlashController& f) {
    f.startAsPaused = false;
    f.startColor = {0, 0, 1, 1};
    f.endColor = {1, 1, 0, 0};
    f.period = 2;
  });
  Frames(1);  // start, then the first step: 0.25 of the way
  EXPECT_FALSE(flash->IsPaused());
  Color c = image->color();
  EXPECT_NEAR(c.r, 0.25f, 1e-6f);
  EXPECT_NEAR(c.b, 0.75f, 1e-6f);
  EXPECT_NEAR(c.a, 0.75f, 1e-6f);
}

TEST_F(FlashTest, APeriodOfZeroOrAMissingImageChangesNothing) {
  Build([](ImageFlashController& f) {
    f.startAsPaused = false;
    f.period = 0;
  });
  Frames(10);
  EXPECT_EQ(image->color(), kRed);

  Build([](ImageFlashController& f) { f.image = nullptr; });
  Frames(1);
  flash->Resume();
  flash->Reset();
  Frames(10);
  EXPECT_EQ(image->color(), kRed);
}

}  // namespace
}  // namespace tw
