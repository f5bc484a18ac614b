#pragma once
// The run-time listeners a placement holds on the ad hub's events between a request and its
// outcome. RemoveAll takes every one of them, so that one outcome ends the request however often
// it was made. A copy of the placement holds none, as copies carry no run-time listeners.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace tw {

class AdSystem;

class HubListeners {
 public:
  HubListeners() = default;
  HubListeners(const HubListeners&) {}
  HubListeners& operator=(const HubListeners&) { return *this; }

  // `event` is one of `hub`'s own events. Listeners on another hub than before are dropped.
  void Add(AdSystem& hub, Event& event, std::function<void()> listener);
  void RemoveAll();

 private:
  Ref<AdSystem> hub_;
  // Events of `hub_`, touched only while it is there.
  std::vector<std::pair<Event*, Event::ListenerId>> listeners_;
};

}  // namespace tw
