#include "platform/backend/sdl/sdl_renderer_maker.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "keep_gl_drivers.h"

namespace tw {
namespace {

// SDL's off-screen video driver makes real windows (and GL contexts) nobody sees.
class RendererMakerTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::KeepGlDriversLoaded();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("maker", 0, 0, 64, 48, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  SDL_Window* window_ = nullptr;
};

// Made on a thread or here, the renderer draws on this thread: a context left current on the
// maker's thread could not be used here.
TEST_P(RendererMakerTest, TheRendererItMakesDrawsOnTheTakingThread) {
  RendererMaker maker(window_, GetParam());
  std::string error;
  SDL_Renderer* renderer = maker.Take(error);
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_EQ(maker.Take(error), nullptr);  // once only
  ASSERT_EQ(SDL_SetRenderDrawColor(renderer, 0x20, 0x40, 0x80, 0xFF), 0) << SDL_GetError();
  ASSERT_EQ(SDL_RenderClear(renderer), 0) << SDL_GetError();
  Uint32 pixel = 0;
  SDL_Rect one{10, 10, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
      << SDL_GetError();
  EXPECT_EQ(pixel, 0xFF204080u);
  SDL_DestroyRenderer(renderer);
}

TEST_P(RendererMakerTest, ARendererNobodyTookGoesWithTheMaker) {
  // Nothing to see but that it ends: the thread is waited for and the renderer destroyed, which
  // the sanitizers watch.
  { RendererMaker maker(window_, GetParam()); }
  RendererMaker again(window_, GetParam());
  std::string error;
  SDL_Renderer* renderer = again.Take(error);
  EXPECT_NE(renderer, nullptr) << error;  // the window has no renderer left behind
  SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(AheadOrNot, RendererMakerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnAThread" : "WhenTaken";
                         });

TEST(RendererMaker, MakesAheadOnlyWhereTheVideoDriverAllowsIt) {
  for (auto [driver, ahead] : {std::pair{"x11", true},
                               {"offscreen", true},
                               {"wayland", false},
                               {"cocoa", false},
                               {"windows", false}})
    EXPECT_EQ(MakesRendererAhead(driver), ahead) << driver;
  EXPECT_FALSE(MakesRendererAhead(nullptr));
}

}  // namespace
}  // namespace tw
