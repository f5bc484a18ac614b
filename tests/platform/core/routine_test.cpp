/*
 * Checks when coroutine routines resume. The fixture builds one Waiter, tests start its routines
 * through StartRoutine, and Frames then advances the runtime in fixed steps. What a routine
 * appends to a log shows which waits have ended, so the order and timing of resumes are read from
 * plain string lists.
 */
#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace tw {
namespace {

class Waiter : public Component {
  TW_COMPONENT(Waiter, Component)
 public:
  std::vector<std::string> log;
  std::vector<std::string>* outside = nullptr;
  Routine Outside(double s) {
    co_await WaitForSeconds(s);
    outside->push_back("resumed");
  }
  Routine Scaled(double s) {
    co_await WaitForSeconds(s);
    log.push_back("scaled");
  }
  Routine Real(double s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real");
  }
  Routine Frames() {
    log.push_back("f0");
    co_await WaitForNextFrame();
    log.push_back("f1");
    co_await WaitForEndOfFrame();
    log.push_back("end");
  }
  // Takes the id by pointer because StartRoutine returns it only after the body has begun. The
  // first wait gives the caller time to store it before it is read here.
  Routine StopsItself(RoutineId* self) {
    co_await WaitForNextFrame();
    StopRoutine(*self);
    log.push_back("still runs to its next wait");
    co_await WaitForNextFrame();
    log.push_back("never");
  }
};

struct RoutineTest : ::testing::Test {
  Runtime rt;
  Waiter* w = nullptr;
  void SetUp() override {
    rt.Build([&] { w = &rt.CreateObject("W").AddComponent<Waiter>(); });
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) rt.RunFrame(dt);
  }
};

TEST_F(RoutineTest, ScaledWaitsHoldUnderTimeScaleZeroWhileRealWaitsRun) {
  w->StartRoutine(w->Scaled(0.25));
  w->StartRoutine(w->Real(0.25));
  rt.Time().SetTimeScale(0);
  // Five frames of 0.1 s pass the real wait of 0.25 s but add nothing to scaled time. At scale 1,
  // two frames reach 0.2 s and the third, at 0.3 s, ends the scaled wait.
  Frames(5);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
  rt.Time().SetTimeScale(1);
  Frames(2);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
  Frames(1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, AWaitResumesInTheFrameItsTimeIsReached) {
  w->StartRoutine(w->Scaled(0.15));
  Frames(8, 1.0 / 60);
  EXPECT_TRUE(w->log.empty());
  Frames(1, 1.0 / 60);
  EXPECT_EQ(w->log.size(), 1u) << "0.15 s at 60 frames a second is the ninth frame";
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  w->StartRoutine(w->Frames());
  EXPECT_EQ(w->log, (std::vector<std::string>{"f0"}));
  Frames(1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"f0", "f1", "end"}));
}

TEST_F(RoutineTest, StoppedRoutinesEndUnrun) {
  RoutineId id = w->StartRoutine(w->Scaled(0.1));
  w->StopRoutine(id);
  EXPECT_FALSE(w->IsRoutineRunning(id));
  Frames(3);
  EXPECT_TRUE(w->log.empty());

  RoutineId self = 0;
  self = w->StartRoutine(w->StopsItself(&self));
  Frames(3);
  EXPECT_EQ(w->log, (std::vector<std::string>{"still runs to its next wait"}));
}

TEST_F(RoutineTest, RoutinesOfADestroyedOwnerEndUnrun) {
  std::vector<std::string> outside;
  w->outside = &outside;
  // Writes to a list owned by the test, since the component's own log cannot be read once its
  // object is gone.
  w->StartRoutine(w->Outside(0.15));
  rt.Destroy(w->Object());
  Frames(6);
  EXPECT_TRUE(outside.empty());
}

}  // namespace
}  // namespace tw
