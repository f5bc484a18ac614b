// OnParentChanged: a component hears that its object moved under another parent, while its
// rectangle still holds the place of the last layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"

namespace tw {
namespace {

// Keeps the name of the parent found at each call, or an empty string once the object is a root,
// so the list shows how many moves were heard and in which order.
class MoveWatcher : public Component {
  TW_COMPONENT(MoveWatcher, Component)
 public:
  void OnParentChanged() override {
    parents.push_back(Object().Parent() ? Object().Parent()->Name() : "");
  }
  std::vector<std::string> parents;
};

TEST(ParentChanged, EveryMoveIsHeardWithTheNewParentInPlace) {
  Runtime rt;
  MoveWatcher* watcher = nullptr;
  SceneObject *a = nullptr, *b = nullptr;
  rt.Build([&] {
    a = &rt.CreateObject("A");
    b = &rt.CreateObject("B");
    watcher = &a->AddChild("Card").AddComponent<MoveWatcher>();
  });
  rt.RunFrame(0.1);
  watcher->Object().SetParent(b);
  watcher->Object().SetParent(a);
  watcher->Object().SetParent(nullptr);
  // Being placed under "A" at first is not in the list: the watcher was added only after AddChild
  // had set that parent.
  EXPECT_EQ(watcher->parents, (std::vector<std::string>{"B", "A", ""}));
}

TEST(ParentChanged, ComponentsNeverCreatedHearNothing) {
  Runtime rt;
  MoveWatcher* watcher = nullptr;
  SceneObject* hidden = nullptr;
  rt.Build([&] {
    hidden = &rt.CreateObject("Hidden");
    hidden->SetActive(false);
    watcher = &hidden->AddChild("Card").AddComponent<MoveWatcher>();
  });
  SceneObject& other = rt.CreateObject("Other");
  // Has to be hidden before the move. Under an active parent the card would become active itself
  // and be created, and the test would no longer cover a component without its creation hook.
  other.SetActive(false);
  watcher->Object().SetParent(&other);
  EXPECT_TRUE(watcher->parents.empty());
  SceneObject& templ = rt.CreateTemplate("Template");
  MoveWatcher& inTemplate = templ.AddChild("Card").AddComponent<MoveWatcher>();
  inTemplate.Object().SetParent(&templ);
  EXPECT_TRUE(inTemplate.parents.empty());
}

}  // namespace
}  // namespace tw
