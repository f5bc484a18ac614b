/*
 * Forwards the orientation class to two scene events; subscribing comes first, then the event for
 * the current class fires.
 */
#include "layout/auto_rotate_external_actions.h"

namespace tw {

void AutoRotateExternalActions::Fields(FieldVisitor& v) {
  AutoRotateAction::Fields(v);
  v.Field("PortraitOrientation", PortraitOrientation);
  v.Field("LandscapeOrientation", LandscapeOrientation);
}

void AutoRotateExternalActions::OnStart() {
  AutoRotateAction::OnStart();
  ActForCurrentClass();
}

}  // namespace tw
