/*
 * Builds rectangle settings records and hands them to objects as a portrait and landscape pair.
 * The placement helpers all go through Placement, so the anchored position is derived in one spot.
 * Orient stores two finished records on a new switch component, and OrientLandscape takes the
 * portrait one from the object itself.
 */
#include "scenes/orientation_building.h"

#include "layout/auto_rotate_set_rect_transform.h"
#include "layout/game_orientation_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

RectTransformSettings Placement(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax,
                                Vec2 pivot) {
  RectTransformSettings s;
  s.anchorMin = anchorMin;
  s.anchorMax = anchorMax;
  s.offsetMin = offsetMin;
  s.offsetMax = offsetMax;
  s.pivot = pivot;
  // The pivot's point between the two offsets: x from 10 to 110 with pivot 0.5 gives 60.
  s.anchoredPosition = {offsetMin.x + (offsetMax.x - offsetMin.x) * pivot.x,
                        offsetMin.y + (offsetMax.y - offsetMin.y) * pivot.y};
  s.anchoredPosition3D = {s.anchoredPosition.x, s.anchoredPosition.y, 0};
  return s;
}

RectTransformSettings NodePlacement(Place p) {
  // Layout y grows downwards but offsets grow upwards, hence the negations: y 20 with height 50
  // gives offsets -70 to -20, and pivot y 1 anchors at -20.
  return Placement({0, 1}, {0, 1}, {p.x, -p.y - p.height}, {p.x + p.width, -p.y}, {0, 1});
}

RectTransformSettings CentredPlacement(Vec2 size) {
  return Placement({0.5f, 0.5f}, {0.5f, 0.5f}, {-size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2},
                   {0.5f, 0.5f});
}

RectTransformSettings CurrentPlacement(const RectTransform& rect) {
  return Placement(rect.AnchorMin(), rect.AnchorMax(), rect.OffsetMin(), rect.OffsetMax(),
                   rect.Pivot());
}

AutoRotateSetRectTransform& Orient(SceneObject& object, const RectTransformSettings& portrait,
                                   const RectTransformSettings& landscape) {
  auto& turn = object.AddComponent<AutoRotateSetRectTransform>();
  turn.portraitRectXform = portrait;
  turn.landscapeRectXform = landscape;
  return turn;
}

AutoRotateSetRectTransform& OrientLandscape(SceneObject& object,
                                            const RectTransformSettings& landscape) {
  // Reads the rectangle at the time of the call, so finish the portrait placement first.
  return Orient(object, CurrentPlacement(object.Rect()), landscape);
}

SceneObject* FindPath(SceneObject& root, std::string_view path) {
  SceneObject* at = &root;
  // An empty path yields the root itself; a missing child ends the walk with null.
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    // Without a slash this was the last name, and emptying the path ends the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

void BuildOrientationTracker(Runtime& runtime) {
  runtime.CreateObject("GameOrientationManager")
      .AddComponent<GameOrientationManager>()
      .operationMode = GameOrientationManager::Mode::Normal;
}

}  // namespace tw
