/*
 * Finds the topmost object under a pixel by walking the scene in drawing order, then climbs its
 * parents for the component that takes a press there. RaycastTop does the walk and FirstPressTaker
 * the climb; PressTakerAt joins them with a probe event, and PointerTargetAt reduces the answer to
 * an object. WheelTargetAt makes its own walk and leaves the climb to its caller.
 */
#include "platform/input/hit_test.h"

#include <vector>

#include "platform/core/pointer_event.h"
#include "platform/core/scene_object.h"
#include "platform/ui/draw_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

bool InsideClip(const std::optional<PixelRect>& clip, Vec2 p) {
  return !clip || Contains(*clip, p);
}

bool HasRaycastGraphic(const SceneObject& object) {
  for (auto& c : object.Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget()) return true;
  return false;
}

}  // namespace

SceneObject* RaycastTop(Runtime& runtime, Vec2 pixel) {
  UiSystem* ui = UiSystem::Of(runtime);
  if (!ui) return nullptr;
  ui->EnsureLayout();
  // Later in drawing order is on top, so the last hit wins.
  SceneObject* top = nullptr;
  WalkDrawOrder(*ui, [&](SceneObject& object, const WalkStop& at) {
    // A destroyed object is still drawn until the frame ends, but takes no more input.
    if (!object.IsPendingDestroy() && InsideClip(at.clip, pixel) && HasRaycastGraphic(object) &&
        ContainsScreenPoint(object, pixel))
      top = &object;
  });
  return top;
}

SceneObject* WheelTargetAt(Runtime& runtime, Vec2 pixel) {
  UiSystem* ui = UiSystem::Of(runtime);
  if (!ui) return nullptr;
  ui->EnsureLayout();
  SceneObject* top = nullptr;
  WalkDrawOrder(*ui, [&](SceneObject& object, const WalkStop& at) {
    if (object.IsPendingDestroy() || !InsideClip(at.clip, pixel)) return;
    if (HasRaycastGraphic(object) && ContainsScreenPoint(object, pixel)) {
      top = &object;
    } else if (auto* scroll = object.GetComponent<ScrollRect>()) {
      // Reached only when the object's own graphic was not hit. Content drawn later still replaces
      // the view: over a button in the list the button wins, in a gap between buttons the view
      // stays on top.
      RectTransform* view = scroll->Viewport();
      if (view && ContainsScreenPoint(view->Object(), pixel)) top = &object;
    }
  });
  return top;
}

Component* FirstPressTaker(SceneObject* hit, const PointerEvent& event) {
  for (SceneObject* o = hit; o; o = o->Parent()) {
    // Weak copies, because OnPointerDown may add or remove components while this loop runs; one
    // destroyed meanwhile reads as null and is skipped.
    std::vector<Ref<Component>> components;
    for (auto& c : o->Components()) components.emplace_back(c.get());
    for (Ref<Component>& c : components)
      if (c && c->OnPointerDown(event)) return c.get();
  }
  return nullptr;
}

Component* PressTakerAt(Runtime& runtime, Vec2 pixel) {
  PointerEvent probe;
  probe.position = probe.pressPosition = pixel;
  // Lets OnPointerDown answer whether it would take the press without starting one; hover and the
  // click check in Input depend on that.
  probe.probe = true;
  return FirstPressTaker(RaycastTop(runtime, pixel), probe);
}

SceneObject* PointerTargetAt(Runtime& runtime, Vec2 pixel) {
  Component* taker = PressTakerAt(runtime, pixel);
  return taker ? &taker->Object() : nullptr;
}

}  // namespace tw
