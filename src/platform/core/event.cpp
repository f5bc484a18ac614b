#include "platform/core/event.h"

#include <algorithm>

namespace tw {

Event::ListenerId Event::AddListener(std::function<void()> listener) {
  ListenerId id = nextId_++;
  runtime_.push_back({id, std::move(listener)});
  return id;
}

void Event::RemoveListener(ListenerId id) {
  std::erase_if(runtime_, [id](const RuntimeListener& l) { return l.id == id; });
}

void Event::Invoke() {
  // Listeners may add or remove listeners, so work on copies; a listener removed during the
  // call is skipped. Nothing of `this` is touched after the last call but the loop itself.
  std::vector<PersistentListener> persistent = persistent_;
  std::vector<RuntimeListener> runtime = runtime_;
  for (PersistentListener& l : persistent) {
    if (Trackable* target = l.target.GetTrackable()) l.call(*target, l.argument);
  }
  for (RuntimeListener& l : runtime) {
    bool stillThere = std::any_of(runtime_.begin(), runtime_.end(),
                                  [&](const RuntimeListener& r) { return r.id == l.id; });
    if (stillThere) l.call();
  }
}

}  // namespace tw
