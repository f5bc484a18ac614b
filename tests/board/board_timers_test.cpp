// What runs beside the matching: the trial timer, the shuffle timer, Shuffle, CloseAll, the
// music switch, the localised instruction texts, and a board copied from a template.

#include <gtest/gtest.h>

#include <utility>

#include <filesystem>
#include <fstream>

#include "board_fixture.h"
#include "localisation/localization_manager.h"
#include "platform/device/application.h"

namespace tw::board_test {
namespace {

// ---- trial timer ----

TEST(TrialTimerTest, RunsOutIsHeldAtZeroAndIsReArmedAfterACloseAll) {
  BoardFixture f;  // limit 5
  f.Frame(0.3);
  EXPECT_EQ(f.board->GetTrialTimer(), 5);  // idle: held at the limit
  f.Tap(0);
  int frames = 0;
  while (f.board->GetTrialTimer() > 0 && frames < 100) f.Frame(0.3), ++frames;
  EXPECT_EQ(frames, 17);  // 5 s of 0.3 s frames
  f.Frame(0.3);           // the overshoot is clamped
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.board->GetTrialTimer(), 0.0f);
    f.Frame(0.3);
  }
  f.OneShots();
  // The game controller issues the close-all when it reads exactly 0.
  f.board->CloseAll();
  EXPECT_FALSE(f.cards[0]->IsOpened());
  EXPECT_EQ(f.board->NumMoves(), 1);
  EXPECT_EQ(f.moveEvents, 1);
  EXPECT_EQ(f.OneShots(), std::vector<std::string>{"CloseAll"});
  EXPECT_EQ(f.Copies("CloseAllEffect"), 1);
  f.Frame(0.3);
  EXPECT_EQ(f.board->GetTrialTimer(), 5);
}

// The group is evaluated before the trial countdown, so a match re-arms the timer in its own frame.
TEST(TrialTimerTest, AMatchReArmsTheTimerInTheFrameThatEvaluatesIt) {
  BoardFixture f;
  f.Frame(0.5);
  f.Tap(0);
  f.Frames(3, 0.5);
  EXPECT_EQ(f.board->GetTrialTimer(), 3.5f);
  f.Tap(1);
  f.Frame(0.5);
  ASSERT_TRUE(f.cards[0]->IsMatched());
  EXPECT_EQ(f.board->GetTrialTimer(), 5);
}

TEST(TrialTimerTest, ABoardWithoutALimitNeverTouchesIt) {
  for (float limit : {0.0f, -2.0f}) {
    BoardFixture f({.trialLimit = limit});
    f.Frame();
    f.Tap(0);
    f.Frames(30, 0.5);
    f.board->CloseAll();
    f.Tap(0);
    f.Tap(1);
    f.Frames(30, 0.5);
    EXPECT_EQ(f.board->GetTrialTimer(), -1.0f);
  }
}

TEST(TrialTimerTest, RunningOutDuringTheClosingDelayCostsASecondMove) {
  BoardFixture f({.trialLimit = 0.3f});
  const double dt = 0.02;
  f.Frame(dt);
  f.Tap(0);
  while (f.board->GetTrialTimer() > 0.1f) f.Frame(dt);
  f.Tap(2);
  f.Frame(dt);  // evaluated: no match, closing 0.25 s from now
  const double evaluatedAt = f.rt.Time().Time();
  EXPECT_EQ(f.board->NumMoves(), 1);
  while (f.board->GetTrialTimer() != 0.0f) f.Frame(dt);
  ASSERT_TRUE(f.cards[0]->IsOpened());  // still waiting to close
  f.board->CloseAll();
  EXPECT_EQ(f.board->NumMoves(), 2);
  EXPECT_FALSE(f.cards[0]->IsOpened() || f.cards[2]->IsOpened());
  // Taps stay refused until the delayed close has run.
  int refused = 0;
  for (;;) {
    f.Tap(1);
    if (f.cards[1]->IsOpened()) break;
    ++refused;
    f.Frame(dt);
  }
  EXPECT_GT(refused, 0);
  EXPECT_GE(f.rt.Time().Time() + 1e-6, evaluatedAt + 0.25);
  EXPECT_EQ(f.board->NumMoves(), 2);
}

// ---- shuffle ----

TEST(ShuffleTest, TheAutomaticShuffleComesTheFrameAfterTheTimerCrossedZero) {
  BoardFixture f({.shufflePeriod = 1});
  const std::vector<float> timers = {0.75f, 0.5f, 0.25f, 0, -0.25f, 1, 0.75f};
  f.Frame(0.25);
  std::vector<int> order = f.ListOrder();
  f.OneShots();
  for (size_t i = 0; i < timers.size(); ++i) {
    if (i > 0) f.Frame(0.25);
    SCOPED_TRACE(i);
    EXPECT_EQ(f.board->GetShullfeTimer(), timers[i]);
    bool shuffled = f.ListOrder() != order;
    EXPECT_EQ(shuffled, i == 5);
    EXPECT_EQ(f.OneShots().size(), i == 5 ? 1u : 0u);
    order = f.ListOrder();
  }
}

TEST(ShuffleTest, EveryCardLeavesItsPlaceAndTheGroupFollowsTheList) {
  for (size_t n : {2u, 3u, 5u, 20u, 30u}) {
    SCOPED_TRACE(n);
    BoardFixture f(
        {.ids = std::vector<std::string>(n, "X"), .shufflePeriod = 0, .seed = unsigned(n)});
    f.Frame();
    for (int round = 0; round < 40; ++round) {
      std::vector<int> before = f.ListOrder();
      f.board->Shuffle();
      std::vector<int> after = f.ListOrder();
      for (size_t p = 0; p < n; ++p) ASSERT_NE(after[p], before[p]) << "round " << round;
      ASSERT_EQ(f.ChildOrder(), after);
    }
  }
}

TEST(ShuffleTest, OneCardOrNoneStaysAsItIs) {
  for (size_t n : {0u, 1u}) {
    BoardFixture f({.ids = std::vector<std::string>(n, "X")});
    f.Frame();
    f.board->Shuffle();
    EXPECT_EQ(f.ListOrder().size(), n);
    EXPECT_EQ(f.ChildOrder(), f.ListOrder());
  }
}

TEST(ShuffleTest, WithoutAPeriodOnlyTheStartHookAndTheCommandShuffle) {
  BoardFixture f({.shufflePeriod = 0});
  f.Frame();
  std::vector<int> order = f.ListOrder();
  EXPECT_NE(order, (std::vector<int>{0, 1, 2, 3}));  // the start hook's shuffle
  f.Frames(600, 0.5);
  EXPECT_EQ(f.ListOrder(), order);
  EXPECT_EQ(f.board->GetShullfeTimer(), 0);
  f.board->Shuffle();
  EXPECT_NE(f.ListOrder(), order);
}

TEST(ShuffleTest, OpenCardsStayOpenAndCountTowardsTheGroup) {
  BoardFixture f;
  f.Frame();
  f.Tap(0);
  f.board->Shuffle();
  EXPECT_TRUE(f.cards[0]->IsOpened());
  EXPECT_EQ(f.board->NumMoves(), 0);
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
  f.Tap(1);
  f.Frame();
  EXPECT_TRUE(f.cards[0]->IsMatched() && f.cards[1]->IsMatched());
  EXPECT_EQ(f.board->NumMoves(), 1);
}

TEST(ShuffleTest, ACompletedBoardIsRearrangedAndShowsTheNormalInstruction) {
  BoardFixture f({.ids = {"A", "A"}});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frames(20);
  ASSERT_EQ(f.Instruction(), "Congratulations! Completed in 1 moves!");
  std::vector<int> order = f.ListOrder();
  f.board->Shuffle();
  EXPECT_NE(f.ListOrder(), order);
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
  f.Frames(5);  // the completed board writes nothing more
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
}

// Shown for half a second of real time, over what the frame hook would write and under a frozen
// time scale; then the instruction the shuffle wrote, which the frame hook takes over from.
TEST(ShufflingMessageTest, ShowsForItsTimeFromTheSecondShuffleOnThenTheInstruction) {
  BoardFixture f({.ids = {"A", "A", "B", "B"}, .shufflePeriod = 0, .shufflingMessage = 0.5f});
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones") << "the first shuffle lays out unseen";
  f.board->Shuffle();
  EXPECT_EQ(f.Instruction(), "Shuffling ...");
  f.rt.Time().SetTimeScale(0);
  f.Frames(10);
  f.rt.Time().SetTimeScale(1);
  f.Tap(0);
  f.Frames(18);  // 0.47 s
  EXPECT_EQ(f.Instruction(), "Shuffling ...");
  f.Frames(3);
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
  // A second shuffle within the first one's time shows its own time in full.
  f.board->Shuffle();
  f.Frames(15);
  f.board->Shuffle();
  f.Frames(20);
  EXPECT_EQ(f.Instruction(), "Shuffling ...");
  f.Frames(12);
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");
}

TEST(ShufflingMessageTest, OnACompletedBoardItGivesWayToTheNormalInstructionAndNotToACompletion) {
  BoardFixture f({.ids = {"A", "A", "B", "B"}, .shufflePeriod = 0, .shufflingMessage = 0.5f});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  f.board->Shuffle();
  f.Tap(2);
  f.Tap(3);
  f.Frames(20);  // completed, 0.15 s after the last match
  ASSERT_TRUE(f.board->IsCompleted());
  EXPECT_EQ(f.Instruction(), "Congratulations! Completed in 2 moves!");
  f.Frames(30);
  EXPECT_EQ(f.Instruction(), "Congratulations! Completed in 2 moves!");
  f.board->Shuffle();
  EXPECT_EQ(f.Instruction(), "Shuffling ...");
  f.Frames(31);
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
}

TEST(ShuffleTest, HiddenMatchedCardsArePlacedAgainAndStayHidden) {
  BoardFixture f({.ids = {"A", "A", "B", "B", "C", "C"}, .hideOnMatched = true});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();
  f.board->Shuffle();
  EXPECT_EQ(f.ChildOrder(), f.ListOrder());
  EXPECT_FALSE(f.cards[0]->Object().ActiveSelf() || f.cards[1]->Object().ActiveSelf());
}

TEST(ShuffleTest, WithoutAContainerGroupOnlyTheTextAndTheTimerChange) {
  BoardFixture f({.shufflePeriod = 4});
  f.Frame();
  f.board->containerGroup = nullptr;
  f.label->SetText("something else");
  f.Frames(4, 0.5);
  std::vector<int> order = f.ListOrder();
  f.OneShots();
  const int cues = f.Copies("ShuffleEffect");
  f.board->Shuffle();
  EXPECT_EQ(f.ListOrder(), order);
  EXPECT_TRUE(f.OneShots().empty());
  EXPECT_EQ(f.Copies("ShuffleEffect"), cues);
  EXPECT_EQ(f.Instruction(), "Flip open 2 matching ones");
  EXPECT_EQ(f.board->GetShullfeTimer(), 4);
  f.board->containerGroup = f.group;
  f.board->Shuffle();
  EXPECT_NE(f.ListOrder(), order);
  EXPECT_EQ(f.OneShots(), std::vector<std::string>{"Shuffle"});
  EXPECT_EQ(f.Copies("ShuffleEffect"), cues + 1);
}

// Only cards on shown objects are taken out of the group; the list's cards are put back in order.
TEST(ShuffleTest, AShownCardOutsideTheListLeavesTheGroupAndAHiddenOneStays) {
  BoardFixture f;
  f.Frame();
  SceneObject* shownStray = nullptr;
  SceneObject* hiddenStray = nullptr;
  f.rt.Build([&] {
    shownStray = &f.group->AddChild("ShownStray");
    shownStray->AddComponent<PhotoFrameContainer>();
    hiddenStray = &f.group->AddChild("HiddenStray");
    hiddenStray->AddComponent<PhotoFrameContainer>();
    hiddenStray->SetActive(false);
  });
  f.board->Shuffle();
  EXPECT_EQ(shownStray->Parent(), &f.board->Object());
  EXPECT_EQ(hiddenStray->Parent(), f.group);
  EXPECT_EQ(f.group->Child(0), hiddenStray);
  EXPECT_EQ(f.group->ChildCount(), 5);
}

// ---- close-all ----

TEST(CloseAllTest, WithoutAnOpenCardNothingHappens) {
  BoardFixture f;
  f.Frame();
  f.OneShots();
  int closes = 0;
  for (auto* card : f.cards) card->CloseCompleted.AddListener([&] { ++closes; });
  f.board->CloseAll();
  EXPECT_EQ(f.board->NumMoves(), 0);
  EXPECT_EQ(f.moveEvents, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(f.OneShots().empty());
  EXPECT_EQ(f.Copies("CloseAllEffect"), 0);
}

TEST(CloseAllTest, ClosesEveryUnmatchedCardAgainAndEndsAFullGroupUnevaluated) {
  BoardFixture f({.ids = {"A", "A", "B", "B", "C", "C"}});
  f.Frame();
  f.Tap(0);
  f.Tap(1);
  f.Frame();  // A matched
  int closes = 0;
  for (auto* card : f.cards) card->CloseCompleted.AddListener([&] { ++closes; });
  f.Tap(2);
  f.Tap(4);  // full, not yet evaluated
  f.board->CloseAll();
  EXPECT_EQ(closes, 4);  // the four unmatched cards, closed or not
  EXPECT_TRUE(f.cards[0]->IsMatched() && f.cards[0]->IsOpened());
  EXPECT_FALSE(f.cards[2]->IsOpened() || f.cards[4]->IsOpened());
  EXPECT_EQ(f.board->NumMoves(), 2);
  f.Frame();
  EXPECT_EQ(f.board->NumMoves(), 2);  // nothing left to evaluate
  f.Tap(2);
  EXPECT_TRUE(f.cards[2]->IsOpened());
}

TEST(CloseAllTest, AListenerThatShufflesWhileCardsCloseLeavesEveryUnmatchedCardClosed) {
  // The first card's close reorders the card list under the loop that is closing the cards; an
  // open card moved to a place the loop has passed must still be closed. Across seeds the open
  // cards land in every place.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    BoardFixture f({.ids = {"A", "A", "B", "B", "C", "C"}, .seed = seed});
    f.Frame();
    f.Tap(2);
    f.Tap(4);
    bool shuffled = false;
    f.cards[0]->CloseCompleted.AddListener([&] {
      if (!std::exchange(shuffled, true)) f.board->Shuffle();
    });
    f.board->CloseAll();
    ASSERT_TRUE(shuffled);
    for (auto* card : f.cards) EXPECT_FALSE(card->IsOpened()) << "seed " << seed;
  }
}

// ---- music and a board without an audio source ----

TEST(MusicTest, TheSwitchPlaysAndStopsTheSourceClip) {
  BoardFixture f;
  f.Frame();
  EXPECT_FALSE(f.board->IsMusicOn());
  f.board->SetMusic(true);
  EXPECT_TRUE(f.board->IsMusicOn());
  f.Tap(0);  // one-shots on top leave the music playing
  EXPECT_TRUE(f.board->IsMusicOn());
  f.board->SetMusic(false);
  EXPECT_FALSE(f.board->IsMusicOn());
}

TEST(MusicTest, ABoardWithoutAnAudioSourcePlaysSilently) {
  BoardFixture f({.audioSource = false});
  f.Frame();
  f.board->SetMusic(true);
  EXPECT_FALSE(f.board->IsMusicOn());
  f.Tap(0);
  f.Tap(2);
  f.Frame();
  f.board->CloseAll();
  f.board->Shuffle();
  f.Frames(20);
  f.Tap(0);
  f.Tap(1);
  f.Frames(20);
  EXPECT_EQ(f.board->NumMoves(), 3);
  EXPECT_TRUE(f.OneShots().empty());
}

// ---- localised texts ----

TEST(InstructionTextTest, TheStringTableReplacesTheTextsItHas) {
  const std::filesystem::path folder =
      std::filesystem::path(TARNWELL_TEST_BINARY_DIR) / "board-l10n";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Tarnwell_en.json") << R"({"items": [
    {"key": "INSTRUCTION_FORMAT_FLIP_OPEN", "value": "Open {0}"},
    {"key": "INSTRUCTION_FORMAT_COMPLETED", "value": "Done: {0}"}
  ]})";
  BoardFixture f({.ids = {"A", "A"}});
  Application::Get(f.rt).SetDataPath(folder.string());
  f.rt.Build([&] { f.rt.CreateObject("LocalizationManager").AddComponent<LocalizationManager>(); });
  ASSERT_TRUE(LocalizationManager::instance);
  LocalizationManager::instance->LoadLocalizedText("Tarnwell_en.json");
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Open 2");
  f.Tap(0);
  f.Frame();
  EXPECT_EQ(f.Instruction(), "Flip 1 more matching ones");  // absent from the table: kept
  f.Tap(1);
  f.Frames(20);
  EXPECT_EQ(f.Instruction(), "Done: 1");
}

// ---- a board copied from a template, as the game controller makes them ----

TEST(BoardTemplateTest, ACopyPlaysWithItsOwnCards) {
  BoardFixture f({.ids = {"A", "A"}});
  Runtime& rt = f.rt;
  // The fixture's board, moved under a template before its first frame, becomes one.
  f.board->Object().SetParent(&rt.CreateTemplate("Templates"));
  SceneObject& copy = rt.Instantiate(f.board->Object(), nullptr);
  auto* board = copy.GetComponent<BoardManager>();
  ASSERT_NE(board, nullptr);
  board->SetTrialDurationLimit(0);
  ASSERT_EQ(board->matchElementContainers.size(), 2u);
  for (auto& card : board->matchElementContainers) {
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->Object().IsDescendantOf(copy));
  }
  rt.RunFrame(1.0 / 60);
  for (auto& card : board->matchElementContainers) card->SubscribeForMatching();
  rt.RunFrame(1.0 / 60);
  EXPECT_EQ(board->NumMoves(), 1);
  EXPECT_TRUE(board->CheckIfCompleted());
  EXPECT_EQ(board->GetTrialTimer(), -1.0f);
  EXPECT_FALSE(f.cards[0]->IsOpened());  // the template's cards are untouched
  board->SetMusic(true);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->IsPlaying());
  EXPECT_FALSE(f.board->Object().GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
}  // namespace tw::board_test
