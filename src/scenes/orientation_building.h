#pragma once
// Helpers for the scenes' two layouts, portrait and landscape: settings records written the way
// the builders place things, and the rectangle switch that carries them.
//
// Every record keeps the pivot the object already has (the switch writes the pivot last, and a
// pivot that changed would move the rectangle), with an anchored position that agrees with its
// offsets, so that a record reads the same whichever of its parts a switch applies.

#include <string_view>

#include "layout/rect_transform_settings.h"
#include "scenes/scene_building.h"

namespace tw {

class AutoRotateSetRectTransform;
class RectTransform;
class Runtime;
class SceneObject;

// A rectangle between two anchors and its offsets from them, with `pivot`.
RectTransformSettings Placement(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax,
                                Vec2 pivot);
// What `Node` makes: a rectangle at `p` from the parent's top-left corner.
RectTransformSettings NodePlacement(Place p);
// A rectangle of `size` in the middle of its parent, pivot in its centre.
RectTransformSettings CentredPlacement(Vec2 size);
// The rectangle's placement as it stands.
RectTransformSettings CurrentPlacement(const RectTransform& rect);

// Puts `portrait` in the portrait class and `landscape` in the landscape class on `object`.
AutoRotateSetRectTransform& Orient(SceneObject& object, const RectTransformSettings& portrait,
                                   const RectTransformSettings& landscape);
// As built in portrait, `landscape` in the landscape class.
AutoRotateSetRectTransform& OrientLandscape(SceneObject& object,
                                            const RectTransformSettings& landscape);

// The object at `path` ("Header/txtTitle") below `root`, or nullptr.
SceneObject* FindPath(SceneObject& root, std::string_view path);

// The orientation tracker, on its own root object: first in a builder, before anything that
// switches with it, so that it has started when they do. Kept across scenes; a later scene's
// copy removes itself.
void BuildOrientationTracker(Runtime& runtime);

}  // namespace tw
