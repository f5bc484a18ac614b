#include "ads/ad_placement.h"

#include "ads/ad_system.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"

namespace tw {

void AdPlacement::PlacementFields(FieldVisitor& v) {
  v.Field("adUnitName", adUnitName);
  v.Field("forcedLoadOnStart", forcedLoadOnStart);
  v.Field("forcedLoadOnBecameVisible", forcedLoadOnBecameVisible);
}

AdSystem* AdPlacement::HubForShowing() const {
  if (Application::Get(GetRuntime()).Platform() == RuntimePlatform::WindowsPlayer) return nullptr;
  return AdSystem::instance.Of(GetRuntime());
}

void AdPlacement::OnStart() {
  if (forcedLoadOnStart) Load();
}

void AdPlacement::OnVisible() {
  if (forcedLoadOnBecameVisible) Load();
}

// A placement that leaves with its scene no longer listens on the hub, which stays.
void AdPlacement::OnTeardown() {
  listening.RemoveAll();
}

}  // namespace tw
