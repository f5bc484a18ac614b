// The player's commands of MatcherManager, the three questions and the completion of a board.

#include <string>

#include "game/matcher_manager.h"
#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"

namespace tw {

// ---- the questions ----

void MatcherManager::AskOrRun(std::string_view titleKey, std::string_view englishTitle,
                              std::string_view messageKey, std::string_view englishMessage,
                              Action action) {
  // A completed board has no progress to lose, so its commands act without a question.
  if (!boardManager || !menuConfirmation || boardManager->IsCompleted()) {
    (this->*action)();
    return;
  }
  // Without a localisation manager the menu shows the English texts that the caller passed in.
  if (LocalizationManager* lm = LocalizationManager::instance.get()) {
    menuConfirmation->SetTitleText(lm->GetLocalizedValue(std::string(titleKey)));
    menuConfirmation->SetMessageText(lm->GetLocalizedValue(std::string(messageKey)));
  } else {
    menuConfirmation->SetTitleText(std::string(englishTitle));
    menuConfirmation->SetMessageText(std::string(englishMessage));
  }
  // The three questions share one menu. Without this, a Yes would also run the actions of earlier
  // questions, such as leaving the app after a Quit that the player had declined.
  menuConfirmation->Yes_Clicked.RemoveAllListeners();
  // The listener stays on the menu after this call returns, so it holds a Ref and tests it before
  // using the controller.
  menuConfirmation->Yes_Clicked.AddListener([self = Ref<MatcherManager>(this), action] {
    if (self) (self.get()->*action)();
  });
  // Shown last, when the texts and the listener already belong to this question.
  menuConfirmation->ShowMenu(true);
}

void MatcherManager::NewGame() {
  AskOrRun("CONFIRM_TITLE_NEW", "New Game", "MESSAGE_CONFIRM_NEW",
           "This round has not been completed yet. Are you sure to start a new level?",
           &MatcherManager::SelectLevel);
}

void MatcherManager::AnotherRound() {
  // The level is read when the action runs, not when the question is asked.
  AskOrRun("CONFIRM_TITLE_RESTART", "Play Another Round", "MESSAGE_CONFIRM_RESTART",
           "This round has not been completed yet. Are you sure to restart this level?",
           &MatcherManager::RestartCurrentLevel);
}

void MatcherManager::Quit() {
  AskOrRun("CONFIRM_TITLE_QUIT", "Quit", "MESSAGE_CONFIRM_QUIT",
           "This round has not been completed yet. Are you sure to leave?",
           &MatcherManager::LeaveApp);
}

// ---- the other commands ----

void MatcherManager::SelectLevel() {
  if (!menuLevelSelection) return;
  if (newGameSound && audsrc) audsrc->PlayOneShot(newGameSound);
  menuLevelSelection->ShowMenu(true);
}

void MatcherManager::ScoreBoard() {
  // -1 means that no level has been set up yet, so there is no table to show.
  if (menuHighScoreBoard && currentLevel != -1) menuHighScoreBoard->ShowMenu(currentLevel, true);
}

void MatcherManager::Pause() {
  if (menuPause) menuPause->ShowMenu(true);
}

void MatcherManager::Shuffle() {
  if (boardManager) boardManager->Shuffle();
}

void MatcherManager::CloseAll() {
  // Also reached from UpdateTrialTimerDisplay when an attempt has run out of time.
  if (boardManager) boardManager->CloseAll();
}

void MatcherManager::LeaveApp() {
  Runtime& rt = GetRuntime();
  if (clearLangPrefOnExit) LocalizationManager::ClearLanguagePrefs(rt.Prefs());
  Application::Get(rt).Quit();
}

void MatcherManager::HideAllMenu() {
  if (menuLevelSelection) menuLevelSelection->ShowMenu(false);
  if (menuPause) menuPause->ShowMenu(false);
  if (menuHighScoreBoard) menuHighScoreBoard->ShowMenu(false);
  if (menuAbout) menuAbout->ShowMenu(false);
  if (menuPrivacyPolicy) menuPrivacyPolicy->ShowMenu(false);
  if (menuConfirmation) menuConfirmation->ShowMenu(false);
}

// ---- music ----

void MatcherManager::SetMusic(bool tgt) {
  // Without a board the request is dropped, not kept for the next one; SetLevel has the preference
  // component apply the saved setting after it has set up a board.
  if (boardManager) boardManager->SetMusic(tgt);
}

bool MatcherManager::IsMusicOn() const {
  return boardManager && boardManager->IsMusicOn();
}

// ---- completion ----

void MatcherManager::BoardCompletionAction() {
  // Set even when there is no high-score menu: OnFrame stops refreshing the displays because of
  // it, and BoardCelebration waits for it.
  currentBoardCompleted = true;
  // `recordSubmitted` lets one result through per board; SetLevel clears it for the next.
  if (!recordSubmitted && menuHighScoreBoard) {
    // Measured from the same start as the elapsed-time display, so the record and the display
    // agree on what they count.
    const float elapsed = float(GetRuntime().Time().Time()) - newGameTime;
    const int moves = boardManager ? boardManager->NumMoves() : 0;
    if (completeGameSound && audsrc) audsrc->PlayOneShot(completeGameSound);
    menuHighScoreBoard->ShowMenu(currentLevel, true);
    // Check takes the stamp that Submit returns, so Submit has to run first.
    const std::string stamp = menuHighScoreBoard->Submit(currentLevel, elapsed, moves);
    recordSubmitted = true;
    menuHighScoreBoard->Check(currentLevel, elapsed, moves, stamp);
  }
  // Outside the block above, so the displays are paused even when no result is submitted.
  for (auto* display : {&ntfcTimeLapsed, &ntfcNumMoves, &ntfcShuffleTimer, &ntfcTrialTimer})
    if (*display) (*display)->SetIsPaused(true);
}

}  // namespace tw
