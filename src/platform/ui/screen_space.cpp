#include "platform/ui/screen_space.h"

#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/device/screen.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

Vec2 Rotate(Vec2 p, Vec2 about, float degrees) {
  float rad = degrees * mathf::kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  Vec2 d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

}  // namespace

CanvasMapping MappingOf(const SceneObject& object) {
  const SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (UiSystem* ui = UiSystem::Of(object.GetRuntime())) return ui->MappingOfRoot(*root);
  CanvasMapping mapping;
  if (Screen* screen = object.GetRuntime().GetService<Screen>()) {
    mapping.screenHeight = float(screen->Height());
    mapping.scale = screen->PixelDensity();
  }
  return mapping;
}

PixelRect ScreenRect(const SceneObject& object) {
  return MappingOf(object).ToPixels(object.Rect().CanvasRect());
}

float ScreenRotation(const SceneObject& object) {
  return object.Rect().CanvasRotation();
}

Vec2 ScreenCenter(const SceneObject& object) {
  const RectTransform& r = object.Rect();
  Vec2 center = Rotate(r.CanvasRect().Center(), r.CanvasPivot(), r.CanvasRotation());
  return MappingOf(object).PointToPixels(center);
}

bool ContainsScreenPoint(const SceneObject& object, Vec2 pixel) {
  const RectTransform& r = object.Rect();
  Vec2 p = MappingOf(object).ToCanvas(pixel);
  return r.CanvasRect().Contains(Rotate(p, r.CanvasPivot(), -r.CanvasRotation()));
}

}  // namespace tw
