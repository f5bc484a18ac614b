#include "scenes/scene_registry.h"

#include "scenes/board_demo_scene.h"
#include "scenes/diagnostics_scene.h"
#include "scenes/gallery_scene.h"

namespace tw {

void RegisterScenes(Runtime& runtime) {
  runtime.RegisterScene(std::string(kGallerySceneName), BuildGalleryScene);
  runtime.RegisterScene(std::string(kBoardDemoSceneName), BuildBoardDemoScene);
  runtime.RegisterScene(std::string(kDiagnosticsSceneName), BuildDiagnosticsScene);
}

std::string FirstScene(const Runtime& runtime) {
  return std::string(runtime.HasScene(kStartUpSceneName) ? kStartUpSceneName : kGallerySceneName);
}

}  // namespace tw
