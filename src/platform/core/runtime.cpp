#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/rect_transform.h"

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

// The components of `object` and of its shown descendants in hierarchy order, parents first; a
// hidden or destroyed object is left out with everything below it.
void CollectShownComponents(const SceneObject& object, std::vector<Component*>& out) {
  if (!object.IsShown() || object.IsPendingDestroy()) return;
  for (auto& c : object.Components()) out.push_back(c.get());
  for (auto& child : object.Children()) CollectShownComponents(*child, out);
}

// Whether a component may still get hooks: its object is shown and not destroyed.
bool Live(const Component& c) {
  return c.Object().IsShown() && !c.Object().IsPendingDestroy();
}

void ExpireTree(SceneObject& object, const auto& expire) {
  for (auto& c : object.Components()) expire(*c);
  for (auto& child : object.Children()) ExpireTree(*child, expire);
  expire(object);
}

std::string Describe(std::exception_ptr fault) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

namespace {

// The runtimes alive on this thread, oldest first, and the one whose code runs now.
thread_local std::vector<Runtime*> aliveRuntimes;
thread_local Runtime* runningRuntime = nullptr;

}  // namespace

Runtime::Runtime() : prefs_(std::make_unique<MemoryPreferenceStore>()) {
  aliveRuntimes.push_back(this);
}

Runtime* Runtime::Current() {
  if (runningRuntime) return runningRuntime;
  return aliveRuntimes.empty() ? nullptr : aliveRuntimes.back();
}

Runtime::SwitchGuard::SwitchGuard(Runtime& runtime)
    : runtime_(runtime), previous_(std::exchange(runningRuntime, &runtime)) {
  ++runtime_.callDepth_;
}

Runtime::SwitchGuard::~SwitchGuard() {
  runtime_.EndCall();
  runningRuntime = previous_;
}

Component* Runtime::SingletonOf(std::type_index type) const {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second.get();
}

void Runtime::SetSingleton(std::type_index type, Component& owner) {
  owner.singleton_ = true;
  singletons_[type] = &owner;
}

Runtime::~Runtime() {
  // Teardown hooks first, while everything still exists, then deletion. Nothing switches now.
  SwitchGuard running(*this);
  pendingScene_.clear();
  for (auto& root : sceneRoots_) Teardown(*root);
  for (auto& root : keptRoots_) Teardown(*root);
  sceneRoots_.clear();
  keptRoots_.clear();
  retired_.clear();
  templates_.clear();
  services_.clear();
  pendingScene_.clear();  // a teardown hook may have asked for one
  std::erase(aliveRuntimes, this);
}

void Runtime::ReportHookFault(const Component& c, std::string_view hook, std::string_view what) {
  std::string where = c.HostObject() ? c.Object().Path() : std::string("(no object)");
  Warn(where + ": " + std::string(c.ClassName()) + "." + std::string(hook) +
       " threw: " + std::string(what));
}

void Runtime::EndCall() {
  if (--callDepth_ > 0 || inFrame_) return;
  ApplyPendingSwitch();
}

void Runtime::ApplyPendingSwitch() {
  // A scene whose creation hooks open another one is followed, a few times at most: a pair of
  // scenes opening each other must not hang the game.
  constexpr int kMaxChainedSwitches = 8;
  for (int i = 0; !pendingScene_.empty(); ++i) {
    std::string next = std::exchange(pendingScene_, {});
    if (i == kMaxChainedSwitches) {
      Warn("OpenScene: scenes keep opening other scenes; '" + next + "' is not opened");
      return;
    }
    SwitchScene(next);
  }
}

// ---- scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : scenes_) names.push_back(name);
  return names;
}

void Runtime::OpenScene(std::string_view name) {
  if (!HasScene(name)) {
    Warn("OpenScene: no scene named '" + std::string(name) + "'");
    return;
  }
  pendingScene_ = std::string(name);
  if (!inFrame_ && callDepth_ == 0) ApplyPendingSwitch();
}

void Runtime::SwitchScene(const std::string& name) {
  SwitchGuard guard(*this);
  std::vector<std::unique_ptr<SceneObject>> old;
  old.swap(sceneRoots_);
  StructureChanged();
  for (auto& root : old) Teardown(*root);
  // Code that opened the scene from outside a frame may still run on these objects when this
  // returns: they stop now and are freed at the next frame's end.
  for (auto& root : old) {
    ExpireTree(*root, [](Trackable& t) { t.Expire(); });
    retired_.push_back(std::move(root));
  }
  sceneName_ = name;
  auto it = scenes_.find(name);
  Build([&] {
    try {
      it->second(*this);
    } catch (const std::exception& e) {
      Warn("scene '" + name + "': its builder threw: " + e.what());
    }
  });
  MarkLayoutDirty();
}

void Runtime::Build(const std::function<void()>& build) {
  SwitchGuard guard(*this);
  {
    struct Held {
      int& depth;
      explicit Held(int& d) : depth(d) { ++depth; }
      ~Held() { --depth; }
    } held(buildDepth_);
    try {
      build();
    } catch (const std::exception& e) {
      Warn(std::string("Build: the builder threw: ") + e.what());
    } catch (...) {
      Warn("Build: the builder threw an exception that is not a std::exception");
    }
  }
  if (buildDepth_ == 0) ActivateBuilt();
}

void Runtime::ActivateBuilt() {
  // Only what became visible gets the visible hook: new components, and those below an object
  // shown again during the build. Everything shown before (kept objects among it) gets nothing.
  std::unordered_set<const SceneObject*> shownAgain;
  for (Ref<SceneObject>& o : std::exchange(shownInBuild_, {}))
    if (o) shownAgain.insert(o.get());
  struct Item {
    Component* component;
    bool visibleAgain;
  };
  std::vector<Item> items;
  auto collect = [&](auto& self, const SceneObject& o, bool again) -> void {
    if (!o.IsShown() || o.IsPendingDestroy()) return;
    again = again || shownAgain.contains(&o);
    for (auto& c : o.Components()) items.push_back({c.get(), again});
    for (auto& child : o.Children()) self(self, *child, again);
  };
  for (SceneObject* root : Roots()) collect(collect, *root, false);
  bool any = false;
  for (const Item& item : items) {
    Component& c = *item.component;
    if (!Live(c) || (c.created_ && !item.visibleAgain)) continue;
    any = true;
    if (!c.created_) Created(c);
    if (Live(c)) CallHook(c, "OnVisible", [&] { c.OnVisible(); });
  }
  if (any) MarkLayoutDirty();
}

// ---- objects ----

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  if (parent) {
    object->parent_ = parent;
    object->template_ = parent->template_;
    object->pendingDestroy_ = parent->pendingDestroy_;
    parent->children_.push_back(std::move(object));
  } else {
    sceneRoots_.push_back(std::move(object));
  }
  ref.RefreshShown(parent ? parent->shown_ : true);
  ref.AddComponent<RectTransform>();
  StructureChanged();
  MarkLayoutDirty();
  return ref;
}

SceneObject& Runtime::CreateTemplate(std::string name) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  ref.template_ = true;
  ref.AddComponent<RectTransform>();
  templates_.push_back(std::move(object));
  return ref;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::unordered_map<const Trackable*, Trackable*> map;
  std::vector<Component*> copies;
  std::unique_ptr<SceneObject> copy = CloneTree(original, parent, map, copies);
  RemapVisitor remap(map);
  for (Component* c : copies) c->Fields(remap);

  SceneObject& ref = *copy;
  if (parent)
    parent->children_.push_back(std::move(copy));
  else
    sceneRoots_.push_back(std::move(copy));
  ref.RefreshShown(parent ? parent->shown_ : true);
  if (parent && parent->pendingDestroy_) MarkDying(ref);
  ref.Rect().MarkDirty();
  StructureChanged();
  ActivateSubtree(ref);
  return ref;
}

std::unique_ptr<SceneObject> Runtime::CloneTree(
    const SceneObject& source, SceneObject* parent,
    std::unordered_map<const Trackable*, Trackable*>& map, std::vector<Component*>& copies) {
  auto copy = std::make_unique<SceneObject>(*this, source.Name());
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
    copy->children_.push_back(CloneTree(*child, copy.get(), map, copies));
  return copy;
}

void Runtime::Destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  MarkDying(object);
  pendingDestroys_.emplace_back(&object);
  StructureChanged();
}

void Runtime::MarkDying(SceneObject& object) {
  object.pendingDestroy_ = true;
  // A routine running right now (one that destroys its own object) stops at its next wait.
  for (auto& c : object.Components())
    if (c->routineOwner_) c->StopAllRoutines();
  for (auto& child : object.Children()) MarkDying(*child);
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  if (root->Parent()) root->SetParent(nullptr);
  if (IsKeptAcrossScenes(*root) || root->IsTemplate()) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](auto& r) { return r.get() == root; });
  if (it == sceneRoots_.end()) return;
  keptRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
  StructureChanged();
}

bool Runtime::IsKeptAcrossScenes(const SceneObject& object) const {
  return std::any_of(keptRoots_.begin(), keptRoots_.end(),
                     [&](auto& r) { return r.get() == &object; });
}

std::unique_ptr<SceneObject> Runtime::TakeRoot(SceneObject& object) {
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

std::vector<SceneObject*> Runtime::Roots() const {
  std::vector<SceneObject*> roots;
  for (auto& r : sceneRoots_) roots.push_back(r.get());
  for (auto& r : keptRoots_) roots.push_back(r.get());
  return roots;
}

namespace {

SceneObject* FindByName(SceneObject& object, std::string_view name) {
  if (object.Name() == name) return &object;
  for (auto& child : object.Children())
    if (SceneObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

SceneObject* Runtime::Find(std::string_view path) const {
  if (path.starts_with("//")) {
    std::string_view name = path.substr(2);
    for (SceneObject* root : Roots())
      if (SceneObject* found = FindByName(*root, name)) return found;
    return nullptr;
  }
  SceneObject* current = nullptr;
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

// ---- frame ----

void Runtime::SetFrameStep(FrameStep step, std::function<void()> run) {
  steps_[int(step)] = std::move(run);
}

void Runtime::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  if (!store) return;
  store->SetWarningSink(WarningSink());
  prefs_ = std::move(store);
}

void Runtime::RunFrame(double delta, double realElapsed) {
  // Restored however the frame ends, so that a fault cannot leave every later switch waiting.
  struct InFrame {
    bool& flag;
    bool was;
    explicit InFrame(bool& f) : flag(f), was(f) { flag = true; }
    ~InFrame() { flag = was; }
  } inFrame(inFrame_);
  struct Running {
    Runtime* previous;
    explicit Running(Runtime* r) : previous(std::exchange(runningRuntime, r)) {}
    ~Running() { runningRuntime = previous; }
  } running(this);
  clock_.Advance(delta, realElapsed);
  // The order is the engine's contract with the game; see runtime.h.
  RunStep(FrameStep::Device, "device");
  RunStep(FrameStep::Input, "input");
  RunStartHooks();
  RunFrameHooks();
  RunRoutines(false);
  RunLateFrameHooks();
  RunStep(FrameStep::Layout, "layout");
  RunStep(FrameStep::Draw, "drawing");
  RunRoutines(true);
  // Deletion comes last so that everything a frame's code could still reach stays valid
  // until that code has run.
  RunDeferredDestroys();
  CommitPreferences();
}

void Runtime::RunStep(FrameStep step, std::string_view name) {
  if (!steps_[int(step)]) return;
  try {
    steps_[int(step)]();
  } catch (const std::exception& e) {
    Warn("the frame's " + std::string(name) + " step threw: " + e.what());
  } catch (...) {
    Warn("the frame's " + std::string(name) + " step threw");
  }
}

const std::vector<Component*>& Runtime::ShownComponents() {
  if (shownVersion_ == structureVersion_) return shownComponents_;
  shownComponents_.clear();
  for (SceneObject* root : Roots()) CollectShownComponents(*root, shownComponents_);
  shownVersion_ = structureVersion_;
  return shownComponents_;
}

void Runtime::RunStartHooks() {
  // Only components created since their start are looked at, not every shown one; those hidden
  // again before their first frame wait for the next time they are shown.
  std::vector<Ref<Component>> pending;
  pending.swap(pendingStarts_);
  for (Ref<Component>& ref : pending) {
    Component* c = ref.get();
    if (!c || c->started_ || c->object_->IsPendingDestroy()) continue;
    if (!c->object_->IsShown() || !c->created_) {
      pendingStarts_.push_back(ref);
      continue;
    }
    c->started_ = true;
    CallHook(*c, "OnStart", [c] { c->OnStart(); });
  }
}

void Runtime::Created(Component& component) {
  component.created_ = true;
  pendingStarts_.emplace_back(&component);
  CallHook(component, "OnCreate", [&] { component.OnCreate(); });
}

template <void (Component::*Hook)()>
void Runtime::RunShownHooks(std::string_view name) {
  // Hooks may show, hide, add or copy objects, so they run over the list as it was. The list is
  // lent to the run rather than copied, and given back when the hooks changed nothing.
  ShownComponents();
  const std::uint64_t version = shownVersion_;
  hookSnapshot_.swap(shownComponents_);
  shownVersion_ = ~0ull;  // asked for meanwhile, the list is collected anew
  for (Component* c : hookSnapshot_)
    if (c->started_ && Live(*c)) CallHook(*c, name, [c] { (c->*Hook)(); });
  if (shownVersion_ == ~0ull && structureVersion_ == version) {
    hookSnapshot_.swap(shownComponents_);
    shownVersion_ = version;
  }
}

void Runtime::RunFrameHooks() {
  RunShownHooks<&Component::OnFrame>("OnFrame");
}

void Runtime::RunLateFrameHooks() {
  RunShownHooks<&Component::OnLateFrame>("OnLateFrame");
}

void Runtime::ScheduleRoutine(Routine::promise_type& p) {
  p.waitFrame = clock_.FrameCount();
  switch (p.pending.kind) {
    case WaitKind::ScaledSeconds:
      p.deadline = clock_.Time() + p.pending.seconds;
      break;
    case WaitKind::RealSeconds:
      p.deadline = clock_.RealtimeSinceStartup() + p.pending.seconds;
      break;
    default:
      p.deadline = 0;
      break;
  }
}

void Runtime::RegisterRoutineOwner(Component& component) {
  if (component.routineOwner_) return;
  component.routineOwner_ = true;
  routineOwners_.push_back(&component);
}

void Runtime::UnregisterRoutineOwner(Component& component) {
  if (!component.routineOwner_) return;
  component.routineOwner_ = false;
  std::erase(routineOwners_, &component);
}

void Runtime::CollectStoppedRoutines(Component& c) {
  std::erase_if(c.routines_, [&](const Component::OwnedRoutine& r) {
    return (r.stopped || r.routine.Done()) && r.routine.GetHandle() != resuming_;
  });
  if (c.routines_.empty()) UnregisterRoutineOwner(c);
}

void Runtime::RunRoutines(bool endOfFrame) {
  // A wait of 0.15 s must not miss its frame by rounding, also when it was given as a float
  // (0.15f is 0.15000000596 s): a microsecond covers a float's error on waits up to seconds.
  constexpr double kEpsilon = 1e-6;
  const std::uint64_t frame = clock_.FrameCount();
  // Decide first, resume afterwards: a routine that waits again in this step is not resumed twice.
  struct Ready {
    Component* owner;
    RoutineId id;
  };
  std::vector<Ready> ready;
  for (Component* owner : routineOwners_) {
    for (auto& r : owner->routines_) {
      if (r.stopped || r.routine.Done()) continue;
      auto& p = r.routine.GetHandle().promise();
      bool due = false;
      switch (p.pending.kind) {
        case WaitKind::ScaledSeconds:
          due = frame > p.waitFrame && clock_.Time() + kEpsilon >= p.deadline;
          break;
        case WaitKind::RealSeconds:
          due = frame > p.waitFrame && clock_.RealtimeSinceStartup() + kEpsilon >= p.deadline;
          break;
        case WaitKind::NextFrame:
          due = frame > p.waitFrame;
          break;
        case WaitKind::EndOfFrame:
          due = endOfFrame;
          break;
        case WaitKind::None:
          break;
      }
      if (due && (p.pending.kind == WaitKind::EndOfFrame) == endOfFrame)
        ready.push_back({owner, r.id});
    }
  }
  for (const Ready& item : ready) {
    // The owner may have lost this routine (stopped) or gone meanwhile; look both up again.
    if (std::find(routineOwners_.begin(), routineOwners_.end(), item.owner) == routineOwners_.end())
      continue;
    Routine::Handle handle;
    for (auto& r : item.owner->routines_)
      if (r.id == item.id && !r.stopped && !r.routine.Done()) handle = r.routine.GetHandle();
    if (!handle) continue;
    Resume(*item.owner, handle);
  }
}

void Runtime::Resume(Component& owner, Routine::Handle handle) {
  resuming_ = handle;
  handle.resume();
  resuming_ = {};
  if (handle.promise().fault)
    ReportRoutineFault(owner, handle.promise());
  else if (!handle.done())
    ScheduleRoutine(handle.promise());
  CollectStoppedRoutines(owner);
}

void Runtime::ReportRoutineFault(Component& owner, Routine::promise_type& promise) {
  ReportHookFault(owner, "routine", Describe(std::exchange(promise.fault, {})));
}

void Runtime::ActivateSubtree(SceneObject& object) {
  if (!object.IsShown() || object.IsPendingDestroy()) return;
  if (buildDepth_ > 0) {
    shownInBuild_.emplace_back(&object);
    return;
  }
  SwitchGuard guard(*this);
  // Parents before children, as a scene loads; a hook that hides something is respected.
  std::vector<Component*> components;
  CollectShownComponents(object, components);
  for (Component* c : components) {
    if (!Live(*c)) continue;
    if (!c->created_) Created(*c);
    if (Live(*c)) CallHook(*c, "OnVisible", [c] { c->OnVisible(); });
  }
  MarkLayoutDirty();
}

void Runtime::Teardown(SceneObject& object) {
  SwitchGuard guard(*this);
  // Children before their parent, the reverse of creation.
  for (auto& child : object.Children()) Teardown(*child);
  for (auto& c : object.Components()) {
    c->routines_.clear();
    UnregisterRoutineOwner(*c);
    if (c->created_) {
      c->created_ = false;
      CallHook(*c, "OnTeardown", [&] { c->OnTeardown(); });
    }
    if (c->singleton_)
      std::erase_if(singletons_, [&](auto& entry) { return entry.second.get() == c.get(); });
  }
}

void Runtime::DeleteNow(SceneObject& object) {
  Teardown(object);
  std::unique_ptr<SceneObject> owned = object.DetachFromParent();
  StructureChanged();
  MarkLayoutDirty();
  owned.reset();
}

void Runtime::RunDeferredDestroys() {
  std::vector<Ref<SceneObject>> pending;
  pending.swap(pendingDestroys_);
  for (Ref<SceneObject>& ref : pending)
    if (ref) DeleteNow(*ref);
  ApplyPendingSwitch();
  // Nothing runs on a replaced scene at the end of a frame.
  retired_.clear();
}

void Runtime::CommitPreferences() {
  prefs_->Commit();
}

}  // namespace tw
