// The attempt flow of a board: accepted and refused taps, evaluation in the next frame hook,
// moves, delays in scaled time, triples, the instruction line and completion.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board_fixture.h"

namespace tw::board_test {
namespace {

// Everything a refused tap must leave as it was.
struct Snapshot {
  int moves, copies, moveEvents;
  std::vector<bool> opened, matched;
  // The comparison covers each member, so a field added here is compared without further work, but
  // Take must fill it.
  bool operator==(const Snapshot&) const = default;
};

// The braces fill the counters in declaration order, so reordering the fields would silently mix
// them up. The flags are stored by index in f.cards.
Snapshot Take(BoardFixture& f) {
  Snapshot s{f.board->NumMoves(), f.AllCopies(), f.moveEvents, {}, {}};
  for (auto* card : f.cards) {
    s.opened.push_back(card->IsOpened());
    s.matched.push_back(card->IsMatched());
  }
  return s;
}

// setUp runs after the board's first frame. tapped is an index into f.cards, or size_t(-1) for a
// null card.
struct RefusedTapCase {
  const char* name;
  std::function<void(BoardFixture&)> setUp;
  size_t tapped;
};

TEST(BoardTapTest, RefusedTapsChangeNothing) {
  // Cards 0 and 1 match, while 0 and 2 do not. The two cases that tap 0 and 2 differ by one frame:
  // with it the group has been evaluated and waits to close, without it the group is full but not
  // yet evaluated. Both must refuse card 3.
  const RefusedTapCase cases[] = {
      {"an open card", [](BoardFixture& f) { f.Tap(0), f.Frame(); }, 0},
      {"a matched card", [](BoardFixture& f) { f.Tap(0), f.Tap(1), f.Frame(); }, 0},
      {"while a group waits to close", [](BoardFixture& f) { f.Tap(0), f.Tap(2), f.Frame(); }, 3},
      {"when the group is full", [](BoardFixture& f) { f.Tap(0), f.Tap(2); }, 3},
      {"a missing card", [](BoardFixture&) {}, size_t(-1)},
  };
  for (const RefusedTapCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.Frame();
    c.setUp(f);
    // Reading the one-shots also empties the record, so the sounds of the setup don't count
    // against the refused tap below.
    f.OneShots();
    Snapshot before = Take(f);
    if (c.tapped == size_t(-1))
      f.board->TryMatching(nullptr);
    else
      f.Tap(c.tapped);
    EXPECT_EQ(Take(f), before);
    EXPECT_TRUE(f.OneShots().empty());
  }
}

TEST(BoardTapTest, AnAcceptedTapPlaysAtOnceStartsACueAndOpensTheCard) {
  BoardFixture f;
  f.Frame();
  f.OneShots();
  f.Tap(2);
  EXPECT_EQ(f.OneShots(), std::vector<std::string>{"Tap"});
  EXPECT_EQ(f.Copies("TapEffect"), 1);
  EXPECT_TRUE(f.cards[2]->IsOpened());
  // One open card of the two needed is not a group yet, so no move is counted.
  EXPECT_EQ(f.board->NumMoves(), 0);
}

TEST(BoardTapTest, TheTapCueStartsWhereTheCardIsNowAlsoRightAfterAShuffle) {
  BoardFixture f({.ids = {"A", "A", "B", "B", "C", "C"}, .laidOut = true});
  f.Frame();
  f.board->Shuffle();  // the cards have new places that no layout has computed yet
  f.Tap(4);
  SceneObject* cue = f.board->Object().FindChild("TapEffect");
  ASSERT_NE(cue, nullptr);
  // The layout is computed only now, after the tap. A cue placed from the card's old rectangle
  // would miss the place read below.
  UiSystem::Of(f.rt)->EnsureLayout();
  Vec2 at = cue->Rect().CanvasPivot(), card = f.cards[4]->Object().Rect().CanvasPivot();
  EXPECT_NEAR(at.x, card.x, 0.01);
  EXPECT_NEAR(at.y, card.y, 0.01);
}

TEST(BoardMoveTest, MovesCountEvaluatedGroupsWhateverTheirOutcome) {
  BoardFixture f;
  f.Frame();
  f.Tap(0);
  f.Tap(2);
  EXPECT_EQ(f.board->NumMoves(), 0);  // the tap never evaluates; the next frame hook does
  f.Frame();
  EXPECT_EQ(f.board->NumMoves(), 1);
  EXPECT_EQ(f.moveEvents, 1);
  EXPECT_EQ(f.notMatchedEvents, 1);
  EXPECT_EQ(f.Copies("NoMatchEffect"), 2);
  // These frames outlast the closing delay. Without them the board would refuse both taps and the
  // second move would never be counted.
  f.Frames(20);
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  EXPECT_EQ(f.board->NumMoves(), 2);
  EXPECT_EQ(f.moveEvents, 2);
  EXPECT_EQ(f.matchedEvents, 1);
  EXPECT_EQ(f.Copies("MatchEffect"), 2);
  EXPECT_TRUE(f.cards[0]->IsMatched() && f.cards[1]->IsMatched());
}

// Only a failed group makes the board wait. After a match no frame is needed between the
// evaluation and the next tap.
TEST(BoardMoveTest, AfterAMatchTheNextTapIsAcceptedAtOnce) {
  BoardFixture f;
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  f.Tap(2);
  EXPECT_TRUE(f.cards[2]->IsOpened());
}

// A group that did not match stays open for delayClosingCandidates of scaled time, refusing taps.
TEST(BoardTimingTest, ANoMatchClosesAfterItsDelayInScaledTime) {
  const double dt = 0.05;
  for (float scale : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    BoardFixture f;
    f.Frame(dt);
    f.rt.Time().SetTimeScale(scale);
    f.Tap(0);
    f.Tap(2);
    f.Frame(dt);  // evaluated here
    // The delay is 0.25 s, so scale 1 takes 5 frames, scale 0.5 takes 10, and scale 2 takes 2.5,
    // rounded up to 3. The small subtraction stops a quotient a hair above 5 from becoming 6.
    const int expected = int(std::ceil(0.25 / (dt * scale) - 1e-6));
    int frames = 0;
    // The cap turns a group that never closes into a wrong frame count instead of an endless loop.
    while (f.cards[0]->IsOpened() && frames < 100) {
      f.Tap(3);
      EXPECT_FALSE(f.cards[3]->IsOpened()) << "after " << frames << " frames";
      f.Frame(dt);
      ++frames;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(f.cards[2]->IsOpened());
    f.Tap(3);
    EXPECT_TRUE(f.cards[3]->IsOpened());
  }
}

// Both delays run in scaled time: 300 frames at scale zero use up none of either, and each
// finishes once the scale is back at 1.
TEST(BoardTimingTest, TimeScaleZeroHoldsTheClosingAndTheCompletionTest) {
  BoardFixture f({.ids = {"A", "A", "B", "C"}});
  f.Frame();
  f.Tap(2);
  f.Tap(3);
  f.Frame();
  f.rt.Time().SetTimeScale(0);
  f.Frames(300);
  EXPECT_TRUE(f.cards[2]->IsOpened() && f.cards[3]->IsOpened());
  f.rt.Time().SetTimeScale(1);
  f.Frames(16);
  EXPECT_FALSE(f.cards[2]->IsOpened() || f.cards[3]->IsOpened());

  BoardFixture g({.ids = {"A", "A"}});
  g.Frame();
  g.Tap(0);
  g.Tap(1);
  g.Frame();
  g.rt.Time().SetTimeScale(0);
  g.Frames(300);
  EXPECT_EQ(g.completedEvents, 0);
  g.rt.Time().SetTimeScale(1);
  g.Frames(10);
  EXPECT_EQ(g.completedEvents, 1);
}

TEST(BoardTimingTest, TheOutcomeSoundComesItsDelayAfterTheEvaluation) {
  // second is the card tapped after card 0: card 1 completes a pair, card 2 does not.
  for (auto [second, sound] : {std::pair<size_t, const char*>{1, "Match"}, {2, "NoMatch"}}) {
    SCOPED_TRACE(sound);
    BoardFixture f;
    f.Frame(0.05);
    f.OneShots();
    f.Tap(0);
    f.Tap(second);
    EXPECT_EQ(f.OneShots(), (std::vector<std::string>{"Tap", "Tap"}));
    f.Frame(0.05);  // evaluated: the sound waits 0.1 s
    f.Frame(0.05);
    EXPECT_TRUE(f.OneShots().empty());
    // The frame before ended 0.05 s after the evaluation and was silent. This one reaches 0.1 s
    // and plays the sound.
    f.Frame(0.05);
    EXPECT_EQ(f.OneShots(), std::vector<std::string>{sound});
  }
}

struct TripleCase {
  std::vector<size_t> taps;
  bool matches;
};

// The odd card comes last in one failing case and first in the other. In {3, 0, 1} the last two
// cards are equal, so a check of only the latest pair would wrongly accept it.
TEST(BoardTripleTest, ThreeEqualCardsMatchAndTwoEqualWithOneOtherAllClose) {
  for (const TripleCase& c :
       {TripleCase{{0, 1, 2}, true}, TripleCase{{0, 1, 3}, false}, TripleCase{{3, 0, 1}, false}}) {
    BoardFixture f({.ids = {"A", "A", "A", "B", "B", "B"}, .needed = 3});
    f.Frame();
    f.Tap(c.taps[0]);
    f.Tap(c.taps[1]);
    f.Frame();
    EXPECT_EQ(f.board->NumMoves(), 0);  // two of three: not evaluated
    f.Tap(c.taps[2]);
    f.Frame();
    EXPECT_EQ(f.board->NumMoves(), 1);
    // Long enough for a failed triple to close, so both flags can be compared with the same
    // expected value: matched cards stay open, the others end closed and unmatched.
    f.Frames(30);
    for (size_t i : c.taps) {
      EXPECT_EQ(f.cards[i]->IsMatched(), c.matches);
      EXPECT_EQ(f.cards[i]->IsOpened(), c.matches);
    }
  }
}

TEST(BoardInstructionTest, TheLineFollowsAnAttempt) {
  BoardFixture f;
  f.Frame(0.05);
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
  f.Tap(0);
  f.Frame(0.05);
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
  f.Tap(2);
  f.Frame(0.05);  // evaluated; the line is kept while the group is evaluated and closing
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
  // The line is read before each frame, so a text that changed while the cards were still open
  // would be caught.
  while (f.cards[0]->IsOpened()) {
    EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
    f.Frame(0.05);
  }
  // The delayed close ran after this frame's frame hook.
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
  f.Frame(0.05);
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
}

// The number shown is the cards needed less those open: 3 - 1 = 2, then 3 - 2 = 1. Each tap needs
// a frame before the line is read.
TEST(BoardInstructionTest, TriplesAskForTheRemainingCards) {
  BoardFixture f({.ids = {"A", "A", "A"}, .needed = 3});
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip open 3 matching ones");
  f.Tap(0);
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip 2 more matching ones");
  f.Tap(1);
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
}

TEST(BoardConfigurationTest, WritesAfterTheStartHookAreIgnored) {
  BoardFixture f({.trialLimit = 3, .shufflePeriod = 10});
  // No frame has run yet, so the start hook has not closed the configuration and this name is
  // kept.
  f.board->SetBoardName("II - 02");
  f.Frame();
  EXPECT_EQ(f.board->BoardName(), "II - 02");
  EXPECT_EQ(f.board->TrialDurationLimit(), 3);
  EXPECT_EQ(f.board->ShufflingPeriod(), 10);
  f.board->SetBoardName("VI - 03");
  f.board->SetTrialDurationLimit(9);
  f.board->SetShufflingPeriod(1);
  EXPECT_EQ(f.board->BoardName(), "II - 02");
  EXPECT_EQ(f.board->TrialDurationLimit(), 3);
  EXPECT_EQ(f.board->ShufflingPeriod(), 10);
}

TEST(BoardCompletionTest, CompletionIsRaisedItsDelayAfterTheLastMatch) {
  BoardFixture f({.ids = {"A", "A", "B", "B"}});
  f.Frame(0.05);
  f.Tap(0);
  f.Tap(1);
  f.Frame(0.05);
  // Half a second is well past the 0.15 s delay, so the first match's completion test has run and
  // found the B cards unmatched.
  f.Frames(10, 0.05);
  EXPECT_EQ(f.completedEvents, 0);  // the first match's test found the board unfinished
  f.Tap(2);
  f.Tap(3);
  f.Frame(0.05);  // the last match
  EXPECT_TRUE(f.board->CheckIfCompleted());
  f.Frames(2, 0.05);
  EXPECT_EQ(f.completedEvents, 0);
  f.Frame(0.05);  // 0.15 s after
  EXPECT_EQ(f.completedEvents, 1);
  EXPECT_EQ(f.Instruction(), "Congratulations! Completed in 2 moves!");
  f.Frames(60, 0.05);
  EXPECT_EQ(f.completedEvents, 1);
  EXPECT_EQ(f.Instruction(), "Congratulations! Completed in 2 moves!");
}

// Each match starts its own delayed test. The second match comes 0.05 s after the first, inside
// the 0.15 s delay, so both tests find the board complete. Listeners must cope with a repeated
// event.
TEST(BoardCompletionTest, TwoMatchesCloserThanTheDelayRaiseCompletionTwice) {
  BoardFixture f;
  f.Frame(0.05);
  f.Tap(0);
  f.Tap(1);
  f.Frame(0.05);
  f.Tap(2);
  f.Tap(3);
  f.Frame(0.05);
  f.Frames(10, 0.05);
  EXPECT_EQ(f.completedEvents, 2);
}

// Asking for completion between the last match and its delayed test must not use up the event.
TEST(BoardCompletionTest, AnEarlyCachedCompletionStillRaisesTheEvent) {
  BoardFixture f({.ids = {"A", "A"}});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  EXPECT_TRUE(f.board->IsCompleted());  // as the controller asks before abandoning a board
  f.Frames(20);
  EXPECT_EQ(f.completedEvents, 1);
}

// Hiding deactivates the card's object, so a completion test that looked only at active cards
// would lose count of the matched ones.
TEST(BoardCompletionTest, HiddenMatchedCardsCountAsMatched) {
  BoardFixture f({.ids = {"A", "A"}, .hideOnMatched = true});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  EXPECT_FALSE(f.cards[0]->Object().ActiveSelf());
  f.Frames(20);
  EXPECT_EQ(f.completedEvents, 1);
}

// With no card left unmatched, an empty list counts as complete without a tap.
TEST(BoardCompletionTest, ABoardWithoutCardsIsCompleteAndCountsNoElements) {
  BoardFixture f({.ids = {}});
  f.Frames(3);
  EXPECT_EQ(f.board->NumElements(), 0);
  EXPECT_TRUE(f.board->CheckIfCompleted());
}

}  // namespace
}  // namespace tw::board_test
