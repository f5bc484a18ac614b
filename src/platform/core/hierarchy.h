#pragma once
// The scene tree's one owner. It alone attaches components, adds, moves and detaches objects,
// marks them dying, deletes them, and runs the lifecycle hooks that follow from those changes:
// creation and visible hooks on one path (Appear), start hooks, teardown. The runtime holds one
// and reaches it for its scenes, copies and frame steps; SceneObject's structural calls
// (AddComponent, SetActive, SetParent) come here too, so nothing else writes an object's or a
// component's private state.
//
// Sections: structure · building · lifecycle steps.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"

namespace tw {

class Component;
class Runtime;
class SceneObject;

// The components of `object` and of its shown descendants in hierarchy order, parents first; a
// hidden or destroyed object is left out with everything below it.
void CollectShownComponents(const SceneObject& object, std::vector<Component*>& out);
// Whether a component may still get hooks: its object is shown and not destroyed.
bool IsLive(const Component& component);

class Hierarchy {
 public:
  explicit Hierarchy(Runtime& runtime);
  ~Hierarchy();
  Hierarchy(const Hierarchy&) = delete;
  Hierarchy& operator=(const Hierarchy&) = delete;

  // ---- structure ----
  // A new object: a child of `parent`, or a root of the open scene.
  SceneObject& Create(std::string name, SceneObject* parent);
  SceneObject& CreateTemplate(std::string name);
  // The component joins `object`; on a shown object outside a build its hooks run now.
  void Attach(SceneObject& object, std::unique_ptr<Component> component);
  void SetActive(SceneObject& object, bool active);
  // Moves `object` under `parent` as its last child (nullptr: a root of the open scene).
  void Reparent(SceneObject& object, SceneObject* parent);
  // A detached deep copy of `source` for a child of `parent`: every original object and
  // component is mapped to its copy, and the copied components are listed parents first.
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, SceneObject* parent,
                                        std::unordered_map<const Trackable*, Trackable*>& map,
                                        std::vector<Component*>& copies);
  // Puts a detached tree (a copy) under `parent` (nullptr: a root) and lets it appear.
  SceneObject& Place(std::unique_ptr<SceneObject> tree, SceneObject* parent);
  // Marks the subtree dying (no more hooks, its routines stop) and queues it for deletion.
  void Destroy(SceneObject& object);
  void KeepAcrossScenes(SceneObject& object);
  bool IsKeptAcrossScenes(const SceneObject& object) const;
  // Root objects of the open scene, then those kept across scenes.
  std::vector<SceneObject*> Roots() const;
  // The open scene's roots, handed over for a scene switch.
  std::vector<std::unique_ptr<SceneObject>> TakeSceneRoots();
  // Increases on every change of the hierarchy, visibility or components.
  std::uint64_t Version() const { return version_; }

  // ---- building ----
  // While held, hooks wait; at the outermost release what was made or shown meanwhile appears.
  void HoldHooks() { ++holds_; }
  void ReleaseHooks();

  // ---- lifecycle steps ----
  // Start hooks of the components created since the last call.
  void RunStartHooks();
  // Deletes what was destroyed, children torn down before their parents.
  void DeleteDestroyed();
  // Teardown hooks of a subtree, children before their parent; its routines end.
  void Teardown(SceneObject& object);
  // At the runtime's end: teardown of everything, then deletion.
  void TeardownAndFreeAll();

 private:
  struct Appearing {
    Component* component;
    // Created before and now becoming visible again: it gets the visible hook once more.
    bool again;
  };
  // The one path for creation and visible hooks.
  bool Appear(const std::vector<Appearing>& items);
  void Create(Component& component);
  void ActivateSubtree(SceneObject& object);
  void ActivateBuilt();
  void RefreshShown(SceneObject& object, bool parentShown);
  void MarkDying(SceneObject& object);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);
  void NotifyParentChanged(SceneObject& object);
  void Changed() { ++version_; }

  Runtime& runtime_;
  std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
  std::vector<std::unique_ptr<SceneObject>> keptRoots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  // Objects shown again while hooks were held: their visible hooks run at the release.
  std::vector<Ref<SceneObject>> shownInBuild_;
  std::vector<Ref<SceneObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingStarts_;
  std::uint64_t version_ = 0;
  int holds_ = 0;
};

}  // namespace tw
