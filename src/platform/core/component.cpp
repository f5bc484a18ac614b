#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

namespace {
// Zero before any registration runs: registrations are made while statics are initialised.
const ComponentClass* registered = nullptr;
}  // namespace

// Once per class: its entry is an inline variable, made once however many files see it.
ComponentClass::ComponentClass(std::string_view className, std::unique_ptr<Component> (*make)())
    : name(className), makeDefault(make), next_(registered) {
  registered = this;
}

std::vector<const ComponentClass*> ComponentClasses() {
  std::vector<const ComponentClass*> classes;
  for (const ComponentClass* c = registered; c; c = c->next_) classes.push_back(c);
  return classes;
}

Component::~Component() {
  if (routineOwner_ && object_) object_->GetRuntime().UnregisterRoutineOwner(*this);
}

Runtime& Component::GetRuntime() const {
  return object_->GetRuntime();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (routine.GetHandle() && routine.GetHandle().promise().fault)
    GetRuntime().ReportRoutineFault(*this, routine.GetHandle().promise());
  if (routine.Done()) return 0;  // it ran to its end without waiting
  // A destroyed component's routines end unrun, also one started after the destroy.
  if (object_->IsPendingDestroy()) return 0;
  RoutineId id = nextRoutineId_++;
  GetRuntime().ScheduleRoutine(routine.GetHandle().promise());
  GetRuntime().RegisterRoutineOwner(*this);
  routines_.push_back({id, std::move(routine)});
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
  GetRuntime().CollectStoppedRoutines(*this);
}

void Component::StopAllRoutines() {
  for (auto& r : routines_) r.stopped = true;
  GetRuntime().CollectStoppedRoutines(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const OwnedRoutine& r) {
    return r.id == id && !r.stopped && !r.routine.Done();
  });
}

}  // namespace tw
