/*
 * Keeps pairs of event and listener id for one hub at a time, and takes them back together through
 * those same ids.
 */
#include "ads/hub_listeners.h"

#include "ads/ad_system.h"

namespace tw {

void HubListeners::Add(AdSystem& hub, Event& event, std::function<void()> listener) {
  if (hub_.get() != &hub) RemoveAll();
  hub_ = &hub;
  listeners_.emplace_back(&event, event.AddListener(std::move(listener)));
}

void HubListeners::RemoveAll() {
  if (hub_)
    for (auto& [event, id] : listeners_) event->RemoveListener(id);
  listeners_.clear();
  hub_ = nullptr;
}

}  // namespace tw
