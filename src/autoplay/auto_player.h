#pragma once
// AutoPlayer: the built-in player. It plays the game as a person does, through the engine's one
// input dispatch: it looks at what the screen shows (which menus are up, the cards, their
// pictures, the labels of the high-score menu) and presses and releases at a control's place on
// the screen, never calling the game's code.
//
// Put it on an object kept across scenes before the start-up scene opens; it then
//   answers the language menu with English, presses the button of each level of `levels` in
//   turn, plays the board with a CardMemory, reads the result off the high-score menu, closes
//   the menu and opens the level selection again with the new-game button.
// On the way it answers every question it did not ask for with no, closes promotions, the pause
// page and the pages over it, and lives with trial timers running out and shuffles (it forgets
// the places then). A scene without a level selection (BoardDemo) has its one board played.
//
// It stops when every level is done (IsFinished) or at a fault (Failure): a board not finished
// within its move budget, or nothing it could press for `stallSeconds` of real time.
//
// Sections: settings · results · state.

#include <optional>
#include <string>
#include <vector>

#include "autoplay/card_memory.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace tw {

class BoardManager;
class Input;
class MatchElementContainer;
class MenuAbout;
class MenuConfirmation;
class MenuHighScoreBoard;
class MenuLevelSelection;
class MenuPause;
class MenuSelectLanguage;
class SelfAdInterstitial;
class SelfAdRewardBasedVideo;

// One finished board as the player read it.
struct AutoPlayResult {
  int level = -1;  // -1: a board the player did not choose (a scene without level selection)
  std::string boardName;
  int cards = 0;
  int groupSize = 0;
  int moves = 0;
  std::string timeText;  // the elapsed time as the high-score menu shows it
  int rankByTime = 0;    // 1 ... 3 in the tables, 0 not among them (or no tables)
  int rankByMoves = 0;
  int shufflesSeen = 0;

  void Fields(FieldVisitor& v);
};

// "101 I - 01: 17 moves (20 cards in pairs), 3.4 s, 1st by time, 2nd by moves".
std::string DescribeResult(const AutoPlayResult& result);

class AutoPlayer final : public Component {
  TW_COMPONENT(AutoPlayer, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  bool IsFinished() const { return finished; }
  // Empty while all is well.
  const std::string& Failure() const { return failure; }
  const std::vector<AutoPlayResult>& Results() const { return results; }
  // Boards finished so far, also those of earlier rounds; complete passes through `levels`.
  int BoardsCompleted() const { return boardsCompleted; }
  int RoundsDone() const { return roundsDone; }

  // Raised once, when the player has finished or given up.
  Event Stopped;

  // ---- settings (written before the start hook) ----
  std::vector<int> levels;  // in the order played
  int rounds = 1;           // times through `levels`; 0: until stopped
  float memory = 1;         // chance that a seen card is still remembered after each move
  float tapInterval = 0;    // real seconds between presses; 0: one a frame
  float stallSeconds = 30;  // real seconds without anything to press before giving up
  // Moves a board may take: this many times the square of its card count. Perfect memory needs
  // at most the card count; blind play on 30 cards in triples about 1500 on average.
  int moveBudgetPerSquaredCard = 5;

 private:
  // The menus and promotions of the scene, found again whenever the hierarchy changes.
  struct Scene {
    std::vector<Ref<SelfAdInterstitial>> interstitials;
    std::vector<Ref<SelfAdRewardBasedVideo>> rewardPanels;
    std::vector<Ref<MenuConfirmation>> questions;
    std::vector<Ref<MenuAbout>> pages;
    std::vector<Ref<MenuPause>> pauses;
    std::vector<Ref<MenuHighScoreBoard>> highScores;
    std::vector<Ref<MenuSelectLanguage>> languages;
    std::vector<Ref<MenuLevelSelection>> levelSelections;
    Ref<BoardManager> board;
    std::vector<Ref<MatchElementContainer>> places;  // the board's shown cards in screen order
    Ref<BoardManager> placesOf;                      // the board they were taken from
    void Fields(FieldVisitor& v);
  };

  Routine Run();
  void Rescan();
  void Observe();
  // One press (or scroll) towards the goal; false when there is nothing to press now.
  bool Act();
  bool ActOnInterruptions();
  bool ActOnBoard();
  void ReadResult(MenuHighScoreBoard& menu);
  void RecordFreeBoard();
  // A press and release at the centre of `target`, when nothing lies over it there.
  bool Press(SceneObject& target);
  // Press, counting the press in `count` when it is made.
  bool PressCounting(SceneObject& target, int& count);
  // A wheel turn over the scroll view that clips `target`; false when it is in sight.
  bool ScrollIntoSight(SceneObject& target);
  bool BoardComplete() const;
  void Fail(std::string why);

  // ---- results ----
  std::vector<AutoPlayResult> results;
  int boardsCompleted = 0;
  bool finished = false;
  std::string failure;

  // ---- state ----
  int nextLevel = 0;   // index into `levels`
  int roundsDone = 0;  // complete passes through `levels`
  int pressedLevel = -1;
  Ref<BoardManager> playedBoard;  // the board the last level press brought up
  bool resultRead = false;        // of playedBoard
  int shufflesSeen = 0;           // on playedBoard
  int openBefore = 0;             // open cards at the last look
  double lastPressAt = 0;         // real time
  double boardSince = 0;          // scaled time the played board was first seen
  int taps = 0;
  int questionsAnswered = 0;
  int promotionsClosed = 0;
  std::string blockedBy;  // what took the last press that was refused

  Scene scene_;
  std::uint64_t scannedVersion_ = ~0ull;
  Vec2 scannedScreen_{};
  std::optional<CardMemory> memory_;
  std::vector<SeenCard> seen_;
};

}  // namespace tw
