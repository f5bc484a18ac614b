#pragma once
// A headless runtime at the screen size the test is given (width, height), measuring and drawing
// with the real fonts through SDL's off-screen renderer: for tests of how a scene looks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw::scenes_test {

class OffscreenScreenTest : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  // The back-end at the parameter's size; first in a SetUp.
  void OpenScreen() {
    HeadlessOptions options;
    options.width = GetParam().first;
    options.height = GetParam().second;
    backend = std::make_unique<HeadlessBackend>(runtime, options);
    SdlGraphics graphics = CreateOffscreenGraphics();
    backend->SetTextMeasurer(std::move(graphics.measurer));
    backend->SetScreenshotRenderer(std::move(graphics.renderer));
  }
  bool Portrait() const { return GetParam().first < GetParam().second; }
  // "<the tests' build folder>/<stem>_<width>x<height>.png"
  std::string ShotPath(const std::string& stem) const {
    auto [w, h] = GetParam();
    return std::string(TARNWELL_TEST_BINARY_DIR) + "/" + stem + "_" + std::to_string(w) + "x" +
           std::to_string(h) + ".png";
  }
  // The first object of that name anywhere; a failure when there is none.
  SceneObject& Find(const std::string& name) {
    SceneObject* o = runtime.Find("//" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  Runtime runtime;
  std::unique_ptr<HeadlessBackend> backend;
};

}  // namespace tw::scenes_test
