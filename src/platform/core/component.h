#pragma once
// Components: the behaviour on scene objects.
//
// A component class declares itself with TW_COMPONENT(Class, Base), which gives it its class name
// (for the driver and `all`), its place in the class chain, a copy for template copying and its
// entry in ComponentClasses(). It lists its fields once in Fields(), every handle it holds among
// them (a copy remaps only those), and overrides the hooks it needs:
//
//   OnCreate    once, when its object first becomes shown (for a copy: during the copy)
//   OnVisible   every time its object becomes shown, after OnCreate
//   OnStart     once, before its first OnFrame
//   OnFrame     every frame while shown
//   OnLateFrame every frame while shown, after the routines
//   OnResize    when its object's rectangle changes size
//   OnParentChanged  when its object was moved under another parent (its rectangle still holds
//               the last layout's place; the new one comes with the next layout)
//   OnTeardown  when its object is destroyed, if OnCreate ran
//
// Input arrives through the typed pointer hooks, dispatched by the engine's one input step. The
// mouse pointer's hover reaches the component that would take a press under it: OnPointerEnter
// when the pointer comes over it, OnPointerExit when it leaves or something covers it.

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace tw {

class Runtime;
class SceneObject;
class Component;
struct PointerEvent;

// A component class of the program, registered by TW_COMPONENT at start-up: its name and a way
// to make a default instance (nullptr for a class without a default constructor). Registering
// links the class's own static entry into a list and allocates nothing.
class ComponentClass {
 public:
  ComponentClass(std::string_view className, std::unique_ptr<Component> (*make)());
  ComponentClass(const ComponentClass&) = delete;
  ComponentClass& operator=(const ComponentClass&) = delete;

  const std::string_view name;
  std::unique_ptr<Component> (*const makeDefault)();

 private:
  friend std::vector<const ComponentClass*> ComponentClasses();
  const ComponentClass* next_;
};
// Every registered class.
std::vector<const ComponentClass*> ComponentClasses();

#define TW_COMPONENT(ClassName_, Base_)                        \
 public:                                                       \
  static constexpr std::string_view kClassName = #ClassName_;  \
  std::string_view ClassName() const override {                \
    return kClassName;                                         \
  }                                                            \
  bool IsA(std::string_view name) const override {             \
    return name == kClassName || Base_::IsA(name);             \
  }                                                            \
  std::unique_ptr<::tw::Component> Clone() const override {    \
    (void)&twClass_;                                           \
    return std::make_unique<ClassName_>(*this);                \
  }                                                            \
  static std::unique_ptr<::tw::Component> TwMakeDefault() {    \
    if constexpr (std::is_default_constructible_v<ClassName_>) \
      return std::make_unique<ClassName_>();                   \
    else                                                       \
      return nullptr;                                          \
  }                                                            \
                                                               \
 private:                                                      \
  inline static const ::tw::ComponentClass twClass_{kClassName, &TwMakeDefault};

class Component : public Trackable {
 public:
  static constexpr std::string_view kClassName = "Component";
  virtual std::string_view ClassName() const { return kClassName; }
  virtual bool IsA(std::string_view name) const { return name == kClassName; }
  virtual std::unique_ptr<Component> Clone() const = 0;

  Component() = default;
  // A copy starts fresh: no owner, no routines, no hooks run yet.
  Component(const Component&) : Trackable() {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual void Fields(FieldVisitor&) {}

  // Lifecycle hooks, see above.
  virtual void OnCreate() {}
  virtual void OnVisible() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnResize() {}
  virtual void OnParentChanged() {}
  virtual void OnTeardown() {}

  // Pointer hooks; PointerDown returning true makes this component take the press.
  virtual bool OnPointerDown(const PointerEvent&) { return false; }
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual bool OnScroll(const PointerEvent&) { return false; }
  virtual void OnTextInput(std::string_view) {}
  virtual void OnFocusLost() {}

  SceneObject& Object() const { return *object_; }
  const SceneObject* HostObject() const override { return object_; }
  Runtime& GetRuntime() const;

  // Timed routines owned by this component (kept by the runtime's RoutineScheduler); they end
  // unrun with it.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Searches, as convenience over the object's own.
  template <class T>
  T* GetComponent() const;

  bool HasStarted() const { return started_; }
  bool HasCreated() const { return created_; }

 private:
  // The one writer of the lifecycle state: it attaches, creates, starts and tears down.
  friend class Hierarchy;

  SceneObject* object_ = nullptr;
  RoutineId nextRoutineId_ = 1;
  bool created_ = false;
  bool started_ = false;
  // Started a routine once: the scheduler may hold some of this component's.
  bool hadRoutines_ = false;
};

}  // namespace tw
