// Objects made, copied from templates with their references remapped, destroyed and kept.

#include <unordered_map>

#include "platform/core/runtime.h"

namespace tw {

namespace {

// Points references that lead into the copied tree at the copies.
class RemapVisitor final : public NullFieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Trackable*, Trackable*>& map) : map_(map) {}
  using NullFieldVisitor::Field;
  void Field(std::string_view, RefBase& ref) override { Remap(ref); }
  void Field(std::string_view, Event& event) override {
    for (PersistentListener& l : event.PersistentListeners()) Remap(l.target);
  }

 private:
  void Remap(RefBase& ref) {
    auto it = map_.find(ref.GetTrackable());
    if (it != map_.end()) ref.Reset(it->second);
  }
  const std::unordered_map<const Trackable*, Trackable*>& map_;
};

}  // namespace

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  return tree_.Create(std::move(name), parent);
}

SceneObject& Runtime::CreateTemplate(std::string name) {
  return tree_.CreateTemplate(std::move(name));
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::unordered_map<const Trackable*, Trackable*> map;
  std::vector<Component*> copies;
  std::unique_ptr<SceneObject> copy = tree_.CopyTree(original, parent, map, copies);
  // Every copy's references are remapped before any hook of the copies runs.
  RemapVisitor remap(map);
  for (Component* c : copies) c->Fields(remap);
  return tree_.Place(std::move(copy), parent);
}

void Runtime::Destroy(SceneObject& object) {
  tree_.Destroy(object);
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
  tree_.KeepAcrossScenes(object);
}

bool Runtime::IsKeptAcrossScenes(const SceneObject& object) const {
  return tree_.IsKeptAcrossScenes(object);
}

}  // namespace tw
