// The engine's promises to the game, one test each: what a frame runs and in which order, what a
// scene switch, a destroy, a hidden object and a throwing hook do to the rest of the scene.
// Several of these break only under AddressSanitizer (a freed object still in use), which the
// suite always runs with.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/input/hit_test.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_system.h"

namespace tw {
namespace {

using Journal = std::vector<std::string>;

// A component whose hooks write to a journal and run what a test gives them.
class Scripted : public Component {
  TW_COMPONENT(Scripted, Component)
 public:
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(Scripted&)> onCreate, onVisible, onFrame, onLate, onTeardown;
  Event clicked;
  int afterInvoke = 0;

  void OnCreate() override { Run("create", onCreate); }
  void OnVisible() override { Run("visible", onVisible); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Run("frame", onFrame); }
  void OnLateFrame() override { Run("late", onLate); }
  void OnTeardown() override { Run("teardown", onTeardown); }

  // As a button does: raise the event, then touch this component again.
  void Click() {
    // A listener may switch the scene or destroy this object while Invoke runs. The increment
    // after it touches the component again, so its memory must last until the click has returned.
    clicked.Invoke();
    ++afterInvoke;
  }
  // Notes its name after each wait and never returns, so a missing entry means that the runtime
  // stopped resuming it. The first entry comes only after the first wait.
  Routine Every(const char* name, RoutineWait wait) {
    for (;;) {
      co_await RoutineAwaiter{wait};
      Note(name);
    }
  }
  Routine NextFrameOnce() {
    co_await WaitForNextFrame();
    Note("resumed");
  }
  // Waits first, so that the fault comes from a resume inside a frame and not from StartRoutine.
  Routine Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("routine fault");
  }
  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + ":" + what);
  }

 private:
  // The entry goes in before the script runs, so a hook that throws or destroys its object is
  // still in the journal. An empty script is skipped, since calling an empty std::function throws.
  void Run(const char* hook, const std::function<void(Scripted&)>& f) {
    Note(hook);
    if (f) f(*this);
  }
};

class EngineContract : public ::testing::Test {
 protected:
  // The journal, the tag and the caller's scripts are set once AddComponent has returned. In Build
  // or a scene's builder the creation and visible hooks wait for the builder's end, so they find
  // all of it in place.
  Scripted& Add(SceneObject& o, std::string tag) {
    auto& s = o.AddComponent<Scripted>();
    s.journal = &journal;
    s.tag = std::move(tag);
    return s;
  }
  // Returns the entries so far and leaves the journal empty. Tests call it bare after the setup,
  // so that the next comparison holds only what came after.
  Journal Take() { return std::exchange(journal, {}); }
  static bool Has(const Journal& j, const std::string& entry) {
    return std::find(j.begin(), j.end(), entry) != j.end();
  }
  void Frame() { rt.RunFrame(0.1); }

  Journal journal;  // outlives the runtime, whose teardown hooks still write to it
  Runtime rt;
};

// ---- events ----

TEST_F(EngineContract, ListenerRemovedDuringAnInvokeIsSkippedAndOneAddedWaits) {
  Event e;
  Journal calls;
  Event::ListenerId second = 0;
  e.AddListener([&] {
    calls.push_back("first");
    e.RemoveListener(second);
    e.AddListener([&] { calls.push_back("added"); });
  });
  second = e.AddListener([&] { calls.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(calls, (Journal{"first"}));
  calls.clear();
  // This call removes an id that is already gone, which must do no harm, and adds one more
  // listener. That one waits in its turn, so "added" appears once and not twice.
  e.Invoke();
  EXPECT_EQ(calls, (Journal{"first", "added"}));
}

TEST_F(EngineContract, AListenerMayDeleteTheEventsOwner) {
  // The first listener frees the Event in the middle of its own Invoke, so from then on the call
  // must not depend on the event's members.
  auto owner = std::make_unique<Event>();
  int later = 0;
  owner->AddListener([&] { owner.reset(); });
  owner->AddListener([&] { ++later; });
  owner->Invoke();  // the second listener was there when the call began
  EXPECT_EQ(later, 1);
}

// ---- the frame ----

class RecordingStore final : public PreferenceStore {
 public:
  explicit RecordingStore(Journal& j) : journal_(j) {}
  std::optional<PreferenceValue> Get(const std::string&) const override { return {}; }
  void Set(const std::string&, PreferenceValue) override {}
  void DeleteKey(const std::string&) override {}
  std::vector<std::string> Keys() const override { return {}; }
  CommitResult Commit() override {
    journal_.push_back("commit");
    return {};
  }
  bool IsStored(const std::string&) const override { return true; }

 private:
  Journal& journal_;
};

TEST_F(EngineContract, FrameRunsItsStepsInTheDocumentedOrder) {
  rt.SetPrefs(std::make_unique<RecordingStore>(journal));
  rt.SetFrameStep(FrameStep::Device, [&] { journal.push_back("device"); });
  rt.SetFrameStep(FrameStep::Input, [&] { journal.push_back("input"); });
  rt.SetFrameStep(FrameStep::Layout, [&] { journal.push_back("layout"); });
  rt.SetFrameStep(FrameStep::Draw, [&] { journal.push_back("draw"); });
  Scripted* s = nullptr;
  SceneObject* doomed = nullptr;
  rt.Build([&] {
    s = &Add(rt.CreateObject("A"), "a");
    doomed = &rt.CreateObject("Doomed");
    Add(*doomed, "d");
  });
  s->StartRoutine(s->Every("routine", {WaitKind::NextFrame, 0}));
  s->StartRoutine(s->Every("end-of-frame", {WaitKind::EndOfFrame, 0}));
  // Destroyed in a's late hook, the object has had its frame hook but gets no late hook of its
  // own, and its teardown waits until the end-of-frame routines have run. So the expected list has
  // d:frame and d:teardown but no d:late.
  s->onLate = [&](Scripted&) { rt.Destroy(*doomed); };
  Take();
  Frame();
  EXPECT_EQ(journal,
            (Journal{"device", "input", "a:start", "d:start", "a:frame", "d:frame", "a:routine",
                     "a:late", "layout", "draw", "a:end-of-frame", "d:teardown", "commit"}));
}

TEST_F(EngineContract, ObjectHiddenEarlierInTheFrameGetsNoMoreHooksThatFrame) {
  SceneObject* b = nullptr;
  rt.Build([&] {
    // The script reads b when it runs, after the builder has set it. A was created before B, so it
    // hides B before C's turn comes; C loses its hooks through its parent, not through a flag of
    // its own.
    Add(rt.CreateObject("A"), "a").onFrame = [&](Scripted&) { b->SetActive(false); };
    b = &rt.CreateObject("B");
    Add(b->AddChild("C"), "c");
  });
  Frame();
  Journal j = Take();
  EXPECT_TRUE(Has(j, "a:late"));
  EXPECT_FALSE(Has(j, "c:frame"));
  EXPECT_FALSE(Has(j, "c:late"));
}

TEST_F(EngineContract, TeardownRunsChildrenBeforeParents) {
  SceneObject* parent = nullptr;
  rt.Build([&] {
    parent = &rt.CreateObject("P");
    Add(*parent, "p");
    SceneObject& child = parent->AddChild("C");
    Add(child, "c");
    Add(child.AddChild("G"), "g");
  });
  rt.Destroy(*parent);
  // Had Destroy run the teardown hooks at once, their entries would be thrown away here and the
  // comparison below would fail. The tree is destroyed before its first frame, so it gets neither
  // start nor frame hooks.
  Take();
  Frame();
  EXPECT_EQ(journal, (Journal{"g:teardown", "c:teardown", "p:teardown"}));
}

TEST_F(EngineContract, NextFrameWaitNeverResumesInTheFrameItBegan) {
  Scripted* s = nullptr;
  rt.Build([&] { s = &Add(rt.CreateObject("A"), "a"); });
  Frame();
  // Started from a frame hook, before the frame's routine step and its end-of-frame step.
  s->onFrame = [](Scripted& self) {
    self.StartRoutine(self.NextFrameOnce());
    self.onFrame = nullptr;
  };
  Take();
  Frame();
  EXPECT_FALSE(Has(Take(), "a:resumed"));
  Frame();
  EXPECT_TRUE(Has(Take(), "a:resumed"));
  // Started between frames.
  s->StartRoutine(s->NextFrameOnce());
  Frame();
  EXPECT_TRUE(Has(Take(), "a:resumed"));
}

// ---- scene switches ----

TEST_F(EngineContract, SceneOpenedFromACreationHookDuringTheFirstOpenWaitsForItsEnd) {
  rt.RegisterScene("One", [&](Runtime& r) {
    // The request is held until the whole of One has been created: Later still gets its hooks,
    // then both are torn down, and only then do Two's objects get theirs. OpenScene("One") returns
    // with Two open, and nothing of One ever starts.
    Add(r.CreateObject("Opener"), "opener").onCreate = [&](Scripted&) { rt.OpenScene("Two"); };
    Add(r.CreateObject("Later"), "later");
  });
  rt.RegisterScene("Two", [&](Runtime& r) { Add(r.CreateObject("New"), "new"); });
  rt.OpenScene("One");
  EXPECT_EQ(rt.SceneName(), "Two");
  EXPECT_EQ(Take(), (Journal{"opener:create", "opener:visible", "later:create", "later:visible",
                             "opener:teardown", "later:teardown", "new:create", "new:visible"}));
  EXPECT_EQ(rt.Find("Later"), nullptr);
  Frame();
  EXPECT_EQ(Take(), (Journal{"new:start", "new:frame", "new:late"}));
}

TEST_F(EngineContract, SceneOpenedByAListenerBetweenFramesLeavesTheCallerSafe) {
  Ref<Scripted> button;
  rt.RegisterScene("One", [&](Runtime& r) {
    button = &Add(r.CreateObject("Button"), "button");
    button->clicked.AddListener([&] { rt.OpenScene("Two"); });
  });
  rt.RegisterScene("Two", [&](Runtime& r) { r.CreateObject("New"); });
  rt.OpenScene("One");
  // The Ref tests false after the switch, so a raw pointer is needed to reach the component, which
  // must still be there when Click goes on. It is not used after the next Frame.
  Scripted* raw = button.get();
  raw->Click();  // touches the button after its listener switched the scene
  EXPECT_EQ(rt.SceneName(), "Two");
  EXPECT_FALSE(button) << "the replaced scene's handles test false at once";
  EXPECT_EQ(raw->afterInvoke, 1);
  Frame();
}

TEST_F(EngineContract, SceneOpenedInAFrameSwitchesAtItsEnd) {
  rt.RegisterScene("One", [&](Runtime& r) {
    // Unlike a switch between frames, this one lets the frame finish: Later gets its frame and
    // late hooks although the request came before its turn. The last entry is new:visible, so Two
    // is built within the same Frame but its start hook waits for the next.
    Add(r.CreateObject("Opener"), "opener").onFrame = [&](Scripted&) { rt.OpenScene("Two"); };
    Add(r.CreateObject("Later"), "later");
  });
  rt.RegisterScene("Two", [&](Runtime& r) { Add(r.CreateObject("New"), "new"); });
  rt.OpenScene("One");
  Take();
  Frame();
  Journal j = Take();
  EXPECT_TRUE(Has(j, "later:frame"));
  EXPECT_TRUE(Has(j, "later:late"));
  EXPECT_EQ(rt.SceneName(), "Two");
  EXPECT_EQ(j.back(), "new:visible");
}

TEST_F(EngineContract, OnlyWhatBecameVisibleGetsTheVisibleHook) {
  Ref<SceneObject> kept;
  rt.RegisterScene("One", [&](Runtime& r) {
    kept = &r.CreateObject("Kept");
    Add(*kept, "kept");
    r.KeepAcrossScenes(*kept);
  });
  rt.RegisterScene("Two", [&](Runtime& r) { Add(r.CreateObject("New"), "new"); });
  rt.OpenScene("One");
  SceneObject* hidden = nullptr;
  rt.Build([&] {
    hidden = &rt.CreateObject("Hidden");
    Add(*hidden, "hidden");
    // Hidden by the time the builder ends, it gets no creation hook either; that comes when it is
    // first shown, in the second build.
    hidden->SetActive(false);
  });
  Take();
  rt.Build([&] {
    Add(rt.CreateObject("Second"), "second");
    // Shown after Second is made, yet first in the journal: the hooks go by the order in which the
    // objects were created, not by the order of these calls.
    hidden->SetActive(true);
  });
  EXPECT_EQ(Take(),
            (Journal{"hidden:create", "hidden:visible", "second:create", "second:visible"}));
  rt.OpenScene("Two");
  EXPECT_FALSE(Has(Take(), "kept:visible"));
}

TEST_F(EngineContract, ShownAgainInsideABuildIsOneVisibleHookAfterTheBuilder) {
  SceneObject* earlier = nullptr;
  rt.Build([&] {
    earlier = &rt.CreateObject("Earlier");
    Add(*earlier, "earlier");
  });
  Take();
  rt.Build([&] {
    SceneObject& fresh = rt.CreateObject("Fresh");
    Scripted& s = Add(fresh, "early");
    fresh.SetActive(false);
    fresh.SetActive(true);
    earlier->SetActive(false);
    earlier->SetActive(true);
    s.tag = "fresh";  // the hooks see what the builder set last
    EXPECT_TRUE(Take().empty()) << "no hook inside the builder";
  });
  // Hiding and showing within the builder leaves one visible hook per object. Fresh also gets its
  // creation hook; Earlier had that in the first build and is not created twice.
  EXPECT_EQ(Take(), (Journal{"earlier:visible", "fresh:create", "fresh:visible"}));
}

class EngineContractUi : public test::UiFixture {};

TEST_F(EngineContractUi, BuildKeepsAPressInProgress) {
  Button* button = nullptr;
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    Image& image = ImageBox(canvas, "Button", {360, 640}, {200, 100});
    button = &image.Object().AddComponent<Button>();
  });
  Frame();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  GetInput().InjectPointerDown(Px({360, 640}));
  Frame();
  // An unrelated build between press and release must not reset the press; if it did, the release
  // would have nothing to complete and clicks would stay 0.
  rt.Build([&] { rt.CreateObject("Other"); });
  GetInput().InjectPointerUp(Px({360, 640}));
  Frame();
  EXPECT_EQ(clicks, 1);
}

// ---- hit probes ----

TEST_F(EngineContractUi, HitProbesDoNotChangeAWidget) {
  Image* image = nullptr;
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    image = &ImageBox(canvas, "Button", {360, 640}, {200, 100});
    image->Object().AddComponent<Button>();
  });
  Frame();
  Color rest = image->RenderColor();
  EXPECT_EQ(PointerTargetAt(rt, Px({360, 640})), &image->Object());
  EXPECT_EQ(image->RenderColor(), rest);
  GetInput().InjectPointerDown(Px({360, 640}));
  Frame();
  Color pressed = image->RenderColor();
  // The press has to change the colour, or the last comparison would hold whatever the probe did.
  ASSERT_NE(pressed, rest);
  EXPECT_EQ(PointerTargetAt(rt, Px({360, 640})), &image->Object());
  EXPECT_EQ(image->RenderColor(), pressed);
}

// ---- destroy ----

TEST_F(EngineContract, DestroyedSubtreeGetsNoHooksOrRoutineStepsFromThatMoment) {
  SceneObject* board = nullptr;
  Scripted* card = nullptr;
  rt.Build([&] {
    // Clicker runs first, after all three have started. Board and Card then get no frame hook, no
    // late hook and no routine step, and their teardown runs child first at the frame's end.
    Add(rt.CreateObject("Clicker"), "clicker").onFrame = [&](Scripted&) { rt.Destroy(*board); };
    board = &rt.CreateObject("Board");
    Add(*board, "board");
    card = &Add(board->AddChild("Card"), "card");
  });
  card->StartRoutine(card->Every("routine", {WaitKind::NextFrame, 0}));
  card->StartRoutine(card->Every("end-of-frame", {WaitKind::EndOfFrame, 0}));
  Take();
  Frame();
  EXPECT_EQ(journal, (Journal{"clicker:start", "board:start", "card:start", "clicker:frame",
                              "clicker:late", "card:teardown", "board:teardown"}));
}

TEST_F(EngineContract, ACopyUnderAParentDestroyedInThisFrameGetsNoHooks) {
  SceneObject& original = rt.CreateTemplate("Card");
  Add(original, "copy");
  Ref<SceneObject> board;
  Ref<SceneObject> copy;
  rt.Build([&] {
    board = &rt.CreateObject("Board");
    Add(rt.CreateObject("Controller"), "controller").onFrame = [&](Scripted&) {
      if (!board) return;
      rt.Destroy(*board);
      // Made under a parent that is already destroyed, the copy must not be woken: neither its
      // creation nor its teardown hook may write an entry.
      copy = &rt.Instantiate(original, board.get());
    };
  });
  Take();
  Frame();
  ASSERT_FALSE(copy) << "deleted with its parent at the frame's end";
  Frame();
  for (const std::string& entry : Take()) EXPECT_FALSE(entry.starts_with("copy:")) << entry;
}

// Destroys its own object in its creation hook; its journal is given before any hook runs.
class DestroysItself final : public Component {
  TW_COMPONENT(DestroysItself, Component)
 public:
  explicit DestroysItself(Journal* j = nullptr) : journal(j) {}
  void OnCreate() override {
    Note("create");
    GetRuntime().Destroy(Object());
  }
  void OnVisible() override { Note("visible"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  Journal* journal;

 private:
  void Note(const char* hook) {
    // The object's name serves as the tag, so the entry of the "copied" case relies on Instantiate
    // carrying over both the name and the journal.
    if (journal) journal->push_back(Object().Name() + ":" + hook);
  }
};

TEST_F(EngineContract, ACreationHookThatDestroysItsObjectGetsNoVisibleHook) {
  // However the component comes to be created, the destroy stops the rest of its hooks.
  struct Way {
    const char* name;
    std::function<void()> create;
  };
  const Way ways[] = {
      {"added", [&] { rt.CreateObject("added").AddComponent<DestroysItself>(&journal); }},
      {"shown",
       [&] {
         SceneObject& o = rt.CreateObject("shown");
         o.SetActive(false);
         o.AddComponent<DestroysItself>(&journal);
         o.SetActive(true);
       }},
      {"copied",
       [&] {
         SceneObject& original = rt.CreateTemplate("copied");
         original.AddComponent<DestroysItself>(&journal);
         rt.Instantiate(original, nullptr);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Take();
    way.create();
    Frame();
    // The class has no teardown hook, so one entry is the whole journal; a second could mean that
    // visible, start or frame still ran on the destroyed object.
    EXPECT_EQ(Take(), Journal{std::string(way.name) + ":create"});
  }
}

TEST_F(EngineContract, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
  SceneObject* o = nullptr;
  Scripted* s = nullptr;
  rt.Build([&] {
    o = &rt.CreateObject("O");
    s = &Add(*o, "o");
  });
  struct Local {
    // A static function with parameters, not a capturing lambda: a coroutine keeps its parameters
    // in its own frame, while captures stay in the lambda object, which may be gone when the
    // routine resumes.
    static Routine SelfDestruct(Runtime& rt, Scripted& s) {
      co_await WaitForNextFrame();
      rt.Destroy(s.Object());
      s.Note("after destroy");
      // Destroy does not cut the running code short: the lines up to this wait still run, with the
      // component still there for them. The routine is then never resumed, not even by this
      // frame's end-of-frame step.
      co_await WaitForEndOfFrame();
      s.Note("never");
    }
  };
  s->StartRoutine(Local::SelfDestruct(rt, *s));
  Frame();
  Journal j = Take();
  EXPECT_TRUE(Has(j, "o:after destroy"));
  EXPECT_FALSE(Has(j, "o:never"));
  EXPECT_FALSE(Has(j, "o:late"));
  EXPECT_EQ(j.back(), "o:teardown");
}

TEST_F(EngineContractUi, DestroyedObjectTakesNoMoreTaps) {
  Button* button = nullptr;
  rt.Build([&] {
    SceneObject& canvas = MakeCanvas();
    button = &ImageBox(canvas, "Button", {360, 640}, {200, 100}).Object().AddComponent<Button>();
  });
  Frame();
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    rt.Destroy(button->Object());
  });
  // Two taps in one frame's input: the second comes after the first destroyed the button.
  GetInput().InjectTap(Px({360, 640}));
  GetInput().InjectTap(Px({360, 640}));
  Frame();
  EXPECT_EQ(clicks, 1);
}

// ---- faults ----

TEST_F(EngineContract, AThrowingHookIsReportedWithItsPathAndTheOthersRunOn) {
  rt.RegisterScene("One", [&](Runtime& r) {
    SceneObject& hub = r.CreateObject("Canvas").AddChild("AdHub");
    Add(hub, "hub").onCreate = [](Scripted&) { throw std::runtime_error("repeated name"); };
    Add(r.CreateObject("Other"), "other").onFrame = [](Scripted&) {
      throw std::logic_error("frame fault");
    };
    Add(r.CreateObject("Last"), "last");
  });
  rt.RegisterScene("Two", [&](Runtime& r) { r.CreateObject("New"); });
  rt.OpenScene("One");
  Frame();
  Journal j = Take();
  EXPECT_TRUE(Has(j, "last:create"));
  EXPECT_TRUE(Has(j, "last:frame"));
  // A fault costs only the hook that threw: Other still gets its late hook in the same frame.
  EXPECT_TRUE(Has(j, "other:late"));
  std::vector<std::string> warnings = rt.TakeWarnings();
  // One build and one frame give one fault each, hence two. Each warning has the object's path
  // from its root, the component type, the hook and the exception's text.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Canvas/AdHub: Scripted.OnCreate threw: repeated name");
  EXPECT_EQ(warnings[1], "Other: Scripted.OnFrame threw: frame fault");
  // Neither the frame nor the build is left half-open: switches still happen when they should.
  rt.OpenScene("Two");
  EXPECT_EQ(rt.SceneName(), "Two");
}

TEST_F(EngineContract, AThrowingBuilderOrRoutineLeavesTheRuntimeWorking) {
  rt.RegisterScene("Broken", [&](Runtime& r) {
    Add(r.CreateObject("Made"), "made");
    throw std::runtime_error("builder fault");
  });
  rt.RegisterScene("Two", [&](Runtime& r) { r.CreateObject("New"); });
  rt.OpenScene("Broken");
  EXPECT_TRUE(Has(Take(), "made:create")) << "what the builder made before it threw is kept";
  Scripted& s = *rt.Find("Made")->GetComponent<Scripted>();
  s.StartRoutine(s.Throws());
  Frame();
  // The routine throws in the first frame. The second shows that it has ended and is not reported
  // again: the count stays at 2, the builder's fault included.
  Frame();
  std::vector<std::string> warnings = rt.TakeWarnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "scene 'Broken': its builder threw: builder fault");
  EXPECT_EQ(warnings[1], "Made: Scripted.routine threw: routine fault");
  EXPECT_FALSE(s.IsRoutineRunning(1));
  rt.OpenScene("Two");
  EXPECT_EQ(rt.SceneName(), "Two");
}

// ---- time ----

TEST_F(EngineContract, ACappedFrameKeepsRealTimeTrue) {
  // The first argument is the capped step that game time moves by, the second the time that really
  // passed: Time grows by a third of a second, RealtimeSinceStartup by 2.
  rt.RunFrame(1.0 / 3.0, 2.0);
  EXPECT_FLOAT_EQ(rt.Time().DeltaTime(), 1.0f / 3.0f);
  EXPECT_DOUBLE_EQ(rt.Time().Time(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(rt.Time().RealtimeSinceStartup(), 2.0);
}

}  // namespace
}  // namespace tw
