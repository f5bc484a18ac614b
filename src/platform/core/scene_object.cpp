/*
 * Edits the object tree and keeps the flags derived from it in step. A change first updates the
 * owning lists, then recomputes shown_ downward where visibility can differ, then raises the
 * runtime's structure version, and runs hooks last, so that hooks meet a finished tree. The
 * runtime supplies creation, activation and root ownership; the lookups here are plain walks over
 * children, components or parents.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/rect_transform.h"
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
  component->object_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  // The first RectTransform attached stays the cached one. Rect() and SetParent dereference rect_
  // unchecked, so one must be attached before either is used.
  if (!rect_) rect_ = dynamic_cast<RectTransform*>(&added);
  runtime_->StructureChanged();
  // While a Build is open the hooks are left to its end, so a builder can still set fields. A
  // hidden or dying object runs none here.
  if (shown_ && !pendingDestroy_ && runtime_->buildDepth_ == 0 && !added.created_) {
    Runtime::SwitchGuard guard(*runtime_);
    runtime_->Created(added);
    // Visibility is read again because the creation hook may have hidden or moved the object.
    if (added.object_->IsShown())
      runtime_->CallHook(added, "OnVisible", [&] { added.OnVisible(); });
  }
}

Component* SceneObject::GetComponentByName(std::string_view className) const {
  for (auto& c : components_)
    if (c->IsA(className)) return c.get();
  return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return int(i);
  return 0;
}

SceneObject& SceneObject::AddChild(std::string name) {
  return runtime_->CreateObject(std::move(name), this);
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent flag to inherit, so it counts as under a shown parent unless it is a
  // template.
  bool parentShown = parent_ ? parent_->shown_ : !template_;
  bool wasShown = shown_;
  RefreshShown(parentShown);
  runtime_->StructureChanged();
  runtime_->MarkLayoutDirty();
  if (!wasShown && shown_) runtime_->ActivateSubtree(*this);
}

// Hiding a parent clears shown_ below it but leaves each activeSelf_ alone, so showing it again
// restores the earlier mix of shown and hidden children.
void SceneObject::RefreshShown(bool parentShown) {
  shown_ = parentShown && activeSelf_ && !template_;
  for (auto& child : children_) child->RefreshShown(shown_);
}

// Ownership passes to the caller: dropping the result deletes the object and its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (!parent_) return runtime_->TakeRoot(*this);
  auto& siblings = parent_->children_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* parent) {
  // Checked before detaching, since a cycle would leave the subtree owning itself, unreachable
  // from any root.
  if (parent == this || (parent && parent->IsDescendantOf(*this))) {
    runtime_->Warn("SetParent: '" + Path() +
                   "' cannot move under itself or its own child; ignored");
    return;
  }
  bool wasShown = shown_;
  bool wasTemplate = template_;
  std::unique_ptr<SceneObject> self = DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    template_ = parent->template_;
  } else {
    template_ = false;
    runtime_->sceneRoots_.push_back(std::move(self));
  }
  // Must come before RefreshShown, which reads template_ on every object it visits.
  if (template_ != wasTemplate) {
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->template_ = template_;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
  }
  RefreshShown(parent ? parent->shown_ : true);
  // Joining a dying parent makes this subtree dying too.
  if (parent && parent->pendingDestroy_ && !pendingDestroy_) runtime_->MarkDying(*this);
  rect_->MarkDirty();
  runtime_->StructureChanged();
  if (!wasShown && shown_) runtime_->ActivateSubtree(*this);
  NotifyParentChanged();
}

void SceneObject::NotifyParentChanged() {
  // Weak handles over a copy: a hook may add or remove components, or move this object again.
  std::vector<Ref<Component>> components;
  for (auto& c : components_)
    if (c->HasCreated()) components.emplace_back(c.get());
  if (pendingDestroy_) return;
  Runtime::SwitchGuard guard(*runtime_);
  for (Ref<Component>& c : components)
    if (c) runtime_->CallHook(*c, "OnParentChanged", [&] { c->OnParentChanged(); });
}

}  // namespace tw
