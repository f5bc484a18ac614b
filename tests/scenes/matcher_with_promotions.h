#pragma once
// The play scene as the start-up scene leaves it: the house promotions built first and kept across
// scenes, then "Matcher" opened and its first two frames run.

#include "game/matcher_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/device/application.h"
#include "scenes/ads_building.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw::scenes_test {

// The scene's controller, or nullptr when it was not made.
inline MatcherManager* OpenMatcherWithPromotions(Runtime& rt, HeadlessBackend& backend,
                                                 HouseAdsObjects& ads) {
  Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
  rt.Log().SetEcho(false);
  rt.Build([&] { ads = BuildHouseAds(rt); });
  RegisterScenes(rt);
  rt.OpenScene(kMatcherSceneName);
  backend.Step(2);
  return rt.FindFirst<MatcherManager>();
}

}  // namespace tw::scenes_test
