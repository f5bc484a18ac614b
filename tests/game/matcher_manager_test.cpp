// The game controller on the play scene as the game builds it: the level table, the moves
// threshold, the three questions, the completion of a board and the frozen displays.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "localisation/localization_manager.h"
#include "matcher_fixture.h"
#include "platform/core/keys.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/io/temp_folder.h"
#include "platform/ui/text.h"
#include "scenes/board_template_builder.h"
#include "scores/score_tarnwell.h"

namespace tw::game_test {
namespace {

// One expected row of the level table. Both times are in seconds, and 0 stands for none: level 101
// has no attempt limit and no automatic shuffle.
struct LevelCase {
  int level;
  const char* name;
  int cards;
  int groupSize;
  float trialLimit;
  float shufflePeriod;
};

// All levels run in one fixture, one after the other, so every row after the first also checks
// that SetLevel replaces an existing board.
TEST(MatcherLevels, EveryLevelSetsUpItsBoardFromItsTemplate) {
  const LevelCase cases[] = {
      {101, "I - 01", 20, 2, 0, 0},   {102, "I - 02", 20, 2, 30, 0},
      {103, "I - 03", 20, 2, 5, 0},   {201, "II - 01", 20, 2, 5, 60},
      {202, "II - 02", 20, 2, 5, 45}, {203, "II - 03", 20, 2, 5, 30},
      {301, "III - 01", 30, 2, 0, 0}, {302, "III - 02", 30, 2, 30, 0},
      {303, "III - 03", 30, 2, 5, 0}, {401, "IV - 01", 30, 3, 0, 0},
      {402, "IV - 02", 30, 3, 30, 0}, {403, "IV - 03", 30, 3, 5, 0},
      {501, "V - 01", 30, 2, 5, 60},  {502, "V - 02", 30, 2, 5, 45},
      {503, "V - 03", 30, 2, 5, 30},  {601, "VI - 01", 30, 3, 5, 60},
      {602, "VI - 02", 30, 3, 5, 45}, {603, "VI - 03", 30, 3, 5, 30},
  };
  MatcherFixture f;
  f.Open();
  // Checked first and fatally, so a level added to or removed from the table needs its row here
  // before anything else is compared.
  ASSERT_EQ(MatcherManager::LevelTable().size(), std::size(cases));
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    f.Level(c.level);
    BoardManager& board = f.Board();
    EXPECT_EQ(f.manager->CurrentLevel(), c.level);
    EXPECT_EQ(board.BoardName(), c.name);
    EXPECT_EQ(board.NumElements(), c.cards);
    EXPECT_EQ(board.MatchingItemsNeeded(), c.groupSize);
    EXPECT_EQ(board.TrialDurationLimit(), c.trialLimit);
    EXPECT_EQ(board.ShufflingPeriod(), c.shufflePeriod);
    EXPECT_EQ(f.manager->txtBoardName->text(), c.name);
    EXPECT_EQ(board.Object().Parent(), f.manager->boardArea.get()) << "inside the board area";
  }
  // One board at a time: the earlier ones are gone.
  EXPECT_EQ(f.rt.FindAll<BoardManager>().size(), 1u);
}

TEST(MatcherLevels, ALevelOutsideTheTableClearsTheBoardAndKeepsTheLevel) {
  MatcherFixture f;
  f.Open();
  f.Level(102);
  // A Ref, not a plain pointer, because it tests false once the board is destroyed. The reference
  // from Board() could not be asked that.
  Ref<BoardManager> old = &f.Board();
  // Level 700 is not in the table. The helper also runs a frame, which the old board needs to be
  // really gone.
  f.Level(700);
  EXPECT_FALSE(old);
  EXPECT_EQ(f.manager->CurrentBoard(), nullptr);
  EXPECT_EQ(f.manager->CurrentLevel(), 102);
  EXPECT_EQ(f.manager->txtBoardName->text(), "I - 02");
  // Without a board nothing updates and nothing is asked.
  const std::string elapsed = f.manager->ntfcTimeLapsed->txtContent->text();
  f.backend.Wait(1);
  EXPECT_EQ(f.manager->ntfcTimeLapsed->txtContent->text(), elapsed);
  // The level is still 102 here, so the missing board alone must keep the question from opening.
  f.manager->AnotherRound();
  EXPECT_FALSE(f.manager->menuConfirmation->IsShown());
}

// The display is written when a move is made, not when a board is set up. Two misses on level 101
// leave 2 with threshold 20 (20 cards in pairs), and these stay up on level 301 until its first
// miss writes 1 and 30.
TEST(MatcherLevels, TheMovesDisplayKeepsTheLastBoardsCountUntilTheNextMove) {
  MatcherFixture f;
  f.Open();
  EXPECT_EQ(f.manager->ntfcNumMoves->txtContent->text(), "0");
  f.Level(101);
  f.Miss();
  f.Miss();
  f.Level(301);
  EXPECT_EQ(f.manager->ntfcNumMoves->Number(), 2);
  EXPECT_EQ(f.manager->ntfcNumMoves->NumberThresold(), 20) << "the last board's threshold too";
  f.Miss();
  EXPECT_EQ(f.manager->ntfcNumMoves->Number(), 1);
  EXPECT_EQ(f.manager->ntfcNumMoves->NumberThresold(), 30);
}

TEST(MatcherLevels, TheDisplaysShowTheBoardsTimers) {
  MatcherFixture f;
  f.Open();
  f.Level(102);
  f.backend.Step(1);  // the board arms its timer in its first frame, after the controller's
  EXPECT_EQ(f.manager->ntfcTrialTimer->txtContent->text(), "30.0");
  EXPECT_EQ(f.manager->ntfcShuffleTimer->txtContent->text(), "") << "no automatic shuffle";
  // The trial timer is shown with one decimal ("30.0"), the shuffle timer as a whole number
  // ("60"). Level 102 has no shuffle period, so its text is empty rather than "0".
  f.Level(201);
  EXPECT_EQ(f.manager->ntfcShuffleTimer->txtContent->text(), "60");
  EXPECT_GT(f.manager->ntfcTimeLapsed->Number(), 0);
}

// One open card is only half a pair, so no match check can close it. Level 103 allows 5 s, and
// waiting 5.2 s passes that limit. The abandoned attempt still counts as one move.
TEST(MatcherLevels, AnAttemptThatRunsOutIsClosedByTheController) {
  MatcherFixture f;
  f.Open();
  f.Level(103);
  MatchElementContainer* card = f.Cards()[0];
  f.Tap({card});
  ASSERT_TRUE(card->IsOpened());
  f.backend.Wait(5.2);
  EXPECT_FALSE(card->IsOpened());
  EXPECT_EQ(f.Board().NumMoves(), 1);
  EXPECT_EQ(f.manager->ntfcNumMoves->Number(), 1);
}

// The threshold is 2 * cards / groupSize, truncated only at the end. For 32 cards in threes, 32 /
// 3 is 10.67, doubled 21.33, taken as 21. An integer division first would give 10 and then 20. The
// other rows divide evenly and could not tell the two apart.
TEST(MatcherLevels, TheMovesThresholdIsTwiceTheGroupsDividedBeforeTruncating) {
  struct Case {
    int level;
    int cards;  // 0: the scene's own template
    int groupSize;
    float threshold;
  } cases[] = {{101, 0, 2, 20}, {301, 0, 2, 30}, {401, 0, 3, 20}, {401, 32, 3, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " with " << c.cards << " cards");
    MatcherFixture f;
    f.Open();
    if (c.cards) {
      // The template must be swapped before Level() builds a board from it. Only the 6x5
      // three-card template is replaced, so a row with its own card count has to use a level built
      // from that one, such as 401.
      SceneObject& object = f.rt.CreateTemplate("Board_32_3pc");
      BoardDescription d;
      d.groupSize = c.groupSize;
      d.cards =
          DealFaces(MakeCardSprites(Application::Get(f.rt).DataPath()).faces, c.cards, c.groupSize);
      f.manager->board_6x5_3pc_Template = BuildBoard(object, d).board;
    }
    f.Level(c.level);
    // A move is needed before the threshold can be read, as setting up a board alone leaves the
    // display untouched.
    f.Miss();
    EXPECT_EQ(f.manager->ntfcNumMoves->NumberThresold(), c.threshold);
    EXPECT_FALSE(f.manager->ntfcNumMoves->IsFlashIfSmaller());
    EXPECT_EQ(f.manager->ntfcNumMoves->Number(), 1);
  }
}

// ---- the questions ----

struct Question {
  // Besides labelling failures, this must equal the title the menu shows, and one test picks out
  // the New Game command by it.
  const char* title;
  // Takes the manager as an argument instead of capturing one, so the same list works with the
  // fresh fixture each case creates.
  std::function<void(MatcherManager&)> ask;
  // Whether the command's action has run.
  std::function<bool(MatcherFixture&, BoardManager* before)> acted;
};

// The three commands that share the confirmation menu, each with its own sign of having acted. The
// New Game sign relies on the fixture's Level() having hidden the level selection, and the Play
// Another Round sign on the caller having set up level 101.
std::vector<Question> Questions() {
  return {
      {"New Game", [](MatcherManager& m) { m.NewGame(); },
       [](MatcherFixture& f, BoardManager*) { return f.manager->menuLevelSelection->IsShown(); }},
      {"Play Another Round", [](MatcherManager& m) { m.AnotherRound(); },
       [](MatcherFixture& f, BoardManager* before) {
         // The old board is only compared by address, never read, since it may be on its way out.
         // Callers that expect true ask before another frame runs.
         return f.manager->CurrentBoard() != before && f.manager->CurrentLevel() == 101 &&
                f.manager->CurrentBoard() != nullptr;
       }},
      {"Quit", [](MatcherManager& m) { m.Quit(); },
       [](MatcherFixture& f, BoardManager*) { return f.Quitting(); }},
  };
}

// The miss gives the board a count of 1, so the last checks show that the same board is kept with
// its progress, not that an equal one was dealt. Time stands still while the question is up and
// runs again after No.
TEST(MatcherQuestions, AnUnfinishedBoardAsksAndNoLeavesItAsItWas) {
  for (const Question& q : Questions()) {
    SCOPED_TRACE(q.title);
    MatcherFixture f;
    f.Open();
    f.Level(101);
    f.Miss();
    BoardManager* before = &f.Board();
    q.ask(*f.manager);
    MenuConfirmation& question = *f.manager->menuConfirmation;
    EXPECT_TRUE(question.IsShown());
    EXPECT_EQ(question.TitleText(), q.title);
    EXPECT_NE(question.MessageText().find("not been completed"), std::string::npos);
    EXPECT_EQ(f.TimeScale(), 0);
    f.backend.Step(1);  // the menu's start hook wires its buttons
    question.btnNo->onClick.Invoke();
    EXPECT_FALSE(question.IsShown());
    EXPECT_EQ(f.TimeScale(), 1);
    EXPECT_FALSE(q.acted(f, before));
    EXPECT_EQ(f.manager->CurrentBoard(), before);
    EXPECT_EQ(f.Board().NumMoves(), 1);
  }
}

TEST(MatcherQuestions, YesRunsTheCommandsAction) {
  for (const Question& q : Questions()) {
    SCOPED_TRACE(q.title);
    MatcherFixture f;
    f.Open();
    f.Level(101);
    BoardManager* before = &f.Board();
    q.ask(*f.manager);
    // As with No, the Yes button does nothing until a frame has run the menu's start hook. That
    // frame runs even though the question has frozen scaled time.
    f.backend.Step(1);
    f.manager->menuConfirmation->btnYes->onClick.Invoke();
    EXPECT_FALSE(f.manager->menuConfirmation->IsShown());
    EXPECT_TRUE(q.acted(f, before));
  }
}

// Two separate reasons to skip the question are tried with every command: no menu to ask with, and
// a finished board with nothing to lose. Neither runs a frame between the command and the check,
// so the action has to be immediate.
TEST(MatcherQuestions, WithoutAConfirmationMenuOrOnACompletedBoardTheCommandActsAtOnce) {
  for (bool completed : {false, true}) {
    for (const Question& q : Questions()) {
      SCOPED_TRACE(testing::Message() << q.title << (completed ? " on a completed board" : ""));
      MatcherFixture f;
      f.Open();
      f.Level(101);
      if (completed) {
        f.PlayToTheEnd();
        // Completing the board brought up the scores, so they are closed first, as a player would
        // do before giving the next command.
        f.manager->menuHighScoreBoard->ShowMenu(false);
      } else {
        f.manager->menuConfirmation = nullptr;
      }
      BoardManager* before = &f.Board();
      // The result is dropped on purpose: taking the recorded sounds empties the record, so what
      // is found later was played by the command itself.
      f.OneShots();
      q.ask(*f.manager);
      EXPECT_TRUE(q.acted(f, before));
      if (std::string(q.title) == "New Game") {
        const std::vector<std::string> played = f.OneShots();
        EXPECT_NE(std::find(played.begin(), played.end(), "NewGame"), played.end());
      }
      // Only in this case is there still a menu to look at; in the other the pointer was set to
      // null above.
      if (completed) {
        EXPECT_FALSE(f.manager->menuConfirmation->IsShown());
      }
    }
  }
}

TEST(MatcherQuestions, QuittingWithTheToggleOnForgetsTheLanguage) {
  MatcherFixture f;
  // Stored before the scene opens, so the preference is already there when the scene's objects
  // start.
  f.rt.Prefs().SetInt("Screen_Language", 2);
  f.Open();
  f.manager->SetClearSavedLangPrefOnExit(true);
  f.manager->Quit();  // no board: at once
  EXPECT_TRUE(f.Quitting());
  EXPECT_FALSE(f.rt.Prefs().HasKey("Screen_Language"));
}

TEST(MatcherQuestions, TheWindowsCloseButtonAsksAsQuitDoes) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  // No frame runs between the close request and the checks, so the question must open within the
  // call and hold back the quit.
  Application::Get(f.rt).RequestClose();
  EXPECT_FALSE(f.Quitting());
  EXPECT_TRUE(f.manager->menuConfirmation->IsShown());
  EXPECT_EQ(f.manager->menuConfirmation->TitleText(), "Quit");
}

TEST(MatcherQuestions, WithAStringTableTheTextsAreLookedUpAndAMissingKeyShowsItself) {
  testing_support::TempFolder folder;
  // The table leaves out MESSAGE_CONFIRM_NEW on purpose, so the question's message falls back to
  // the key itself.
  const std::string table = folder.Write("table.json", R"({"items": [
      {"key": "APP_TITLE", "value": "Tarnwell Test"},
      {"key": "CONFIRM_TITLE_NEW", "value": "Nouvelle"}]})");
  MatcherFixture f;
  LocalizationManager* strings = nullptr;
  f.rt.Build(
      [&] { strings = &f.rt.CreateObject("Localization").AddComponent<LocalizationManager>(); });
  // Loaded before Open(), so the strings are ready when the scene sets its title.
  strings->LoadLocalizedText(table);
  ASSERT_TRUE(strings->GetIsReady());
  f.Open();
  EXPECT_EQ(f.manager->txtTitle->text(), "Tarnwell Test");
  f.Level(101);
  f.manager->NewGame();
  EXPECT_EQ(f.manager->menuConfirmation->TitleText(), "Nouvelle");
  EXPECT_EQ(f.manager->menuConfirmation->MessageText(), "MESSAGE_CONFIRM_NEW");
}

// ---- completion ----

TEST(MatcherCompletion, ACompletedBoardIsSubmittedOnceAndShownHighlighted) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  f.OneShots();
  f.PlayToTheEnd();
  EXPECT_TRUE(f.manager->IsCurrentBoardCompleted());
  MenuHighScoreBoard& scores = *f.manager->menuHighScoreBoard;
  EXPECT_TRUE(scores.IsShown());
  // Twenty cards in pairs, matched without a miss, take 10 moves. With an empty store this first
  // result leads both by time and by moves, so both entries are highlighted.
  EXPECT_EQ(scores.txtMovesTaken_1st_ByTime->text(), "10");
  EXPECT_EQ(scores.txtMovesTaken_1st_ByTime->color(), scores.rankedEntryColor);
  EXPECT_EQ(scores.txtMovesTaken_1st_ByMoves->color(), scores.rankedEntryColor);
  const std::string stamp = scores.txtDateTime_ThisTime->text();

  // The same board reports completion again: nothing more is submitted.
  f.Board().BoardCompleted.Invoke();
  // A repeated submission would play the sound again and fill rank 2 in the lists, which is what
  // the checks below look for.
  f.Board().BoardCompleted.Invoke();
  const std::vector<std::string> played = f.OneShots();
  EXPECT_EQ(std::count(played.begin(), played.end(), "BoardComplete"), 1);
  PreferenceStore& prefs = f.rt.Prefs();
  // The default of -1 tells a missing entry from a stored number. The level is padded to four
  // digits in the key, so 101 becomes LVL0101.
  EXPECT_EQ(prefs.GetInt("TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN", -1), 10);
  EXPECT_FALSE(prefs.HasKey("TARN WELL_BYTIME_LVL0101_RNK02_MOVESTAKEN"));
  EXPECT_FALSE(prefs.HasKey("TARN WELL_BYMOVES_LVL0101_RNK02_MOVESTAKEN"));
  // Ties the stored entry to the result on screen: both must carry the same time stamp.
  EXPECT_EQ(prefs.GetString("TARN WELL_BYMOVES_LVL0101_RNK01_DATETIME"), stamp);
}

// The two interludes last 3600 frames each, a minute apiece at 1/60 s. They fall between the same
// two stretches of 60 frames, so both runs have the same play on the board.
TEST(MatcherCompletion, TheRecordedTimeIsTheBoardsScaledTimeWithoutQuestionsOrThePausePage) {
  // The same play, with and without two minutes under the pause page and a question.
  auto recorded = [](bool interludes) {
    MatcherFixture f;
    f.Open();
    f.Level(101);  // one frame on the board
    f.backend.Step(60);
    if (interludes) {
      f.manager->Pause();
      f.backend.Step(3600);
      f.manager->menuPause->ShowMenu(false);
      f.manager->NewGame();  // the board is unfinished: a question
      EXPECT_TRUE(f.manager->menuConfirmation->IsShown());
      f.backend.Step(3600);
      f.manager->menuConfirmation->btnNo->onClick.Invoke();
    }
    f.backend.Step(60);
    f.PlayToTheEnd();
    EXPECT_TRUE(f.manager->IsCurrentBoardCompleted());
    return f.rt.Prefs().GetFloat("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED", -1);
  };
  const float plain = recorded(false);
  // 121 frames of play and ten that each match a pair; the last of them reports completion, by
  // the check an earlier match started 0.15 s before.
  EXPECT_NEAR(plain, (121 + 10) / 60.0f, 1e-4f);
  // Compared exactly, not within a tolerance: frozen frames must add nothing at all to the board's
  // time.
  EXPECT_EQ(recorded(true), plain);
}

TEST(MatcherCompletion, TheDisplaysStopAtTheirLastValuesAndNoLongerFlash) {
  MatcherFixture f;
  f.Open();
  f.Level(201);
  f.PlayToTheEnd();
  // Without this the scores would hold time at 0, and the displays would stand still whether or
  // not they had been stopped.
  f.manager->menuHighScoreBoard->ShowMenu(false);  // time runs again
  ASSERT_EQ(f.TimeScale(), 1);
  const std::string elapsed = f.manager->ntfcTimeLapsed->txtContent->text();
  const std::string shuffle = f.manager->ntfcShuffleTimer->txtContent->text();
  f.backend.Wait(2);
  EXPECT_EQ(f.manager->ntfcTimeLapsed->txtContent->text(), elapsed);
  EXPECT_EQ(f.manager->ntfcShuffleTimer->txtContent->text(), shuffle);
  // Level 201 has both an attempt limit and a shuffle period, so all four displays were in use
  // before they were paused.
  for (auto* display : {&f.manager->ntfcTimeLapsed, &f.manager->ntfcNumMoves,
                        &f.manager->ntfcShuffleTimer, &f.manager->ntfcTrialTimer})
    EXPECT_TRUE((*display)->IsPaused());
  // A new board updates them again (still without flashing).
  f.Level(201);
  f.backend.Wait(1);
  EXPECT_NE(f.manager->ntfcTimeLapsed->txtContent->text(), elapsed);
}

TEST(MatcherCompletion, AnOldBoardsCompletionDoesNotReachTheNextBoard) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  BoardManager& old = f.Board();
  // SetLevel is called directly because the fixture's Level() would also run a frame, destroying
  // the old board and leaving the reference above dangling.
  f.manager->SetLevel(102);
  old.BoardCompleted.Invoke();  // still there until the frame ends
  EXPECT_FALSE(f.manager->IsCurrentBoardCompleted());
  EXPECT_FALSE(f.manager->menuHighScoreBoard->IsShown());
}

// ---- the other commands ----

TEST(MatcherCommands, TheBackKeyOpensThePausePage) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  Input& input = *f.rt.GetService<Input>();
  // Injected before the step, so the controller sees the key go down in that frame.
  input.InjectKeyDown(Key::Escape);
  f.backend.Step(1);
  EXPECT_TRUE(f.manager->menuPause->IsShown());
  EXPECT_EQ(f.TimeScale(), 0);
}

TEST(MatcherCommands, OnAPhoneTheScreenStaysOn) {
  for (RuntimePlatform platform : {RuntimePlatform::Linux, RuntimePlatform::Android}) {
    MatcherFixture f;
    Application::Get(f.rt).SetPlatform(platform);
    Screen& screen = *f.rt.GetService<Screen>();
    // Set to a known value before the scene opens, so the Linux case shows that the game left the
    // setting alone and the Android case that it changed it. The platform too must be set before
    // Open().
    screen.SetSleepTimeout(Screen::kSystemSetting);
    f.Open();
    EXPECT_EQ(screen.SleepTimeout(),
              platform == RuntimePlatform::Android ? Screen::kNeverSleep : Screen::kSystemSetting);
  }
}

// With no level chosen the score page has nothing to show and stays closed. The music, shuffle and
// close calls have no result to compare; they only have to return with no board there.
TEST(MatcherCommands, ScoresAndMusicNeedALevelOrABoard) {
  MatcherFixture f;
  f.Open();
  f.manager->ScoreBoard();
  EXPECT_FALSE(f.manager->menuHighScoreBoard->IsShown());
  EXPECT_FALSE(f.manager->IsMusicOn());
  f.manager->SetMusic(true);  // nothing to switch
  f.manager->Shuffle();
  f.manager->CloseAll();
  f.Level(101);
  f.manager->ScoreBoard();
  EXPECT_TRUE(f.manager->menuHighScoreBoard->IsShown());
  EXPECT_EQ(f.manager->menuHighScoreBoard->currentLevel, 101);
}

}  // namespace
}  // namespace tw::game_test
