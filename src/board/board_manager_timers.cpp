// BoardManager, beside the matching: the trial and shuffle countdowns, Shuffle, CloseAll, the
// localised instruction texts and the music switch.

#include "board/board_manager.h"
#include "localisation/localization_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace tw {

void BoardManager::ShuffleCountdown() {
  if (shufflingPeriod <= 0) return;
  // The shuffle comes in the first frame in which the timer is already below 0.
  if (shuffleTimer < 0)
    Shuffle();
  else
    shuffleTimer -= GetRuntime().Time().DeltaTime();
}

void BoardManager::TrialCountdown() {
  if (trialDurationLimit <= 0) return;
  if (matchingCandidates.empty())
    trialTimer = trialDurationLimit;
  else if (trialTimer > 0)
    trialTimer -= GetRuntime().Time().DeltaTime();
  else
    trialTimer = 0;  // held at exactly 0 until a close-all or the attempt's own end
}

void BoardManager::Shuffle() {
  if (containerGroup) {
    ShowInstruction(shufflingInstructionsMessage);
    PlayOnce(shuffleSound);
    PlayEffectAt(shuffleEffect, Object());
    // Sattolo's algorithm: j starts above i, so the result is one cycle and no card keeps its
    // place.
    Random& rng = GetRuntime().Rng();
    const int n = int(matchElementContainers.size());
    for (int i = 0; i < n - 1; ++i) {
      int j = rng.Range(i + 1, n);
      std::swap(matchElementContainers[size_t(i)], matchElementContainers[size_t(j)]);
    }
    LayOutCards();
  }
  ShowInstruction(normalInstructionsFormatString, matchingItemsNeeded);
  shuffleTimer = shufflingPeriod;
  if (++shuffles_ > 1 && shufflingMessageSeconds > 0 && txtInstructions) {
    ShowInstruction(shufflingInstructionsMessage);
    shufflingShown_ = true;
    StartRoutine(EndShufflingMessage(shufflingMessageSeconds, shuffles_));
  }
}

Routine BoardManager::EndShufflingMessage(float seconds, int shuffle) {
  co_await WaitForSecondsRealtime(seconds);
  if (shuffle != shuffles_) co_return;  // a later shuffle shows it for longer
  shufflingShown_ = false;
  // Unless something else has been written meanwhile (the completion message).
  if (txtInstructions && txtInstructions->text() == shownText_ && !shownWithValue_)
    ShowInstruction(normalInstructionsFormatString, matchingItemsNeeded);
}

void BoardManager::LayOutCards() {
  SceneObject& group = *containerGroup;
  // Out first, then back in list order: the group places its children in child order.
  std::vector<MatchElementContainer*> shown;
  group.GetComponentsInChildren(shown);
  for (MatchElementContainer* card : shown)
    if (&card->Object() != &group) card->Object().SetParent(&Object());
  for (auto& card : matchElementContainers)
    if (card) card->Object().SetParent(&group);
}

void BoardManager::CloseAll() {
  if (matchingCandidates.empty()) return;
  IncreaseMove();
  // A copy: each close raises the card's scene-set event, whose listeners may touch the board.
  const std::vector<Ref<MatchElementContainer>> cards = matchElementContainers;
  for (const auto& card : cards)
    if (card && !card->IsMatched()) card->CloseContainer();
  matchingCandidates.clear();
  PlayOnce(closeAllSound);
  PlayEffectAt(closeAllEffect, Object());
}

void BoardManager::SetMusic(bool tgt) {
  if (!audsrc) return;
  if (tgt)
    audsrc->Play();
  else
    audsrc->Stop();
}

bool BoardManager::IsMusicOn() const {
  return audsrc && audsrc->IsPlaying();
}

void BoardManager::AssignLangSpecificFormatString() {
  LocalizationManager* manager = LocalizationManager::instance.get();
  if (!manager) return;
  const std::pair<const char*, std::string*> table[] = {
      {"INSTRUCTION_FORMAT_FLIP_OPEN", &normalInstructionsFormatString},
      {"INSTRUCTION_FORMAT_FLIP_MORE", &moreItemInstructionsFormatString},
      {"INSTRUCTION_FORMAT_SHUFFLING", &shufflingInstructionsMessage},
      {"INSTRUCTION_FORMAT_COMPLETED", &completedInstructionsMessage},
  };
  for (const auto& [key, field] : table)
    if (manager->ContainLocalizedValue(key)) *field = manager->GetLocalizedValue(key);
}

}  // namespace tw
