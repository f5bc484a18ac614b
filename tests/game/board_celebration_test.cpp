// The moment a board is completed: stars over the board on real time while the scores hold
// scaled time still, once per board, and nothing of the game moved by them.

#include "game/board_celebration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/matcher_fixture.h"
#include "platform/particles/particle_system.h"

namespace tw::game_test {
namespace {

// The celebration's lights alive now (the board's own cues are frozen with scaled time).
int Sparks(Runtime& rt) {
  int live = 0;
  for (auto& copy : rt.Find("Canvas/Celebration")->Children())
    if (auto* p = copy->GetComponent<ParticleSystem>()) live += p->AliveCount();
  return live;
}

TEST(BoardCelebration, ACompletedBoardGetsItsBurstsUnderTheFrozenScoresOnce) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  BoardCelebration* celebration = f.rt.FindFirst<BoardCelebration>();
  ASSERT_NE(celebration, nullptr);
  f.PlayToTheEnd();
  ASSERT_TRUE(f.manager->menuHighScoreBoard->IsShown());
  ASSERT_EQ(f.TimeScale(), 0);
  EXPECT_GE(celebration->BurstsPlayed(), 1);
  EXPECT_GT(Sparks(f.rt), 0);
  f.backend.Step(60);  // a second of real time, none of scaled time
  EXPECT_EQ(celebration->BurstsPlayed(), celebration->bursts);
  f.backend.Step(120);
  EXPECT_EQ(Sparks(f.rt), 0) << "the lights age by real time and retire";
  EXPECT_EQ(f.rt.Find("Canvas/Celebration")->ChildCount(), 0);
  EXPECT_EQ(f.TimeScale(), 0) << "still the scores' frozen time";

  f.backend.Step(120);
  EXPECT_EQ(celebration->BurstsPlayed(), celebration->bursts) << "one celebration per board";
  f.manager->menuHighScoreBoard->ShowMenu(false);
  f.Level(102);
  f.PlayToTheEnd();
  f.backend.Step(60);
  EXPECT_EQ(celebration->BurstsPlayed(), 2 * celebration->bursts) << "and one for the next";
}

// What the game keeps of a board played the same way, with and without the celebration.
struct Outcome {
  float elapsed;
  int moves;
  float timeScale;
  int nextRandom;
  std::vector<std::string> keys;
};

Outcome Play(bool celebrate) {
  MatcherFixture f;
  f.rt.Rng().Seed(11);
  f.Open();
  if (!celebrate) f.rt.Find("Canvas/Celebration")->SetActive(false);
  f.Level(201);
  f.PlayToTheEnd();
  f.backend.Step(90);
  return {f.manager->ntfcTimeLapsed->Number(), f.manager->CurrentBoard()->NumMoves(), f.TimeScale(),
          f.rt.Rng().Range(0, 1 << 30), f.rt.Prefs().Keys()};
}

TEST(BoardCelebration, MovesNothingOfTheGame) {
  const Outcome with = Play(true), without = Play(false);
  EXPECT_EQ(with.elapsed, without.elapsed);
  EXPECT_EQ(with.moves, without.moves);
  EXPECT_EQ(with.timeScale, without.timeScale);
  EXPECT_EQ(with.nextRandom, without.nextRandom) << "no draw from the shared generator";
  EXPECT_EQ(with.keys, without.keys);
}

}  // namespace
}  // namespace tw::game_test
