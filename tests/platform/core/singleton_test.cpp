/*
 * Checks that a SingletonSlot holds one instance per runtime although the slot itself is a static
 * shared by the process. Manager claims the slot in OnCreate and reads it back in OnFrame, so the
 * tests can see which instance a running frame resolves to.
 */
#include "platform/core/singleton.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class Manager : public Component {
  TW_COMPONENT(Manager, Component)
 public:
  static inline SingletonSlot<Manager> instance;
  void OnCreate() override { claimed = ClaimSingleton(*this); }
  void OnFrame() override { seenInFrame = instance.get(); }
  bool claimed = false;
  Manager* seenInFrame = nullptr;
};

Manager& MakeManager(Runtime& rt) {
  Manager* m = nullptr;
  rt.Build([&] { m = &rt.CreateObject("Manager").AddComponent<Manager>(); });
  return *m;
}

TEST(Singleton, TwoRuntimesInOneProcessEachSeeTheirOwn) {
  // Held by pointer so that this runtime can end before b does.
  auto a = std::make_unique<Runtime>();
  Manager& inA = MakeManager(*a);
  Runtime b;
  Manager& inB = MakeManager(b);
  EXPECT_TRUE(inA.claimed);
  EXPECT_TRUE(inB.claimed) << "a's instance must not make b's a duplicate";
  EXPECT_EQ(SingletonSlot<Manager>::Of(*a), &inA);
  EXPECT_EQ(SingletonSlot<Manager>::Of(b), &inB);
  a->RunFrame(0.1);
  b.RunFrame(0.1);
  EXPECT_EQ(inA.seenInFrame, &inA);
  EXPECT_EQ(inB.seenInFrame, &inB);
  a.reset();
  EXPECT_EQ(Manager::instance.get(), &inB) << "b's instance outlives a";
}

TEST(Singleton, ADuplicateDestroysItsOwnObjectAndTheInstanceClearsWithItsOwner) {
  Runtime rt;
  Manager& first = MakeManager(rt);
  EXPECT_TRUE(rt.IsKeptAcrossScenes(first.Object()));
  // The claim fails while first holds the place. The duplicate's object still exists here and goes
  // with the next frame, and the slot keeps pointing at first.
  Manager& second = MakeManager(rt);
  Ref<SceneObject> secondObject = &second.Object();
  EXPECT_FALSE(second.claimed);
  rt.RunFrame(0.1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Manager::instance, &first);
  rt.Destroy(first.Object());
  rt.RunFrame(0.1);
  EXPECT_FALSE(Manager::instance);
  Manager& third = MakeManager(rt);
  EXPECT_TRUE(third.claimed) << "the next one takes the place";
}

}  // namespace
}  // namespace tw
