/*
 * Look-ups walk the child and component lists or climb the parent pointers on every call, with
 * nothing cached, while calls that change the tree pass through the runtime.
 */
#include "platform/core/scene_object.h"

#include "platform/core/runtime.h"

namespace tw {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go before the object itself so that their handles expire first.
  children_.clear();
  components_.clear();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  runtime_->Tree().Attach(*this, std::move(component));
}

Component* SceneObject::GetComponentByName(std::string_view className) const {
  for (auto& c : components_)
    if (c->IsA(className)) return c.get();
  return nullptr;
}

// Looks at direct children only; among equal names the earliest in the list is returned.
SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  // A root has no parent list to scan, so it reports 0 whatever its place among the roots.
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return int(i);
  return 0;
}

SceneObject& SceneObject::AddChild(std::string name) {
  return runtime_->CreateObject(std::move(name), this);
}

// The climb starts at the parent, so an object does not count as its own descendant.
bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  // Names go in front while climbing: "MenuPause", then "Menus/MenuPause", then
  // "Canvas/Menus/MenuPause".
  for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void SceneObject::SetActive(bool active) {
  runtime_->Tree().SetActive(*this, active);
}

void SceneObject::SetParent(SceneObject* parent) {
  runtime_->Tree().Reparent(*this, parent);
}

}  // namespace tw
