#pragma once
// An event that hands its listeners a value: the new state of a toggle, the new text of a field.
//
// It is an Event in all but the argument. Scene-set listeners live in an ordinary Event, so that
// copying remaps them and the driver lists them like any other event (see Persistent()). When one
// of them was bound with a stored argument it gets that argument; one bound without gets the
// event's value (BindDynamic), and one bound to a parameterless method gets nothing. Run-time
// listeners take the value; RemoveAllListeners removes only them.
//
//   toggle.onValueChanged.AddListener([](bool on) { ... });
//   toggle.onValueChanged.AddPersistentListener(ValueEvent<bool>::BindDynamic(prefs, "SetMusic",
//                                                                             &Prefs::SetMusic));

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/event.h"

namespace tw {

template <class T>
class ValueEvent {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string>,
                "a value event carries what a scene-set argument can hold");

 public:
  using ListenerId = Event::ListenerId;

  ValueEvent() = default;
  // A copy carries the scene-set listeners only, as Event does.
  ValueEvent(const ValueEvent& other) : persistent_(other.persistent_) {}
  ValueEvent& operator=(const ValueEvent& other) {
    if (this != &other) {
      persistent_ = other.persistent_;
      runtime_.clear();
    }
    return *this;
  }

  ListenerId AddListener(std::function<void(const T&)> listener) {
    ListenerId id = nextId_++;
    runtime_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const RuntimeListener& l) { return l.id == id; });
  }
  // Removes the run-time listeners; the scene-set ones stay.
  void RemoveAllListeners() { runtime_.clear(); }
  int RuntimeListenerCount() const { return int(runtime_.size()); }

  void AddPersistentListener(PersistentListener listener) {
    persistent_.AddPersistentListener(std::move(listener));
  }
  // The scene-set listeners as an Event: for Fields(), copying and the driver.
  Event& Persistent() { return persistent_; }
  const Event& Persistent() const { return persistent_; }

  // A scene-set listener that receives the event's value.
  template <class C, class A>
  static PersistentListener BindDynamic(C* target, std::string method, void (C::*fn)(A)) {
    static_assert(std::is_same_v<std::decay_t<A>, T>, "the method must take the event's value");
    return {RefBase(target), std::move(method), std::monostate{},
            [fn](Trackable& t, const ListenerArgument& arg) {
              if (auto* value = std::get_if<T>(&arg)) (static_cast<C&>(t).*fn)(*value);
            }};
  }

  void Invoke(const T& value) {
    // Copies, as in Event::Invoke: listeners may change the lists or destroy the owner.
    std::vector<PersistentListener> persistent = persistent_.PersistentListeners();
    std::vector<RuntimeListener> runtime = runtime_;
    for (PersistentListener& l : persistent) {
      Trackable* target = l.target.GetTrackable();
      if (!target) continue;
      if (std::holds_alternative<std::monostate>(l.argument))
        l.call(*target, ListenerArgument(value));
      else
        l.call(*target, l.argument);
    }
    for (RuntimeListener& l : runtime) {
      bool stillThere = std::any_of(runtime_.begin(), runtime_.end(),
                                    [&](const RuntimeListener& r) { return r.id == l.id; });
      if (stillThere) l.call(value);
    }
  }

 private:
  struct RuntimeListener {
    ListenerId id;
    std::function<void(const T&)> call;
  };
  Event persistent_;
  std::vector<RuntimeListener> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace tw
