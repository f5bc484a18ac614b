#include "platform/core/event.h"

namespace tw {

void Event::Invoke() {
  // Both copies are taken before the first call: after it, `this` may be gone.
  std::vector<PersistentListener> persistent = persistent_;
  auto runtime = runtime_.BeginRaise();
  for (PersistentListener& l : persistent)
    if (Trackable* target = l.target.GetTrackable()) l.call(*target, l.argument);
  runtime.Run();
}

}  // namespace tw
