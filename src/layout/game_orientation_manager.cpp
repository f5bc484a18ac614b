#include "layout/game_orientation_manager.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/sensors.h"

namespace tw {

namespace {

// The screen orientation a device orientation stands for; face up, face down and unknown stand
// for none.
std::optional<ScreenOrientation> AsScreenOrientation(DeviceOrientation d) {
  switch (d) {
    case DeviceOrientation::Portrait:
      return ScreenOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown:
      return ScreenOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft:
      return ScreenOrientation::LandscapeLeft;
    case DeviceOrientation::LandscapeRight:
      return ScreenOrientation::LandscapeRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

void GameOrientationManager::Fields(FieldVisitor& v) {
  v.Enum("operationMode", operationMode, {"Off", "Normal", "AlwaysPortrait", "AlwaysLandscape"});
  v.Field("OrientationChanged", OrientationChanged);
  ScreenOrientationField(v, "orientation", orientation);
  ScreenOrientationField(v, "detailedOrientation", detailedOrientation);
}

void GameOrientationManager::OnCreate() {
  // A tracker switched off never tracks: it leaves at once, as a duplicate does.
  if (operationMode == Mode::Off) {
    GetRuntime().Destroy(Object());
    return;
  }
  ClaimSingleton(*this);
}

void GameOrientationManager::OnStart() {
  orientation = ScreenOrientation::LandscapeLeft;
  detailedOrientation = ScreenOrientation::LandscapeLeft;
}

void GameOrientationManager::OnLateFrame() {
  // A tracker on its way out (a duplicate, or one in mode Off) has nothing to announce.
  if (Object().IsPendingDestroy()) return;
  ScreenOrientation o = CheckOrientation();
  if (o == orientation) return;
  orientation = o;
  OrientationChanged.Invoke();  // last: a listener may take the scene down
}

bool GameOrientationManager::ScreenMatches(ScreenOrientation o) const {
  // Both readings are taken afresh at each test, as the platform has them now.
  const Screen* screen = GetRuntime().GetService<Screen>();
  ScreenOrientation setting = screen ? screen->Orientation() : ScreenOrientation::AutoRotation;
  if (setting == o) return true;
  if (setting != ScreenOrientation::AutoRotation) return false;
  return AsScreenOrientation(Sensors::Get(GetRuntime()).GetDeviceOrientation()) == o;
}

ScreenOrientation GameOrientationManager::CheckOrientation() {
  using SO = ScreenOrientation;
  switch (operationMode) {
    case Mode::AlwaysLandscape:
      detailedOrientation =
          ScreenMatches(SO::LandscapeRight) ? SO::LandscapeRight : SO::LandscapeLeft;
      return SO::LandscapeLeft;
    case Mode::AlwaysPortrait:
      detailedOrientation =
          ScreenMatches(SO::PortraitUpsideDown) ? SO::PortraitUpsideDown : SO::Portrait;
      return SO::Portrait;
    case Mode::Normal:
      // The first that holds decides; each detailed orientation maps onto its class.
      for (SO detailed :
           {SO::Portrait, SO::PortraitUpsideDown, SO::LandscapeLeft, SO::LandscapeRight}) {
        if (!ScreenMatches(detailed)) continue;
        detailedOrientation = detailed;
        return detailed == SO::Portrait || detailed == SO::PortraitUpsideDown ? SO::Portrait
                                                                              : SO::LandscapeLeft;
      }
      return orientation;  // lying flat or undetermined: keep what was known
    default:
      return orientation;
  }
}

}  // namespace tw
