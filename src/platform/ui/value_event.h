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

  // A copy carries the scene-set listeners only, as Event does.
  ValueEvent() = default;

  ListenerId AddListener(std::function<void(const T&)> listener) {
    return runtime_.Add(std::move(listener));
  }
  void RemoveListener(ListenerId id) { runtime_.Remove(id); }
  // Removes the run-time listeners; the scene-set ones stay.
  void RemoveAllListeners() { runtime_.Clear(); }
  int RuntimeListenerCount() const { return runtime_.Count(); }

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

  void Invoke(const T& passed) {
    // Copies, as in Event::Invoke: listeners may change the lists or destroy the owner (and with
    // it the field `passed` may refer to).
    const T value = passed;
    std::vector<PersistentListener> persistent = persistent_.PersistentListeners();
    auto runtime = runtime_.BeginRaise();
    for (PersistentListener& l : persistent) {
      Trackable* target = l.target.GetTrackable();
      if (!target) continue;
      if (std::holds_alternative<std::monostate>(l.argument))
        l.call(*target, ListenerArgument(value));
      else
        l.call(*target, l.argument);
    }
    runtime.Run(value);
  }

 private:
  Event persistent_;
  ListenerList<const T&> runtime_;
};

}  // namespace tw
