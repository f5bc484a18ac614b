#pragma once
// Copying a component copies every handle it holds; a copy remaps only those its Fields() visits.
// UnvisitedHandles counts the others in a copy of a component: 0 is the rule.

#include <memory>
#include <set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace tw::testing_support {

class VisitedRefs final : public NullFieldVisitor {
 public:
  using NullFieldVisitor::Field;
  void Field(std::string_view, RefBase& ref) override { Visit(ref); }
  void Field(std::string_view, Event& event) override {
    for (PersistentListener& l : event.PersistentListeners()) Visit(l.target);
  }
  std::set<const RefBase*> visited;
  std::vector<Trackable*> targets;

 private:
  void Visit(RefBase& ref) {
    visited.insert(&ref);
    if (Trackable* t = ref.GetTrackable()) targets.push_back(t);
  }
};

// How many of the handles a copy of `component` holds its Fields() leaves out.
inline size_t UnvisitedHandles(const Component& component,
                               std::vector<Trackable*>* targets = nullptr) {
  std::unique_ptr<Component> copy;
  std::vector<const RefBase*> copied;
  {
    RefCopyWatch watch;
    copy = component.Clone();
    copied = watch.Copies();
  }
  VisitedRefs fields;
  copy->Fields(fields);
  if (targets) *targets = fields.targets;
  size_t left = 0;
  for (const RefBase* ref : copied) left += fields.visited.contains(ref) ? 0 : 1;
  return left;
}

}  // namespace tw::testing_support
