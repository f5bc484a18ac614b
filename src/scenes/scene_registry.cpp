/*
 * Ties scene names to the functions that build them and picks the name to open first. The choice
 * asks the runtime what is registered, so registration has to come before it.
 */
#include "scenes/scene_registry.h"

#include "scenes/board_demo_scene.h"
#include "scenes/diagnostics_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/matcher_scene.h"
#include "scenes/startup_scene.h"

namespace tw {

void RegisterScenes(Runtime& runtime) {
  runtime.RegisterScene(std::string(kGallerySceneName), BuildGalleryScene);
  runtime.RegisterScene(std::string(kBoardDemoSceneName), BuildBoardDemoScene);
  runtime.RegisterScene(std::string(kDiagnosticsSceneName), BuildDiagnosticsScene);
  runtime.RegisterScene(std::string(kStartUpSceneName), BuildStartUpScene);
  runtime.RegisterScene(std::string(kMatcherSceneName), BuildMatcherScene);
}

std::string FirstScene(const Runtime& runtime) {
  const bool startUpLeadsSomewhere =
      runtime.HasScene(kStartUpSceneName) && runtime.HasScene(kPlaySceneName);
  // With only one of the two registered, or neither, the play scene's name is returned without a
  // check that it exists.
  return std::string(startUpLeadsSomewhere ? kStartUpSceneName : kPlaySceneName);
}

}  // namespace tw
