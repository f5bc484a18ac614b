/*
 * Connects a component to the orientation tracker's change event for the span between its start
 * and its teardown. The event leads to Action, which stores both orientations and hands the coarse
 * one to ActFor; ActForCurrentClass enters at ActFor directly.
 */
#include "layout/auto_rotate_action.h"

#include "layout/game_orientation_manager.h"

namespace tw {

// subscribedTo and listenerId keep their defaults, so the copy's teardown cannot remove the
// original's listener.
AutoRotateAction::AutoRotateAction(const AutoRotateAction& other)
    : Component(other),
      orientation(other.orientation),
      detailedOrientation(other.detailedOrientation) {}

void AutoRotateAction::Fields(FieldVisitor& v) {
  ScreenOrientationField(v, "orientation", orientation);
  ScreenOrientationField(v, "detailedOrientation", detailedOrientation);
}

void AutoRotateAction::OnStart() {
  GameOrientationManager* tracker = GameOrientationManager::instance.Of(GetRuntime());
  if (!tracker) return;
  subscribedTo = tracker;
  // The listener holds a handle, not `this`: it does nothing once this component is gone.
  listenerId = tracker->OrientationChanged.AddListener([self = Ref<AutoRotateAction>(this)] {
    if (self) self->Action();
  });
}

void AutoRotateAction::OnTeardown() {
  if (GameOrientationManager* tracker = subscribedTo.get())
    tracker->OrientationChanged.RemoveListener(listenerId);
  subscribedTo = nullptr;
}

void AutoRotateAction::ActForCurrentClass() {
  if (GameOrientationManager* tracker = GameOrientationManager::instance.Of(GetRuntime()))
    ActFor(tracker->GetOrientation());
}

void AutoRotateAction::Action() {
  GameOrientationManager* tracker = GameOrientationManager::instance.Of(GetRuntime());
  if (!tracker) return;
  // Stored before the dispatch, so that a derived action already sees the new values.
  orientation = tracker->GetOrientation();
  detailedOrientation = tracker->GetDetailedOrientation();
  ActFor(orientation);
}

// AutoRotation, the tracker's value before its own start, matches neither branch.
void AutoRotateAction::ActFor(ScreenOrientation coarse) {
  if (coarse == ScreenOrientation::LandscapeLeft)
    LandscapeAction();
  else if (coarse == ScreenOrientation::Portrait)
    PortraitAction();
}

}  // namespace tw
