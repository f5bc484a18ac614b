#pragma once
// A runtime with the UI layer on a 720 x 1280 screen, a canvas at scale 1 and a renderer that
// keeps the last frame's items. Objects are placed by their centre in canvas units (y up).

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/install_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace tw::test {

class RecordingRenderer final : public Renderer {
 public:
  void BeginFrame(int width, int height, Color clearColor) override {
    items.clear();
    size = {float(width), float(height)};
    clear = clearColor;
    ++frames;
  }
  void Draw(const DrawItem& item) override { items.push_back(item); }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&, std::string&) override { return false; }

  std::vector<DrawItem> items;
  Vec2 size;
  Color clear;
  int frames = 0;
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(InstallUi(rt)) {
    rt.GetService<Screen>()->SetSize(720, 1280);
    renderer = &static_cast<RecordingRenderer&>(
        rt.SetService<Renderer>(std::make_unique<RecordingRenderer>()));
  }

  Screen& GetScreen() { return *rt.GetService<Screen>(); }
  Input& GetInput() { return *rt.GetService<Input>(); }

  // Call inside rt.Build.
  SceneObject& MakeCanvas(const char* name = "Canvas") {
    SceneObject& o = rt.CreateObject(name);
    Canvas& c = o.AddComponent<Canvas>();
    c.SetReferenceResolution({720, 1280});
    return o;
  }
  // A child of `parent` anchored at its lower-left corner, centred on `center`.
  static SceneObject& Box(SceneObject& parent, const char* name, Vec2 center, Vec2 size) {
    SceneObject& o = parent.AddChild(name);
    o.Rect().SetAnchors({0, 0}, {0, 0});
    o.Rect().SetAnchoredPosition(center);
    o.Rect().SetSizeDelta(size);
    return o;
  }
  static Image& ImageBox(SceneObject& parent, const char* name, Vec2 center, Vec2 size) {
    return Box(parent, name, center, size).AddComponent<Image>();
  }

  void Frame() { rt.RunFrame(1.0 / 60); }
  // Canvas units at scale 1 to screen pixels.
  static Vec2 Px(Vec2 canvas) { return {canvas.x, 1280 - canvas.y}; }
  void Tap(Vec2 canvas) {
    GetInput().InjectTap(Px(canvas));
    Frame();
  }

  Runtime rt;
  UiSystem& ui;
  RecordingRenderer* renderer = nullptr;
};

}  // namespace tw::test
