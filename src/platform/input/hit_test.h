#pragma once
// Hit testing: which object a press at a screen point reaches.
//
// Objects are tested in reverse drawing order (topmost first). Only shown objects with a Graphic
// whose raycastTarget is set take part; a point hits one when it lies inside its rectangle (turned
// with the object's rotation) and inside the viewport of every ScrollRect it is drawn in. The
// topmost such object stops the search, whether or not anything on it reacts to presses: what lies
// under it takes nothing. Layout is brought up to date first.

#include "platform/core/runtime.h"

namespace tw {

class Component;
struct PointerEvent;

// The topmost shown raycast target under `pixel` (top-left origin, y down), or nullptr.
SceneObject* RaycastTop(Runtime& runtime, Vec2 pixel);
// Where the wheel at `pixel` goes: the same as RaycastTop, except that a scroll view counts as a
// target anywhere over its viewport, also between the controls of its content, so that the wheel
// scrolls a list wherever the pointer is over it; what lies over the list still takes it first.
SceneObject* WheelTargetAt(Runtime& runtime, Vec2 pixel);
// The component that takes a press at `pixel`: on the raycast target or its nearest ancestor,
// the first whose OnPointerDown would take it; nullptr when none does.
Component* PressTakerAt(Runtime& runtime, Vec2 pixel);
// The first component on `hit` or its ancestors, nearest first, whose OnPointerDown takes `event`;
// nullptr when none does. A hook that changes the components walked does not upset the walk.
Component* FirstPressTaker(SceneObject* hit, const PointerEvent& event);
// The object of PressTakerAt: what the driver reports as "hit".
SceneObject* PointerTargetAt(Runtime& runtime, Vec2 pixel);

}  // namespace tw
