#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, RoutineId id) {
  if (routine.GetHandle() && routine.GetHandle().promise().fault)
    ReportFault(owner, routine.GetHandle().promise());
  if (routine.Done()) return 0;  // it ran to its end without waiting
  // A destroyed component's routines end unrun, also one started after the destroy.
  if (owner.Object().IsPendingDestroy()) return 0;
  Schedule(routine.GetHandle().promise());
  Owner* entry = Find(owner);
  if (!entry) entry = &owners_.emplace_back(Owner{&owner, {}});
  entry->routines.push_back({id, std::move(routine)});
  return id;
}

void RoutineScheduler::Stop(Component& owner, RoutineId id) {
  Owner* entry = Find(owner);
  if (!entry) return;
  for (auto& r : entry->routines)
    if (r.id == id) r.stopped = true;
  Collect(owner);
}

void RoutineScheduler::StopAll(Component& owner) {
  Owner* entry = Find(owner);
  if (!entry) return;
  for (auto& r : entry->routines) r.stopped = true;
  Collect(owner);
}

bool RoutineScheduler::IsRunning(const Component& owner, RoutineId id) const {
  const Owner* entry = Find(owner);
  return entry && std::any_of(entry->routines.begin(), entry->routines.end(), [id](auto& r) {
           return r.id == id && !r.stopped && !r.routine.Done();
         });
}

void RoutineScheduler::Forget(const Component& owner) {
  auto it = std::find_if(owners_.begin(), owners_.end(),
                         [&](const Owner& o) { return o.component == &owner; });
  if (it == owners_.end()) return;
  // Taken out before the routines go: their locals' destructors may start others.
  Owner gone = std::move(*it);
  owners_.erase(it);
}

RoutineScheduler::Owner* RoutineScheduler::Find(const Component& component) {
  for (Owner& o : owners_)
    if (o.component == &component) return &o;
  return nullptr;
}

const RoutineScheduler::Owner* RoutineScheduler::Find(const Component& component) const {
  for (const Owner& o : owners_)
    if (o.component == &component) return &o;
  return nullptr;
}

void RoutineScheduler::Schedule(Routine::promise_type& p) {
  const Clock& clock = runtime_.Time();
  p.waitFrame = clock.FrameCount();
  switch (p.pending.kind) {
    case WaitKind::ScaledSeconds:
      p.deadline = clock.Time() + p.pending.seconds;
      break;
    case WaitKind::RealSeconds:
      p.deadline = clock.RealtimeSinceStartup() + p.pending.seconds;
      break;
    default:
      p.deadline = 0;
      break;
  }
}

void RoutineScheduler::Collect(Component& owner) {
  Owner* entry = Find(owner);
  if (!entry) return;
  std::erase_if(entry->routines, [&](const Owned& r) {
    return (r.stopped || r.routine.Done()) && r.routine.GetHandle() != resuming_;
  });
  if (entry->routines.empty()) Forget(owner);
}

void RoutineScheduler::RunDue(bool endOfFrame) {
  // A wait of 0.15 s must not miss its frame by rounding, also when it was given as a float
  // (0.15f is 0.15000000596 s): a microsecond covers a float's error on waits up to seconds.
  constexpr double kEpsilon = 1e-6;
  const Clock& clock = runtime_.Time();
  const std::uint64_t frame = clock.FrameCount();
  // Decide first, resume afterwards: a routine that waits again in this step is not resumed twice.
  struct Ready {
    Component* owner;
    RoutineId id;
  };
  std::vector<Ready> ready;
  for (Owner& owner : owners_) {
    for (auto& r : owner.routines) {
      if (r.stopped || r.routine.Done()) continue;
      auto& p = r.routine.GetHandle().promise();
      bool due = false;
      switch (p.pending.kind) {
        case WaitKind::ScaledSeconds:
          due = frame > p.waitFrame && clock.Time() + kEpsilon >= p.deadline;
          break;
        case WaitKind::RealSeconds:
          due = frame > p.waitFrame && clock.RealtimeSinceStartup() + kEpsilon >= p.deadline;
          break;
        case WaitKind::NextFrame:
          due = frame > p.waitFrame;
          break;
        case WaitKind::EndOfFrame:
          due = endOfFrame;
          break;
        case WaitKind::None:
          break;
      }
      if (due && (p.pending.kind == WaitKind::EndOfFrame) == endOfFrame)
        ready.push_back({owner.component, r.id});
    }
  }
  for (const Ready& item : ready) {
    // The owner may have lost this routine (stopped) or gone meanwhile; look both up again.
    Owner* owner = Find(*item.owner);
    if (!owner) continue;
    Routine::Handle handle;
    for (auto& r : owner->routines)
      if (r.id == item.id && !r.stopped && !r.routine.Done()) handle = r.routine.GetHandle();
    if (!handle) continue;
    Resume(*item.owner, handle);
  }
}

void RoutineScheduler::Resume(Component& owner, Routine::Handle handle) {
  resuming_ = handle;
  handle.resume();
  resuming_ = {};
  if (handle.promise().fault)
    ReportFault(owner, handle.promise());
  else if (!handle.done())
    Schedule(handle.promise());
  Collect(owner);
}

void RoutineScheduler::ReportFault(Component& owner, Routine::promise_type& promise) {
  std::exception_ptr fault = std::exchange(promise.fault, {});
  runtime_.CallHook(owner, "routine", [&] { std::rethrow_exception(fault); });
}

}  // namespace tw
