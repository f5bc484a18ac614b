// Path look-up over the open scene and the objects kept across scenes.

#include "platform/core/runtime.h"

namespace tw {

namespace {

// Depth first: the object itself, then each child's whole subtree in child order, so the first
// match in that order wins among equal names.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
  if (object.Name() == name) return &object;
  for (auto& child : object.Children())
    if (SceneObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

std::vector<SceneObject*> Runtime::Roots() const {
  return tree_.Roots();
}

SceneObject* Runtime::Find(std::string_view path) const {
  if (path.starts_with("//")) {
    std::string_view name = path.substr(2);
    for (SceneObject* root : Roots())
      if (SceneObject* found = FindByName(*root, name)) return found;
    return nullptr;
  }
  SceneObject* current = nullptr;
  // For "A/B/C" the first part picks a root and each later part a direct child. Among roots of
  // equal name the first is taken, and no other is tried if the rest of the path fails below it.
  // An empty path skips the loop and gives nullptr.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (!current) {
      for (SceneObject* root : Roots())
        if (root->Name() == part) {
          current = root;
          break;
        }
    } else {
      current = current->FindChild(part);
    }
    if (!current) return nullptr;
  }
  return current;
}

}  // namespace tw
