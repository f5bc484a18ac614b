#pragma once
// The runtime's routine step: the timed routines of every component, kept by owner in the order
// they were started, resumed once their waits are over. A component starts and stops its own
// (Component::StartRoutine); the hierarchy stops them when the owner is destroyed and drops them
// at its teardown.

#include <vector>

#include "platform/core/routine.h"

namespace tw {

class Component;
class Runtime;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes `routine` under `id` for `owner`; 0 (and nothing kept) when it already ran to its end
  // or the owner is destroyed. A fault it raised before its first wait is reported.
  RoutineId Start(Component& owner, Routine routine, RoutineId id);
  void Stop(Component& owner, RoutineId id);
  void StopAll(Component& owner);
  bool IsRunning(const Component& owner, RoutineId id) const;
  // Drops every routine of `owner` unrun (its teardown, its deletion).
  void Forget(const Component& owner);
  // Resumes the routines whose waits are over: the end-of-frame ones only when `endOfFrame`.
  void RunDue(bool endOfFrame);

 private:
  struct Owned {
    RoutineId id;
    Routine routine;
    bool stopped = false;
  };
  struct Owner {
    Component* component;
    std::vector<Owned> routines;
  };

  Owner* Find(const Component& component);
  const Owner* Find(const Component& component) const;
  void Schedule(Routine::promise_type& promise);
  void Resume(Component& owner, Routine::Handle handle);
  void ReportFault(Component& owner, Routine::promise_type& promise);
  // Drops the stopped and finished routines of `owner`, except one that is running right now.
  void Collect(Component& owner);

  Runtime& runtime_;
  std::vector<Owner> owners_;
  Routine::Handle resuming_;
};

}  // namespace tw
