#pragma once
// The base of the components that change the user interface with the orientation class: it
// listens to the tracker's OrientationChanged and calls PortraitAction or LandscapeAction, which
// derived classes fill in.
//
// The start hook subscribes when a tracker exists at that moment; the teardown hook unsubscribes.
// A derived class's own start hook first runs this one, then applies the settings for the
// tracker's current class; this one applies nothing.

#include "platform/core/component.h"
#include "platform/device/screen.h"

namespace tw {

class GameOrientationManager;

class AutoRotateAction : public Component {
  TW_COMPONENT(AutoRotateAction, Component)

 public:
  AutoRotateAction() = default;
  // A copy has not subscribed to anything yet.
  AutoRotateAction(const AutoRotateAction& other);

  virtual void LandscapeAction() {}
  virtual void PortraitAction() {}

  // The change handler: takes the tracker's orientations, then dispatches by the coarse one.
  void Action();

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnTeardown() override;

  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  ScreenOrientation detailedOrientation = ScreenOrientation::LandscapeLeft;

 protected:
  // For the start hooks of derived classes: calls the action of the tracker's current class, if
  // there is a tracker and it has worked one out. The received orientations stay as they are.
  void ActForCurrentClass();

 private:
  // Portrait or landscape action for the coarse orientation; any other does nothing.
  void ActFor(ScreenOrientation coarse);

  // The tracker subscribed to, so that the listener is taken off the same one.
  Ref<GameOrientationManager> subscribedTo;
  int listenerId = 0;
};

}  // namespace tw
