// Copying a template copies every handle its components hold, but remaps only those their Fields()
// visit: a handle left out would point into the template from every copy, silently. So each
// handle a copy holds, in a member, a list or a record, must be one its Fields() visits: for every
// component class of the program, and for every component the scenes build (their lists filled).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/unvisited_handles.h"
#include "platform/device/application.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

using testing_support::UnvisitedHandles;

TEST(ComponentFields, TheCopyWatchSeesHandlesInMembersListsAndRecords) {
  struct Record {
    Ref<SceneObject> inRecord;
  };
  std::vector<Ref<SceneObject>> list(2);
  Record record;
  RefCopyWatch watch;
  std::vector<Ref<SceneObject>> listCopy = list;
  Record recordCopy = record;
  Ref<SceneObject> moved = std::move(recordCopy.inRecord);
  ASSERT_EQ(watch.Copies().size(), 3u) << "copies only, not moves";
  EXPECT_EQ(watch.Copies()[0], &listCopy[0]);
  EXPECT_EQ(watch.Copies()[2], &recordCopy.inRecord);
}

TEST(ComponentFields, EveryClassVisitsEveryHandleItHolds) {
  ASSERT_FALSE(ComponentClasses().empty());
  for (const ComponentClass* c : ComponentClasses()) {
    SCOPED_TRACE(std::string(c->name));
    std::unique_ptr<Component> instance = c->makeDefault();
    if (!instance) continue;  // no default constructor: the scenes' instances below cover it
    EXPECT_EQ(UnvisitedHandles(*instance), 0u) << "handles its Fields() leaves out";
  }
}

// The object whose tree holds `thing`, from its root; templates are no roots of the scene.
SceneObject* RootOf(Trackable* thing) {
  SceneObject* o = const_cast<SceneObject*>(thing->HostObject());
  while (o && o->Parent()) o = o->Parent();
  return o;
}

TEST(ComponentFields, EveryComponentOfEverySceneVisitsEveryHandleItHolds) {
  Runtime names;
  RegisterScenes(names);
  for (const std::string& scene : names.SceneNames()) {
    SCOPED_TRACE(scene);
    Runtime rt;
    HeadlessBackend backend(rt, {});
    Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
    rt.Log().SetEcho(false);
    RegisterScenes(rt);
    rt.OpenScene(scene);
    backend.Step(3);

    // The scene's roots, and the templates its components refer to (boards, particle cues).
    std::vector<SceneObject*> trees = rt.Roots();
    std::set<SceneObject*> seen(trees.begin(), trees.end());
    size_t checked = 0;
    for (size_t i = 0; i < trees.size(); ++i) {
      std::vector<Component*> components;
      trees[i]->GetComponentsInChildren(components, true);
      for (Component* c : components) {
        SCOPED_TRACE(c->Object().Path() + " " + std::string(c->ClassName()));
        std::vector<Trackable*> targets;
        EXPECT_EQ(UnvisitedHandles(*c, &targets), 0u) << "handles its Fields() leaves out";
        ++checked;
        for (Trackable* t : targets)
          if (SceneObject* root = RootOf(t); root && seen.insert(root).second)
            trees.push_back(root);
      }
    }
    EXPECT_GT(checked, 0u);
  }
}

}  // namespace
}  // namespace tw
