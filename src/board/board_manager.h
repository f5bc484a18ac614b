#pragma once
// BoardManager: one board of cards. It owns the card list and the cards opened in the current
// attempt (the candidates), accepts taps, evaluates a full group in its next frame hook, marks
// matched groups, closes groups that did not match after a delay, counts moves and reports
// completion. Beside the matching it runs the trial timer (held at exactly 0 once an attempt has
// run out, for the game controller to issue CloseAll), the shuffle timer and Shuffle, CloseAll,
// the instruction line and the music switch.
//
// The controller writes the name, the trial limit and the shuffle period before the start hook;
// later writes are ignored. Every delay and timer counts scaled time, so a time scale of 0 holds
// them all.
//
// Sections: configuration · play · timers, shuffle and music · events · editor-set · state.

#include <string>
#include <vector>

#include "board/match_element_container.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class AudioSource;
class ParticleSystem;
class Text;

class BoardManager final : public Component {
  TW_COMPONENT(BoardManager, Component)
 public:
  // ---- configuration (writes ignored once started) ----
  const std::string& BoardName() const { return boardName; }
  void SetBoardName(std::string name);
  int MatchingItemsNeeded() const { return matchingItemsNeeded; }
  float TrialDurationLimit() const { return trialDurationLimit; }
  void SetTrialDurationLimit(float seconds);
  float ShufflingPeriod() const { return shufflingPeriod; }
  void SetShufflingPeriod(float seconds);

  // ---- play ----
  int NumMoves() const { return numMoves; }
  int NumElements() const { return int(matchElementContainers.size()); }
  // The tap of card `mec`; refused without a trace while a group is evaluated or closing, when
  // the group is full, or when the card is missing, open or matched.
  void TryMatching(MatchElementContainer* mec);
  // Cached: once every card was found matched, stays true.
  bool IsCompleted();
  bool CheckIfCompleted() const;

  // ---- timers, shuffle and music ----
  float GetShullfeTimer() const { return shuffleTimer; }
  // −1: the trial timer is not in use on this board; 0: the attempt has run out.
  float GetTrialTimer() const { return trialTimer; }
  // Gives every card a new place (none keeps its own); runs in any state, also when completed.
  void Shuffle();
  // Closes every unmatched card and ends the attempt; one move. Nothing without an open card.
  void CloseAll();
  void SetMusic(bool tgt);
  bool IsMusicOn() const;

  // ---- hooks and fields ----
  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // ---- events ----
  Event MoveIncreased;
  Event MoveMatched;
  Event MoveNotMatched;
  Event BoardCompleted;

  // ---- editor-set: written by the board templates before any hook runs ----
  int matchingItemsNeeded = 2;
  // Parent of the card objects; lays its shown children out in child order.
  Ref<SceneObject> containerGroup;
  float delaySoundEffect = 0.1f;
  float delayCheckCompletion = 0.15f;
  float delayClosingCandidates = 0.25f;
  AudioClipPtr addCandidateSound;
  Ref<ParticleSystem> addCandidateEffect;
  AudioClipPtr shuffleSound;
  Ref<ParticleSystem> shuffleEffect;
  AudioClipPtr closeAllSound;
  Ref<ParticleSystem> closeAllEffect;
  AudioClipPtr matchingSound;
  Ref<ParticleSystem> matchingEffect;
  AudioClipPtr nonMatchingSound;
  Ref<ParticleSystem> nonMatchingEffect;
  // Every card of the board; after each shuffle its order is the layout order.
  std::vector<Ref<MatchElementContainer>> matchElementContainers;
  Ref<Text> txtInstructions;
  std::string normalInstructionsFormatString = "Flip open {0} matching ones";
  std::string moreItemInstructionsFormatString = "Flip {0} more matching ones";
  std::string shufflingInstructionsMessage = "Shuffling ...";
  std::string completedInstructionsMessage = "Congratulations! Completed in {0} moves!";
  // Above 0: every shuffle after the first (which lays out a board not yet seen) shows the
  // shuffling message for this many seconds of real time, as long as the cards take to glide to
  // their new places, then the instruction the shuffle wrote. 0: the message never shows.
  float shufflingMessageSeconds = 0;

 private:
  void IncreaseMove();
  void CheckCandidate();
  void FinishedChecking(bool matched);
  void SetCandidatesAsMatched();
  bool AllCanditatesOpened() const;
  bool AllCanditatesMatched() const;
  Routine DelayedPlaySound(AudioClipPtr clip, float delay);
  Routine DelayedCloseContainers(float delay);
  Routine DelayedCheckBoardCompletion(float delay);
  Routine EndShufflingMessage(float seconds, int shuffle);
  void AssignLangSpecificFormatString();

  void ShuffleCountdown();
  void TrialCountdown();
  // Places the cards under the container group in list order.
  void LayOutCards();
  void PlayOnce(const AudioClipPtr& clip);
  void PlayEffectAt(const Ref<ParticleSystem>& effect, const SceneObject& at);
  // Formats and shows an instruction, skipping the work when the label already shows it.
  void ShowInstruction(const std::string& format, int value);
  void ShowInstruction(const std::string& format);

  std::string boardName;
  float trialDurationLimit = 5;
  float shufflingPeriod = 60;
  std::vector<Ref<MatchElementContainer>> matchingCandidates;
  bool isChecking = false;
  Ref<AudioSource> audsrc;
  float shuffleTimer = 0;
  float trialTimer = -1;
  bool isCompleted = false;
  bool started = false;
  int numMoves = 0;
  int shuffles_ = 0;
  bool shufflingShown_ = false;  // the frame hook leaves the label to the shuffling message

  // What ShowInstruction last wrote, so that an unchanged instruction is not formatted again.
  std::string shownFormat_;
  int shownValue_ = 0;
  bool shownWithValue_ = false;
  std::string shownText_;
};

}  // namespace tw
