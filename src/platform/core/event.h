#pragma once
// A parameterless multicast event.
//
// Listeners come in two kinds. Scene-set (persistent) listeners are bound by the scene builders as
// target + method name (+ argument); they are copied with their owner and remapped when the target
// lies inside the copied tree, and the driver can list them. Run-time listeners are plain callbacks
// added by code; RemoveAllListeners removes only these, and a copy does not carry them.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/listener_list.h"
#include "platform/core/ref.h"

namespace tw {

using ListenerArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct PersistentListener {
  RefBase target;
  std::string method;
  ListenerArgument argument;
  std::function<void(Trackable&, const ListenerArgument&)> call;
};

class Event {
 public:
  using ListenerId = int;

  // A copy carries the scene-set listeners only (ListenerList copies start empty).
  Event() = default;

  ListenerId AddListener(std::function<void()> listener) {
    return runtime_.Add(std::move(listener));
  }
  void RemoveListener(ListenerId id) { runtime_.Remove(id); }
  // Removes the run-time listeners; the scene-set ones stay.
  void RemoveAllListeners() { runtime_.Clear(); }
  // Scene-set listeners first, then run-time ones. A listener may change the lists or delete the
  // event's owner: the listeners present at the start are called unless removed meanwhile.
  void Invoke();

  void AddPersistentListener(PersistentListener listener) {
    persistent_.push_back(std::move(listener));
  }
  std::vector<PersistentListener>& PersistentListeners() { return persistent_; }
  const std::vector<PersistentListener>& PersistentListeners() const { return persistent_; }
  int RuntimeListenerCount() const { return runtime_.Count(); }

 private:
  std::vector<PersistentListener> persistent_;
  ListenerList<> runtime_;
};

// Scene-set bindings, as the builders write them: Bind(board, "Shuffle", &BoardManager::Shuffle).
template <class T>
PersistentListener Bind(T* target, std::string method, void (T::*fn)()) {
  return {RefBase(target), std::move(method), std::monostate{},
          [fn](Trackable& t, const ListenerArgument&) { (static_cast<T&>(t).*fn)(); }};
}

template <class T, class A, class V>
PersistentListener Bind(T* target, std::string method, void (T::*fn)(A), V argument) {
  using Stored = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string>, std::string,
                                    std::decay_t<A>>;
  return {RefBase(target), std::move(method), ListenerArgument(Stored(argument)),
          [fn](Trackable& t, const ListenerArgument& arg) {
            (static_cast<T&>(t).*fn)(std::get<Stored>(arg));
          }};
}

}  // namespace tw
