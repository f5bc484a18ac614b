/*
 * Objects are owned by their parent's child list or by one of three root lists, and structural
 * changes move that ownership and refresh the cached shown flags below the moved or switched
 * object. What becomes visible then goes through Appear, which runs creation and visible hooks, or
 * waits for ActivateBuilt while hooks are held. Creation also queues a component for
 * RunStartHooks. Destruction takes two steps: Destroy only marks and queues, and DeleteDestroyed
 * later tears down and frees, so an object destroyed by a hook stays in memory while that hook
 * runs.
 */
#include "platform/core/hierarchy.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

void CollectShownComponents(const SceneObject& object, std::vector<Component*>& out) {
  if (!object.IsShown() || object.IsPendingDestroy()) return;
  for (auto& c : object.Components()) out.push_back(c.get());
  for (auto& child : object.Children()) CollectShownComponents(*child, out);
}

bool IsLive(const Component& c) {
  return c.Object().IsShown() && !c.Object().IsPendingDestroy();
}

Hierarchy::Hierarchy(Runtime& runtime) : runtime_(runtime) {}

Hierarchy::~Hierarchy() = default;

// ---- structure ----

SceneObject& Hierarchy::Create(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(runtime_, std::move(name));
  SceneObject& ref = *object;
  if (parent) {
    object->parent_ = parent;
    object->template_ = parent->template_;
    object->pendingDestroy_ = parent->pendingDestroy_;
    parent->children_.push_back(std::move(object));
  } else {
    sceneRoots_.push_back(std::move(object));
  }
  // The shown flag must be settled before the first component is added, because Attach reads it to
  // decide whether hooks run now.
  RefreshShown(ref, parent ? parent->shown_ : true);
  ref.AddComponent<RectTransform>();
  Changed();
  runtime_.MarkLayoutDirty();
  return ref;
}

SceneObject& Hierarchy::CreateTemplate(std::string name) {
  auto object = std::make_unique<SceneObject>(runtime_, std::move(name));
  SceneObject& ref = *object;
  // Roots() leaves templates out, so ActivateBuilt does not reach them, and RefreshShown keeps
  // whatever carries this flag hidden.
  ref.template_ = true;
  ref.AddComponent<RectTransform>();
  templates_.push_back(std::move(object));
  return ref;
}

void Hierarchy::Attach(SceneObject& object, std::unique_ptr<Component> component) {
  component->object_ = &object;
  Component& added = *component;
  object.components_.push_back(std::move(component));
  // The first RectTransform stays the cached one; a later one does not replace it.
  if (!object.rect_) object.rect_ = dynamic_cast<RectTransform*>(&added);
  Changed();
  // A component skipped here is picked up later: by ActivateSubtree when its object is shown, or
  // by ActivateBuilt when the hold ends.
  if (object.shown_ && !object.pendingDestroy_ && holds_ == 0 && !added.created_)
    Appear({{&added, false}});
}

void Hierarchy::SetActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  const bool parentShown = object.parent_ ? object.parent_->shown_ : !object.template_;
  const bool wasShown = object.shown_;
  RefreshShown(object, parentShown);
  Changed();
  runtime_.MarkLayoutDirty();
  // Activating a child of a hidden parent changes only its own flag; its hooks wait until the
  // parent is shown. Hiding runs no hook here.
  if (!wasShown && object.shown_) ActivateSubtree(object);
}

// An object is shown only if it and all its ancestors are active. With A active, B inactive below
// it and C active below B, C is not shown.
void Hierarchy::RefreshShown(SceneObject& object, bool parentShown) {
  object.shown_ = parentShown && object.activeSelf_ && !object.template_;
  for (auto& child : object.children_) RefreshShown(*child, object.shown_);
}

void Hierarchy::Reparent(SceneObject& object, SceneObject* parent) {
  // Such a move would make the subtree own itself, cut off from every root list.
  if (parent == &object || (parent && parent->IsDescendantOf(object))) {
    runtime_.Warn("SetParent: '" + object.Path() +
                  "' cannot move under itself or its own child; ignored");
    return;
  }
  const bool wasShown = object.shown_;
  const bool wasTemplate = object.template_;
  // `self` keeps the object alive between its old and new owner. A kept root moved to nullptr ends
  // up among the scene roots.
  std::unique_ptr<SceneObject> self = Detach(object);
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(std::move(self));
    object.template_ = parent->template_;
  } else {
    object.template_ = false;
    sceneRoots_.push_back(std::move(self));
  }
  // The whole subtree takes over the new template flag before RefreshShown runs, since that reads
  // the flag of each object.
  if (object.template_ != wasTemplate) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->template_ = object.template_;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
  }
  RefreshShown(object, parent ? parent->shown_ : true);
  // The subtree is not queued for deletion itself: it is freed together with its dying parent.
  if (parent && parent->pendingDestroy_ && !object.pendingDestroy_) MarkDying(object);
  object.rect_->MarkDirty();
  Changed();
  if (!wasShown && object.shown_) ActivateSubtree(object);
  // This comes last, so components that were first created by this move get OnParentChanged too.
  NotifyParentChanged(object);
}

// Tells only the moved object's own components, not those of its descendants, and only those whose
// creation hook was already due.
void Hierarchy::NotifyParentChanged(SceneObject& object) {
  // Weak handles over a copy: a hook may add or remove components, or move this object again.
  std::vector<Ref<Component>> components;
  for (auto& c : object.components_)
    if (c->created_) components.emplace_back(c.get());
  if (object.pendingDestroy_) return;
  Runtime::SwitchGuard guard(runtime_);
  for (Ref<Component>& c : components)
    if (c) runtime_.CallHook(*c, "OnParentChanged", [&] { c->OnParentChanged(); });
}

// Components are added directly rather than through Attach, so no hook runs during the copy. The
// template flag is not carried over, which lets a copied template appear as an ordinary object.
// The root copy already points to `parent` without being in its child list; Place must therefore
// get the same parent.
std::unique_ptr<SceneObject> Hierarchy::CopyTree(
    const SceneObject& source, SceneObject* parent,
    std::unordered_map<const Trackable*, Trackable*>& map, std::vector<Component*>& copies) {
  auto copy = std::make_unique<SceneObject>(runtime_, source.Name());
  map[&source] = copy.get();
  copy->parent_ = parent;
  copy->activeSelf_ = source.activeSelf_;
  for (auto& component : source.Components()) {
    std::unique_ptr<Component> c = component->Clone();
    c->object_ = copy.get();
    map[component.get()] = c.get();
    copies.push_back(c.get());
    if (!copy->rect_) copy->rect_ = dynamic_cast<RectTransform*>(c.get());
    copy->components_.push_back(std::move(c));
  }
  for (auto& child : source.Children())
    copy->children_.push_back(CopyTree(*child, copy.get(), map, copies));
  return copy;
}

SceneObject& Hierarchy::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  SceneObject& ref = *tree;
  if (parent)
    parent->children_.push_back(std::move(tree));
  else
    sceneRoots_.push_back(std::move(tree));
  RefreshShown(ref, parent ? parent->shown_ : true);
  if (parent && parent->pendingDestroy_) MarkDying(ref);
  ref.Rect().MarkDirty();
  Changed();
  ActivateSubtree(ref);
  return ref;
}

void Hierarchy::Destroy(SceneObject& object) {
  // Descendants of a destroyed object carry the mark as well, so destroying one of them afterwards
  // queues nothing.
  if (object.pendingDestroy_) return;
  MarkDying(object);
  pendingDestroys_.emplace_back(&object);
  Changed();
}

// The shown flag stays as it was, which is why hook checks test both visibility and the pending
// destroy mark.
void Hierarchy::MarkDying(SceneObject& object) {
  object.pendingDestroy_ = true;
  // A routine running right now (one that destroys its own object) stops at its next wait.
  for (auto& c : object.components_) c->StopAllRoutines();
  for (auto& child : object.children_) MarkDying(*child);
}

void Hierarchy::KeepAcrossScenes(SceneObject& object) {
  // Only roots can be kept, so a child first leaves its parent.
  if (object.parent_) Reparent(object, nullptr);
  if (IsKeptAcrossScenes(object) || object.template_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](auto& r) { return r.get() == &object; });
  if (it == sceneRoots_.end()) return;
  keptRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
  Changed();
}

bool Hierarchy::IsKeptAcrossScenes(const SceneObject& object) const {
  return std::any_of(keptRoots_.begin(), keptRoots_.end(),
                     [&](auto& r) { return r.get() == &object; });
}

std::vector<SceneObject*> Hierarchy::Roots() const {
  std::vector<SceneObject*> roots;
  for (auto& r : sceneRoots_) roots.push_back(r.get());
  for (auto& r : keptRoots_) roots.push_back(r.get());
  return roots;
}

std::vector<std::unique_ptr<SceneObject>> Hierarchy::TakeSceneRoots() {
  Changed();
  // The caller now owns the roots, and the emptied list is ready for the next scene. Nothing is
  // torn down here, and kept roots stay.
  return std::exchange(sceneRoots_, {});
}

// The caller receives sole ownership: dropping the result deletes the object. Shown, template and
// dying flags are left for the caller to update.
std::unique_ptr<SceneObject> Hierarchy::Detach(SceneObject& object) {
  if (!object.parent_) return TakeRoot(object);
  auto& siblings = object.parent_->children_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  return self;
}

std::unique_ptr<SceneObject> Hierarchy::TakeRoot(SceneObject& object) {
  for (auto* list : {&sceneRoots_, &keptRoots_, &templates_}) {
    auto it = std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &object; });
    if (it != list->end()) {
      std::unique_ptr<SceneObject> taken = std::move(*it);
      list->erase(it);
      return taken;
    }
  }
  assert(false && "object is neither a child nor a root");
  return nullptr;
}

// ---- building ----

void Hierarchy::ReleaseHooks() {
  // Holds nest: after two HoldHooks calls the first release only counts down to 1, and the second
  // activates. The count is already 0 by then, so components attached by those hooks appear at
  // once.
  if (--holds_ == 0) ActivateBuilt();
}

void Hierarchy::ActivateBuilt() {
  // Only what became visible gets the visible hook: new components, and those below an object
  // shown again during the build. Everything shown before (kept objects among it) gets nothing.
  std::unordered_set<const SceneObject*> shownAgain;
  for (Ref<SceneObject>& o : std::exchange(shownInBuild_, {}))
    if (o) shownAgain.insert(o.get());
  std::vector<Appearing> items;
  auto collect = [&](auto& self, const SceneObject& o, bool again) -> void {
    if (!o.IsShown() || o.IsPendingDestroy()) return;
    // The mark passes down, so components below a reshown object get OnVisible again even if their
    // own object was not switched.
    again = again || shownAgain.contains(&o);
    for (auto& c : o.Components()) items.push_back({c.get(), again});
    for (auto& child : o.Children()) self(self, *child, again);
  };
  for (SceneObject* root : Roots()) collect(collect, *root, false);
  if (Appear(items)) runtime_.MarkLayoutDirty();
}

void Hierarchy::ActivateSubtree(SceneObject& object) {
  if (!object.IsShown() || object.IsPendingDestroy()) return;
  if (holds_ > 0) {
    // New components would be found by the walk in ActivateBuilt anyway; this entry is for those
    // created before the build.
    shownInBuild_.emplace_back(&object);
    return;
  }
  std::vector<Component*> components;
  CollectShownComponents(object, components);
  std::vector<Appearing> items;
  for (Component* c : components) items.push_back({c, true});
  Appear(items);
  runtime_.MarkLayoutDirty();
}

bool Hierarchy::Appear(const std::vector<Appearing>& items) {
  Runtime::SwitchGuard guard(runtime_);
  // Parents before children, as a scene loads; a hook that hides or destroys something is
  // respected for the rest of the list.
  bool any = false;
  for (const Appearing& item : items) {
    Component& c = *item.component;
    // Checked again for each item, because earlier hooks may have hidden its object or already
    // created the component through a nested Attach.
    if (!IsLive(c) || (c.created_ && !item.again)) continue;
    any = true;
    if (!c.created_) Create(c);
    // OnCreate may have hidden or destroyed its own object, in which case OnVisible is left out.
    if (IsLive(c)) runtime_.CallHook(c, "OnVisible", [&] { c.OnVisible(); });
  }
  return any;
}

void Hierarchy::Create(Component& component) {
  // Set before the hook, so that showing the object again from inside OnCreate cannot create the
  // component twice.
  component.created_ = true;
  pendingStarts_.emplace_back(&component);
  runtime_.CallHook(component, "OnCreate", [&] { component.OnCreate(); });
}

// ---- lifecycle steps ----

void Hierarchy::RunStartHooks() {
  // Only components created since their start are looked at, not every shown one; those hidden
  // again before their first frame wait for the next time they are shown.
  std::vector<Ref<Component>> pending;
  // Components created by a start hook land in the emptied list and start on the next call, and
  // the loop does not walk a vector that is growing.
  pending.swap(pendingStarts_);
  for (Ref<Component>& ref : pending) {
    Component* c = ref.get();
    if (!c || c->started_ || c->object_->IsPendingDestroy()) continue;
    if (!c->object_->IsShown() || !c->created_) {
      pendingStarts_.push_back(ref);
      continue;
    }
    c->started_ = true;
    runtime_.CallHook(*c, "OnStart", [c] { c->OnStart(); });
  }
}

// Runs hooks but frees nothing. Clearing `created_` before the hook makes it run once, and
// components that were never created get no teardown hook.
void Hierarchy::Teardown(SceneObject& object) {
  Runtime::SwitchGuard guard(runtime_);
  // Children before their parent, the reverse of creation.
  for (auto& child : object.children_) Teardown(*child);
  for (auto& c : object.components_) {
    runtime_.Routines().Forget(*c);
    if (c->created_) {
      c->created_ = false;
      runtime_.CallHook(*c, "OnTeardown", [&] { c->OnTeardown(); });
    }
    runtime_.ClearSingleton(*c);
  }
}

void Hierarchy::DeleteDestroyed() {
  std::vector<Ref<SceneObject>> pending;
  // Objects destroyed by a teardown hook are queued for the next call.
  pending.swap(pendingDestroys_);
  for (Ref<SceneObject>& ref : pending) {
    if (!ref) continue;
    // Teardown runs while the object still has its place in the tree; it is freed only after it
    // has been detached and the version has moved on.
    Teardown(*ref);
    std::unique_ptr<SceneObject> owned = Detach(*ref);
    Changed();
    runtime_.MarkLayoutDirty();
    owned.reset();
  }
}

void Hierarchy::TeardownAndFreeAll() {
  // All teardown hooks run before anything is freed, so a hook can still reach objects under other
  // roots. Templates are freed without hooks.
  for (auto& root : sceneRoots_) Teardown(*root);
  for (auto& root : keptRoots_) Teardown(*root);
  sceneRoots_.clear();
  keptRoots_.clear();
  templates_.clear();
}

}  // namespace tw
