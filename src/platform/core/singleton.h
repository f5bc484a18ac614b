#pragma once
// The game's singletons (one manager that survives scene switches) without process-wide state.
//
//   class LocalizationManager : public Component {
//    public:
//     static inline SingletonSlot<LocalizationManager> instance;
//     void OnCreate() override {
//       if (!ClaimSingleton(*this)) return;  // a second one: its object is being destroyed
//       ...
//     }
//   };
//
// The first one created in a runtime becomes that runtime's instance and is kept across scenes;
// a later one destroys its own scene object. The runtime clears the instance when the owner's
// teardown runs (or it is destroyed), so there is nothing to clear by hand. `instance` names the
// instance of the runtime whose code runs now (a hook, a builder, a frame), else of the newest
// runtime still alive on this thread: two runtimes in one process never see each other's.

#include <typeindex>

#include "platform/core/ref.h"
#include "platform/core/runtime.h"

namespace tw {

template <class T>
class SingletonSlot {
 public:
  // The instance of the current runtime, or nullptr.
  T* get() const {
    Runtime* runtime = Runtime::Current();
    return runtime ? Of(*runtime) : nullptr;
  }
  static T* Of(const Runtime& runtime) {
    return static_cast<T*>(runtime.SingletonOf(std::type_index(typeid(T))));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator Ref<T>() const { return Ref<T>(get()); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(const Ref<T>& other) const { return get() == other.get(); }
};

// Makes `self` its runtime's instance of T and keeps its object across scenes; false (and the
// object destroyed) when the runtime has another one already.
template <class T>
bool ClaimSingleton(T& self) {
  Runtime& runtime = self.GetRuntime();
  Component* existing = runtime.SingletonOf(std::type_index(typeid(T)));
  if (existing && existing != &self) {
    runtime.Destroy(self.Object());
    return false;
  }
  runtime.SetSingleton(std::type_index(typeid(T)), self);
  runtime.KeepAcrossScenes(self.Object());
  return true;
}

}  // namespace tw
