#pragma once
// Invokes PortraitOrientation or LandscapeOrientation with the orientation class, at start and at
// every change, so that the scene can attach any other reaction.

#include "layout/auto_rotate_action.h"

namespace tw {

class AutoRotateExternalActions final : public AutoRotateAction {
  TW_COMPONENT(AutoRotateExternalActions, AutoRotateAction)

 public:
  void LandscapeAction() override { LandscapeOrientation.Invoke(); }
  void PortraitAction() override { PortraitOrientation.Invoke(); }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  Event PortraitOrientation;
  Event LandscapeOrientation;
};

}  // namespace tw
