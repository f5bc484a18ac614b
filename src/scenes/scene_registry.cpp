#include "scenes/scene_registry.h"

#include "scenes/gallery_scene.h"

namespace tw {

void RegisterScenes(Runtime& runtime) {
  runtime.RegisterScene(std::string(kGallerySceneName), BuildGalleryScene);
}

std::string FirstScene(const Runtime& runtime) {
  return std::string(runtime.HasScene(kStartUpSceneName) ? kStartUpSceneName : kGallerySceneName);
}

}  // namespace tw
