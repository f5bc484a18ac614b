/*
 * Converts between an object's laid-out rectangle and screen pixels, using the mapping of its
 * topmost ancestor. Rotation is applied in layout units about the pivot, before the step to pixels
 * or after the step back from them, because the flip of y would reverse its sense.
 */
#include "platform/ui/screen_space.h"

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/device/screen.h"
#include "platform/ui/ui_system.h"

namespace tw {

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
  Vec2 center = mathf::RotateOffset(r.CanvasRect().Center() - r.CanvasPivot(), r.CanvasRotation(),
                                    r.CanvasPivot());
  return MappingOf(object).PointToPixels(center);
}

bool ContainsScreenPoint(const SceneObject& object, Vec2 pixel) {
  const RectTransform& r = object.Rect();
  Vec2 p = MappingOf(object).ToCanvas(pixel);
  // The point is turned back instead of the rectangle being turned: for an object rotated by 90
  // degrees it goes -90 about the pivot, and a plain unrotated test is then enough.
  return r.CanvasRect().Contains(
      mathf::RotateOffset(p - r.CanvasPivot(), -r.CanvasRotation(), r.CanvasPivot()));
}

}  // namespace tw
