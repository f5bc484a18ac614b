/*
 * Provides a component that logs each hook it receives as "tag:hook", so tests can compare the
 * order of calls across many objects in one list.
 */
#pragma once
// Small components for engine tests: they record their hooks into a shared journal.

#include <string>
#include <vector>

#include "platform/core/runtime.h"

namespace tw::test {

class Recorder : public Component {
  TW_COMPONENT(Recorder, Component)
 public:
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  Ref<SceneObject> other;
  std::vector<Ref<Component>> list;
  Event Clicked;
  int clicks = 0;

  // Leaves out journal and clicks. A copy made from a template still writes to the template's
  // journal, as the scene graph tests expect.
  void Fields(FieldVisitor& v) override {
    v.Field("tag", tag);
    v.Field("other", other);
    v.Field("list", list);
    v.Field("Clicked", Clicked);
  }
  void Click() { ++clicks; }
  void OnCreate() override { Note("create"); }
  void OnVisible() override { Note("visible"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnTeardown() override { Note("teardown"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(tag + ":" + hook);
  }
};

}  // namespace tw::test
