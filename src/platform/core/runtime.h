#pragma once
// The runtime: owns the scene tree (through its Hierarchy), the scene registry, the templates,
// the clock, the routine scheduler, the random generator, the preference store, the debug log and
// the services. Every test makes its own.
//
// Sections: scenes · objects · frame · singletons · services.
//
// Every hook runs on its own: one that throws is reported (Warn) and the others still run.
//
// Where each part lives: runtime.cpp (lifetime, the current runtime, singletons, services, hook
// faults), runtime_scenes.cpp (registry, switching, Build), runtime_copy.cpp (template copies and
// their reference remapping), runtime_find.cpp (path look-up), runtime_frame.cpp (the frame);
// the tree itself in hierarchy.h, the routines in routine_scheduler.h.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/debug_log.h"
#include "platform/core/hierarchy.h"
#include "platform/core/preference_store.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_object.h"

namespace tw {

// Base of everything the runtime holds as a service (audio, screen, web, ...).
class Service {
 public:
  virtual ~Service() = default;
};

// Steps a frame takes from the layers above: device readings (a back-end's sensors), input,
// layout, drawing.
enum class FrameStep { Device, Input, Layout, Draw };

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- scenes ----
  using SceneBuilder = std::function<void(Runtime&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Replaces the open scene at the next safe point: the end of the frame inside a frame, else the
  // end of the outermost call the runtime is making (a builder, a hook; see SwitchGuard), else at
  // once. The scene it replaces stops at once (teardown hooks, handles test false) but its memory
  // is freed only at the end of the next frame, so code still running on it returns safely. An
  // unknown name is a warning and changes nothing.
  void OpenScene(std::string_view name);
  const std::string& SceneName() const { return sceneName_; }
  // Runs `build` with hooks held, then gives what it made (and what it showed) its creation and
  // visible hooks in hierarchy order, so that builders can set fields before any hook sees them.
  // What was shown before gets no second visible hook. A builder that throws is a warning; what
  // it made until then is kept.
  void Build(const std::function<void()>& build);

  // While one is alive, a scene switch waits for the outermost one's end (or the frame's end).
  // The runtime holds one around the builders and hooks it runs; code that runs hooks outside a
  // frame (layout on demand) holds one too.
  class SwitchGuard {
   public:
    explicit SwitchGuard(Runtime& runtime);
    ~SwitchGuard();
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;

   private:
    Runtime& runtime_;
    Runtime* previous_;
  };

  // ---- objects ----
  // A new object: a child of `parent`, or a root of the open scene.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template lives outside the scene: no hooks, not drawn, not found by searches.
  SceneObject& CreateTemplate(std::string name);
  // A deep copy of `original` (template or not) as the last child of `parent` (nullptr: a root),
  // with references inside the copied tree remapped to the copies.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);
  // Deleted at the end of the frame (teardown hooks then). From now on the object and everything
  // below it get no hooks, no input and no routine steps; their routines end unrun.
  void Destroy(SceneObject& object);
  // Keeps a root object alive across scene switches (a non-root is moved to the root first).
  void KeepAcrossScenes(SceneObject& object);
  bool IsKeptAcrossScenes(const SceneObject& object) const;
  // Root objects of the open scene, then those kept across scenes.
  std::vector<SceneObject*> Roots() const;
  // "A/B/C" from a root, or "//name" for the first object of that name anywhere, depth first.
  SceneObject* Find(std::string_view path) const;
  // Every component of type T in the scene (hidden objects too), in hierarchy order.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (SceneObject* root : Roots()) root->GetComponentsInChildren(out, true);
    return out;
  }
  template <class T>
  T* FindFirst() const {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  // ---- frame ----
  // One frame, in this order; the order is the engine's contract with the game:
  //   0. device readings (a back-end's sensors), so that every hook of the frame sees the same
  //   1. input (taps, keys) dispatched to the widgets
  //   2. start hooks of the components created since the last frame
  //   3. frame hooks
  //   4. routines whose waits are over
  //   5. late-frame hooks
  //   6. layout (only when something changed) and drawing
  //   7. end-of-frame routines
  //   8. deferred destroys, then a pending scene switch: last, so that everything the frame's
  //      code could still reach stays valid until that code has run
  //   9. preference writes committed in one transaction (a locked file: they wait for the next)
  void RunFrame(double delta) { RunFrame(delta, delta); }
  // A frame of `delta` seconds (scaled by the time scale) while `realElapsed` seconds of real time
  // went by: a window loop caps the delta of a stall but keeps real time true.
  void RunFrame(double delta, double realElapsed);
  bool InFrame() const { return inFrame_; }
  // The input, layout and drawing steps come from the UI layer, the device step from a back-end.
  void SetFrameStep(FrameStep step, std::function<void()> run);
  void MarkLayoutDirty() { layoutDirty_ = true; }
  bool TakeLayoutDirty() { return std::exchange(layoutDirty_, false); }
  // Increases on every change of the hierarchy, visibility or components.
  std::uint64_t StructureVersion() const { return tree_.Version(); }
  // The scene tree's one owner; SceneObject's structural calls go through it.
  Hierarchy& Tree() { return tree_; }
  RoutineScheduler& Routines() { return routines_; }

  // ---- singletons ----
  // The runtime whose code runs now on this thread (a frame, a builder, a hook), else the newest
  // one still alive; nullptr when there is none. Only SingletonSlot needs it.
  static Runtime* Current();
  // The game's singletons by type (see singleton.h); cleared when the owner is torn down.
  Component* SingletonOf(std::type_index type) const;
  void SetSingleton(std::type_index type, Component& owner);
  // The owner's teardown: it is no one's instance any more.
  void ClearSingleton(const Component& owner);

  // ---- services ----
  Clock& Time() { return clock_; }
  const Clock& Time() const { return clock_; }
  Random& Rng() { return random_; }
  PreferenceStore& Prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PreferenceStore> store);
  DebugLog& Log() { return log_; }
  // Faults the engine or the game recovered from and misused calls: on standard error, and kept
  // for the driver's `warnings` until taken.
  void Warn(std::string line) { log_.Warn(std::move(line)); }
  // Warn as a callable, for the parts that report through the runtime (the preference store, the
  // application); valid while the runtime lives.
  std::function<void(std::string)> WarningSink() {
    return [this](std::string line) { Warn(std::move(line)); };
  }
  std::vector<std::string> TakeWarnings() { return log_.TakeWarnings(); }
  // Runs one hook of `component`; what it throws becomes a warning naming the object's path and
  // the hook, and the caller carries on with the next component.
  template <class F>
  void CallHook(const Component& component, std::string_view hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportHookFault(component, hook, e.what());
    } catch (...) {
      ReportHookFault(component, hook, "an exception that is not a std::exception");
    }
  }
  template <class S>
  S* GetService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  template <class S>
  S& SetService(std::unique_ptr<S> service) {
    S& ref = *service;
    services_[std::type_index(typeid(S))] = std::move(service);
    return ref;
  }

 private:
  // This runtime is Current() while one is alive.
  class Running {
   public:
    explicit Running(Runtime& runtime);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    Runtime* previous_;
  };

  void EndCall();
  void ReportHookFault(const Component& component, std::string_view hook, std::string_view what);
  void RunStep(FrameStep step, std::string_view name);
  void RunStartHooks();
  void RunFrameHooks();
  template <void (Component::*Hook)()>
  void RunShownHooks(std::string_view name);
  void RunRoutines(bool endOfFrame);
  void RunLateFrameHooks();
  void RunDeferredDestroys();
  void CommitPreferences();

  const std::vector<Component*>& ShownComponents();
  void SwitchScene(const std::string& name);
  void ApplyPendingSwitch();

  Clock clock_;
  Random random_;
  DebugLog log_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::map<std::type_index, std::unique_ptr<Service>> services_;
  std::map<std::type_index, Ref<Component>> singletons_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;

  Hierarchy tree_{*this};
  RoutineScheduler routines_{*this};
  // Roots of scenes switched away from, freed at the end of the next frame.
  std::vector<std::unique_ptr<SceneObject>> retired_;
  std::function<void()> steps_[4];

  std::vector<Component*> shownComponents_;
  std::vector<Component*> hookSnapshot_;
  std::uint64_t shownVersion_ = ~0ull;
  int callDepth_ = 0;
  bool inFrame_ = false;
  bool layoutDirty_ = true;
};

}  // namespace tw
