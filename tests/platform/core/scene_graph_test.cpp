/*
 * Checks the life of scene objects: hook order, activation, copying templates, deferred
 * destruction, scene switches and event listeners. Most tests attach Recorder components that
 * write "tag:hook" lines to one shared journal, then compare the whole journal after a build or a
 * frame. Clearing it between steps makes each comparison cover just the hooks since the last one.
 */
#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "test_components.h"

namespace tw {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// Sets journal and tag after AddComponent has returned. A hook that ran earlier would find a null
// journal and leave no trace, so tests that check creation hooks add their recorders inside Build,
// which holds those hooks back until the fields are set.
Recorder& AddRecorder(SceneObject& o, Journal& j, std::string tag) {
  auto& r = o.AddComponent<Recorder>();
  r.journal = &j;
  r.tag = std::move(tag);
  return r;
}

TEST(SceneGraph, HooksRunInFrameOrderAndStartComesFirst) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  rt.Build([&] {
    auto& a = rt.CreateObject("A");
    AddRecorder(a, j, "a");
    AddRecorder(a.AddChild("B"), j, "b");
  });
  // Creation goes object by object, parent first: A gets both its hooks before B gets any. Frame
  // hooks go the other way, with one kind running over all objects before the next kind begins.
  EXPECT_EQ(j, (Journal{"a:create", "a:visible", "b:create", "b:visible"}));
  j.clear();
  rt.RunFrame(0.1);
  EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:frame", "b:frame", "a:late", "b:late"}));
  j.clear();
  rt.RunFrame(0.1);
  EXPECT_EQ(j, (Journal{"a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(SceneGraph, HiddenObjectsGetNothingUntilShown) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  SceneObject* hidden = nullptr;
  rt.Build([&] {
    hidden = &rt.CreateObject("H");
    hidden->SetActive(false);
    AddRecorder(*hidden, j, "h");
  });
  rt.RunFrame(0.1);
  EXPECT_TRUE(j.empty());
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"h:create", "h:visible"}));
  j.clear();
  rt.RunFrame(0.1);
  EXPECT_EQ(j, (Journal{"h:start", "h:frame", "h:late"}));
  j.clear();
  // Showing an object again repeats neither create nor start, so the journal gains a single
  // visible entry.
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"h:visible"}));
}

TEST(SceneGraph, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  SceneObject& outside = rt.CreateObject("Outside");
  SceneObject& tmpl = rt.CreateTemplate("Board");
  auto& root = AddRecorder(tmpl, j, "t");
  SceneObject& card = tmpl.AddChild("Card");
  auto& cardRec = AddRecorder(card, j, "c");
  // Three kinds of reference are set up: one to an object outside the template, one to a child's
  // component and one to the component itself. The copy must keep the first and point the other
  // two at its own parts.
  root.other = &outside;
  root.list = {Ref<Component>(&cardRec), Ref<Component>(&root)};
  root.Clicked.AddPersistentListener(Bind(&cardRec, "Click", &Recorder::Click));
  root.Clicked.AddListener([] { FAIL() << "run-time listeners are not copied"; });
  EXPECT_TRUE(j.empty()) << "templates run no hooks";

  SceneObject& copy = rt.Instantiate(tmpl, &outside);
  EXPECT_EQ(j, (Journal{"t:create", "t:visible", "c:create", "c:visible"}));
  auto* copyRoot = copy.GetComponent<Recorder>();
  auto* copyCard = copy.Child(0)->GetComponent<Recorder>();
  ASSERT_NE(copyRoot, &root);
  EXPECT_EQ(copyRoot->other.get(), &outside);
  EXPECT_EQ(copyRoot->list[0].get(), copyCard);
  EXPECT_EQ(copyRoot->list[1].get(), copyRoot);
  // The click must reach the copied card and leave the template's count at 0. It also proves the
  // run-time listener was left behind, as that one fails the test when called.
  copyRoot->Clicked.Invoke();
  EXPECT_EQ(copyCard->clicks, 1);
  EXPECT_EQ(cardRec.clicks, 0);
  EXPECT_EQ(rt.Find("//Card"), copy.Child(0)) << "the template's card is not found";
}

TEST(SceneGraph, DestroyIsDeferredAndReferencesTestFalseAfterwards) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  Ref<SceneObject> ref(&a);
  Ref<Recorder> rec;
  rt.Build([&] { rec = &AddRecorder(a, j, "a"); });
  rt.Destroy(a);
  // Destroy only marks the object, so the reference still holds until the next frame has run.
  // Teardown is the last hook the component gets.
  EXPECT_TRUE(ref);
  rt.RunFrame(0.1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rec);
  EXPECT_EQ(j.back(), "a:teardown");
}

TEST(SceneGraph, SceneSwitchKeepsSurvivors) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  Ref<SceneObject> kept, dropped;
  rt.RegisterScene("One", [&](Runtime& r) {
    dropped = &r.CreateObject("Dropped");
    kept = &r.CreateObject("Kept");
    r.KeepAcrossScenes(*kept);
  });
  rt.RegisterScene("Two", [&](Runtime& r) { r.CreateObject("New"); });
  rt.OpenScene("One");
  rt.RunFrame(0.1);
  rt.OpenScene("Two");
  // No frame runs after the second OpenScene, so the switch itself has to clear the objects that
  // were not kept.
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_NE(rt.Find("New"), nullptr);
  EXPECT_EQ(rt.Find("Kept"), kept.get());
  EXPECT_EQ(rt.SceneName(), "Two");
}

TEST(SceneGraph, RemoveAllListenersKeepsSceneSetOnes) {
  Journal j;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
  auto& r = AddRecorder(rt.CreateObject("A"), j, "a");
  int runtimeCalls = 0;
  r.Clicked.AddPersistentListener(Bind(&r, "Click", &Recorder::Click));
  r.Clicked.AddListener([&] { ++runtimeCalls; });
  r.Clicked.RemoveAllListeners();
  r.Clicked.Invoke();
  EXPECT_EQ(r.clicks, 1);
  EXPECT_EQ(runtimeCalls, 0);
}

}  // namespace
}  // namespace tw
