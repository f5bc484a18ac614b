#pragma once
// From layout units to screen pixels and back.
//
// Every root object is laid out on its own: a root with a Canvas in that canvas's units, any other
// root in window points (pixels / pixel density). Layout units are y up with the origin at the
// lower left; screen pixels are y down with the origin at the top left.

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace tw {

class SceneObject;

struct CanvasMapping {
  float scale = 1;         // pixels per layout unit
  float screenHeight = 0;  // pixels

  PixelRect ToPixels(const Rect& canvasRect) const {
    return {canvasRect.x * scale, screenHeight - (canvasRect.y + canvasRect.height) * scale,
            canvasRect.width * scale, canvasRect.height * scale};
  }
  Vec2 PointToPixels(Vec2 canvasPoint) const {
    return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
  }
  Vec2 ToCanvas(Vec2 pixel) const { return {pixel.x / scale, (screenHeight - pixel.y) / scale}; }
  // A move on screen as a move in layout units.
  Vec2 DeltaToCanvas(Vec2 pixelDelta) const {
    return {pixelDelta.x / scale, -pixelDelta.y / scale};
  }
};

// The mapping of the canvas `object` is laid out in (as of the last layout).
CanvasMapping MappingOf(const SceneObject& object);
// The object's unrotated rectangle in screen pixels, and its rotation about its pivot
// (degrees, counter-clockwise on screen).
PixelRect ScreenRect(const SceneObject& object);
float ScreenRotation(const SceneObject& object);
// The screen point at the centre of the object's rectangle, rotation included.
Vec2 ScreenCenter(const SceneObject& object);
// True when `pixel` lies inside the object's rectangle, rotation included.
bool ContainsScreenPoint(const SceneObject& object, Vec2 pixel);

}  // namespace tw
