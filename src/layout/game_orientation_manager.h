#pragma once
// The orientation tracker: after the frame hooks of every frame it works out in which class of
// orientation the screen stands, portrait or landscape, and announces a change of class through
// `OrientationChanged`.
//
// The coarse orientation is only ever Portrait or LandscapeLeft (standing for the two classes);
// the detailed one also tells PortraitUpsideDown and LandscapeRight apart, and changes alone
// announce nothing. One tracker lives from the start-up scene on and survives scene switches;
// `instance` names it (and tests false once it is gone). A tracker in mode Off, or any later
// one, destroys its own scene object at creation.

#include "platform/core/component.h"
#include "platform/core/singleton.h"
#include "platform/device/screen.h"

namespace tw {

class GameOrientationManager : public Component {
  TW_COMPONENT(GameOrientationManager, Component)

 public:
  enum class Mode : int { Off = 0, Normal = 1, AlwaysPortrait = 2, AlwaysLandscape = 3 };

  static inline SingletonSlot<GameOrientationManager> instance;

  ScreenOrientation GetOrientation() const { return orientation; }
  ScreenOrientation GetDetailedOrientation() const { return detailedOrientation; }

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;

  Mode operationMode = Mode::Normal;
  Event OrientationChanged;

 private:
  // The new coarse orientation; updates `detailedOrientation` on the way.
  ScreenOrientation CheckOrientation();
  // The screen stands in `o`: set so, or set to rotate and the device held so.
  bool ScreenMatches(ScreenOrientation o) const;

  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
  ScreenOrientation detailedOrientation = ScreenOrientation::LandscapeLeft;
};

}  // namespace tw
