/*
 * Runs one board's attempts. TryMatching opens cards and collects them in matchingCandidates; the
 * next OnFrame that finds the group full has it checked, which counts a move and raises the move
 * events. A match empties the group at once and schedules a completion check, while a mismatch
 * leaves the cards open until a delayed routine closes them. isChecking is the lock between these
 * steps: while it is set, taps are refused and the group is not evaluated again. The name, trial
 * limit and shuffling period can be set only until OnStart.
 */
#include "board/board_manager.h"

#include "localisation/localization_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/particles/particle_system.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tw {

// ---- configuration ----

void BoardManager::SetBoardName(std::string name) {
  if (!started) boardName = std::move(name);
}

void BoardManager::SetTrialDurationLimit(float seconds) {
  if (!started) trialDurationLimit = seconds;
}

void BoardManager::SetShufflingPeriod(float seconds) {
  if (!started) shufflingPeriod = seconds;
}

// ---- hooks ----

void BoardManager::OnCreate() {
  audsrc = GetComponent<AudioSource>();
}

void BoardManager::OnStart() {
  numMoves = 0;
  // From here on the three setters ignore their argument without a word.
  started = true;
  if (LocalizationManager::instance) AssignLangSpecificFormatString();
  for (auto& card : matchElementContainers)
    if (card) card->SetBoardManager(this);
  Shuffle();
}

void BoardManager::OnFrame() {
  // Leaving here also stops both countdowns and keeps the completion message from being
  // overwritten by the normal instructions on the next frame.
  if (isCompleted) return;
  if (!isChecking) {
    // With groups of 3: none open shows the normal text with 3, one open asks for 2 more, three
    // open start the check.
    const int open = int(matchingCandidates.size());
    // While a shuffle's cards glide, the label keeps its message.
    if (open == matchingItemsNeeded)
      CheckCandidate();
    else if (open == 0 && !shufflingShown_)
      ShowInstruction(normalInstructionsFormatString, matchingItemsNeeded);
    else if (!shufflingShown_)
      ShowInstruction(moreItemInstructionsFormatString, matchingItemsNeeded - open);
  }
  // Both countdowns run on while isChecking is set, so time also passes while a mismatched group
  // waits to be closed.
  ShuffleCountdown();
  TrialCountdown();
}

// ---- the attempt ----

void BoardManager::TryMatching(MatchElementContainer* mec) {
  // The size test covers the gap between the tap that fills the group and the frame that checks
  // it. Without the IsOpened test, tapping one card twice would pair it with itself.
  if (isChecking || int(matchingCandidates.size()) >= matchingItemsNeeded || !mec ||
      mec->IsMatched() || mec->IsOpened())
    return;
  PlayOnce(addCandidateSound);
  PlayEffectAt(addCandidateEffect, mec->Object());
  mec->OpenContainer();
  matchingCandidates.emplace_back(mec);
}

void BoardManager::IncreaseMove() {
  // Counted before the event, so listeners that read the number see the new move included.
  numMoves += 1;
  MoveIncreased.Invoke();
}

void BoardManager::CheckCandidate() {
  // Set before evaluating, so that OnFrame does not count the same full group again on every frame
  // of the closing delay.
  isChecking = true;
  // A card class that opens later than its OpenContainer() call would leave the group unevaluated
  // here; the cards of this game open at once.
  if (AllCanditatesOpened()) FinishedChecking(AllCanditatesMatched());
}

void BoardManager::FinishedChecking(bool matched) {
  // One move per full group, matched or not: with pairs, two taps make one move.
  IncreaseMove();
  if (matched) {
    if (matchingSound) StartRoutine(DelayedPlaySound(matchingSound, delaySoundEffect));
    // Has to come before SetCandidatesAsMatched, which clears the list that these effects take
    // their places from.
    for (auto& card : matchingCandidates)
      if (card) PlayEffectAt(matchingEffect, card->Object());
    SetCandidatesAsMatched();
    MoveMatched.Invoke();
    // Only a match can complete the board, so the mismatch branch schedules no check.
    StartRoutine(DelayedCheckBoardCompletion(delayCheckCompletion));
  } else {
    if (nonMatchingSound) StartRoutine(DelayedPlaySound(nonMatchingSound, delaySoundEffect));
    for (auto& card : matchingCandidates)
      if (card) PlayEffectAt(nonMatchingEffect, card->Object());
    // Until this routine ends, the group stays in matchingCandidates with isChecking set, which
    // gives the player time to see the cards and blocks further taps.
    StartRoutine(DelayedCloseContainers(delayClosingCandidates));
    MoveNotMatched.Invoke();
  }
}

void BoardManager::SetCandidatesAsMatched() {
  for (auto& card : matchingCandidates)
    if (card) card->SetMatched();
  matchingCandidates.clear();
  isChecking = false;
}

bool BoardManager::AllCanditatesOpened() const {
  for (auto& card : matchingCandidates)
    if (card && !card->IsOpened()) return false;
  return true;
}

bool BoardManager::AllCanditatesMatched() const {
  // An empty group, or one whose first card is gone, never counts as a match; later cards that are
  // gone are skipped. For A, A, B the loop fails at the third card.
  if (matchingCandidates.empty() || !matchingCandidates.front()) return false;
  const std::string& reference = matchingCandidates.front()->NameID();
  for (size_t i = 1; i < matchingCandidates.size(); ++i)
    if (matchingCandidates[i] && matchingCandidates[i]->NameID() != reference) return false;
  return true;
}

// The clip is passed by value so that the routine holds its own copy while it is suspended.
Routine BoardManager::DelayedPlaySound(AudioClipPtr clip, float delay) {
  co_await WaitForSeconds(delay);
  PlayOnce(clip);
}

Routine BoardManager::DelayedCloseContainers(float delay) {
  co_await WaitForSeconds(delay);
  // A close-all in the meantime has already closed and cleared these cards. A copy: each close
  // raises the card's scene-set event, whose listeners may touch the board.
  const std::vector<Ref<MatchElementContainer>> cards = matchingCandidates;
  for (const auto& card : cards)
    if (card) card->CloseContainer();
  matchingCandidates.clear();
  isChecking = false;
}

Routine BoardManager::DelayedCheckBoardCompletion(float delay) {
  co_await WaitForSeconds(delay);
  if (!IsCompleted()) co_return;
  // Listeners may ask for this board's destruction; that waits for the frame's end, so the label
  // below is still ours.
  BoardCompleted.Invoke();
  ShowInstruction(completedInstructionsMessage, numMoves);
}

bool BoardManager::IsCompleted() {
  // Once true, the answer is kept and the cards are not looked at again.
  if (!isCompleted) isCompleted = CheckIfCompleted();
  return isCompleted;
}

bool BoardManager::CheckIfCompleted() const {
  // Entries without a card are skipped, so a list with no cards left counts as completed.
  for (auto& card : matchElementContainers)
    if (card && !card->IsMatched()) return false;
  return true;
}

// ---- helpers ----

void BoardManager::PlayOnce(const AudioClipPtr& clip) {
  // Boards without an audio source stay silent rather than fail.
  if (audsrc && clip) audsrc->PlayOneShot(clip);
}

void BoardManager::PlayEffectAt(const Ref<ParticleSystem>& effect, const SceneObject& at) {
  if (!effect) return;
  // A shuffle earlier in this frame may have moved the card; read its place after layout.
  if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->EnsureLayout();
  PlayCopyAt(GetRuntime(), effect->Object(), &Object(), at.Rect().CanvasPivot());
}

void BoardManager::ShowInstruction(const std::string& format, int value) {
  if (!txtInstructions) return;
  // OnFrame calls this on every frame, so an unchanged message is neither formatted nor set again.
  // Comparing the label's own text as well brings the message back if something else has written
  // to the label.
  if (shownWithValue_ && value == shownValue_ && format == shownFormat_ &&
      txtInstructions->text() == shownText_)
    return;
  shownFormat_ = format;
  shownValue_ = value;
  shownWithValue_ = true;
  shownText_ = Format(format, value);
  txtInstructions->SetText(shownText_);
}

void BoardManager::ShowInstruction(const std::string& format) {
  if (!txtInstructions) return;
  // Drops the remembered value, so the next call with a number writes the label even if its format
  // and value equal the last ones.
  shownWithValue_ = false;
  shownText_ = Format(format, std::span<const FormatArg>{});
  txtInstructions->SetText(shownText_);
}

// ---- fields ----

void BoardManager::Fields(FieldVisitor& v) {
  v.Field("boardName", boardName);
  v.Field("matchingItemsNeeded", matchingItemsNeeded);
  v.Field("trialDurationLimit", trialDurationLimit);
  v.Field("shufflingPeriod", shufflingPeriod);
  v.Field("containerGroup", containerGroup);
  v.Field("delaySoundEffect", delaySoundEffect);
  v.Field("delayCheckCompletion", delayCheckCompletion);
  v.Field("delayClosingCandidates", delayClosingCandidates);
  v.Field("addCandidateSound", addCandidateSound);
  v.Field("addCandidateEffect", addCandidateEffect);
  v.Field("shuffleSound", shuffleSound);
  v.Field("shuffleEffect", shuffleEffect);
  v.Field("closeAllSound", closeAllSound);
  v.Field("closeAllEffect", closeAllEffect);
  v.Field("matchingSound", matchingSound);
  v.Field("matchingEffect", matchingEffect);
  v.Field("nonMatchingSound", nonMatchingSound);
  v.Field("nonMatchingEffect", nonMatchingEffect);
  v.Field("matchElementContainers", matchElementContainers);
  v.Field("txtInstructions", txtInstructions);
  v.Field("normalInstructionsFormatString", normalInstructionsFormatString);
  v.Field("moreItemInstructionsFormatString", moreItemInstructionsFormatString);
  v.Field("shufflingInstructionsMessage", shufflingInstructionsMessage);
  v.Field("completedInstructionsMessage", completedInstructionsMessage);
  v.Field("shufflingMessageSeconds", shufflingMessageSeconds);
  v.Field("MoveIncreased", MoveIncreased);
  v.Field("MoveMatched", MoveMatched);
  v.Field("MoveNotMatched", MoveNotMatched);
  v.Field("BoardCompleted", BoardCompleted);
  // From here on mostly running state. What ShowInstruction remembers of the label is not visited.
  v.Field("matchingCandidates", matchingCandidates);
  v.Field("isChecking", isChecking);
  v.Field("audsrc", audsrc);
  v.Field("shuffleTimer", shuffleTimer);
  v.Field("trialTimer", trialTimer);
  v.Field("isCompleted", isCompleted);
  v.Field("started", started);
  v.Field("numMoves", numMoves);
}

}  // namespace tw
