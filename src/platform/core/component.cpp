#include "platform/core/component.h"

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
  if (hadRoutines_ && object_) GetRuntime().Routines().Forget(*this);
}

Runtime& Component::GetRuntime() const {
  return object_->GetRuntime();
}

RoutineId Component::StartRoutine(Routine routine) {
  const RoutineId id = GetRuntime().Routines().Start(*this, std::move(routine), nextRoutineId_);
  if (id) {
    ++nextRoutineId_;
    hadRoutines_ = true;
  }
  return id;
}

void Component::StopRoutine(RoutineId id) {
  if (hadRoutines_) GetRuntime().Routines().Stop(*this, id);
}

void Component::StopAllRoutines() {
  if (hadRoutines_) GetRuntime().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return hadRoutines_ && GetRuntime().Routines().IsRunning(*this, id);
}

}  // namespace tw
