#pragma once
// Scene objects: a name, an own active flag, a parent, ordered children, a rectangle and
// components. Every object is a UI element and carries a RectTransform as its first component.
//
// Objects are owned by their parent (or, for roots, by the runtime's Hierarchy, which makes every
// structural change: the calls here hand theirs to it). Structural changes (SetParent, AddChild,
// Destroy) are allowed at any time: the runtime's per-frame steps work on a snapshot and skip what
// was hidden or destroyed meanwhile; deletion waits for the frame's end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class RectTransform;

class SceneObject final : public Trackable {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Runtime& GetRuntime() const { return *runtime_; }
  const SceneObject* HostObject() const override { return this; }

  // Show and hide. activeSelf is the own flag, IsShown() the flag in the hierarchy.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool IsShown() const { return shown_; }
  bool IsTemplate() const { return template_; }
  // Destroyed, itself or with an ancestor, and waiting for the frame's end to be deleted.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return int(children_.size()); }
  SceneObject* Child(int index) const { return children_.at(size_t(index)).get(); }
  SceneObject* FindChild(std::string_view name) const;
  int SiblingIndex() const;
  // Creates a new child at the end of the child list.
  SceneObject& AddChild(std::string name);
  // Moves this object under `parent` as its last child (nullptr: a root of the open scene); its
  // created components hear OnParentChanged.
  void SetParent(SceneObject* parent);
  bool IsDescendantOf(const SceneObject& other) const;
  // "Canvas/Menus/MenuPause" from the root down.
  std::string Path() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponentByName(std::string_view className) const;
  // The first component of type T on this object or a shown object below it, depth first.
  template <class T>
  T* GetComponentInChildren() const {
    if (!shown_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  // Every component of type T on this object and below; hidden ones too when asked.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const {
    if (!includeHidden && !shown_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeHidden);
  }

  RectTransform& Rect() const { return *rect_; }

 private:
  friend class Hierarchy;
  void Attach(std::unique_ptr<Component> component);

  Runtime* runtime_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform* rect_ = nullptr;
  bool activeSelf_ = true;
  bool shown_ = false;
  bool template_ = false;
  bool pendingDestroy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace tw
