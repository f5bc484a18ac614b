/*
 * Starts the play scene, keeps its number displays current and hands the close button back at
 * teardown. While a board is unfinished, OnFrame pulls the shuffle, trial and elapsed times from
 * the board and the clock. The move count is pushed instead: UpdateMatchCount runs when the board
 * raises MoveIncreased. OnFrame tests `boardManager` on behalf of the timer displays, which use it
 * untested, so they must not be called without a board.
 */
#include "game/matcher_manager.h"

#include "localisation/localization_manager.h"
#include "menus/preference_settings.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"

namespace tw {

void MatcherManager::Fields(FieldVisitor& v) {
  v.Field("menuLevelSelection", menuLevelSelection);
  v.Field("menuPause", menuPause);
  v.Field("menuHighScoreBoard", menuHighScoreBoard);
  v.Field("menuAbout", menuAbout);
  v.Field("menuPrivacyPolicy", menuPrivacyPolicy);
  v.Field("menuConfirmation", menuConfirmation);
  v.Field("preferenceSettings", preferenceSettings);
  v.Field("board_5x4_2pc_Template", board_5x4_2pc_Template);
  v.Field("board_6x5_2pc_Template", board_6x5_2pc_Template);
  v.Field("board_6x5_3pc_Template", board_6x5_3pc_Template);
  v.Field("txtTitle", txtTitle);
  v.Field("txtVersion", txtVersion);
  v.Field("txtBoardName", txtBoardName);
  v.Field("ntfcTimeLapsed", ntfcTimeLapsed);
  v.Field("ntfcNumMoves", ntfcNumMoves);
  v.Field("ntfcShuffleTimer", ntfcShuffleTimer);
  v.Field("ntfcTrialTimer", ntfcTrialTimer);
  v.Field("newGameSound", newGameSound);
  v.Field("completeGameSound", completeGameSound);
  v.Field("boardArea", boardArea);
  v.Field("audsrc", audsrc);
  v.Field("newGameTime", newGameTime);
  v.Field("boardManager", boardManager);
  v.Field("currentLevel", currentLevel);
  v.Field("recordSubmitted", recordSubmitted);
  v.Field("currentBoardCompleted", currentBoardCompleted);
  v.Field("clearLangPrefOnExit", clearLangPrefOnExit);
}

// ---- hooks ----

void MatcherManager::OnStart() {
  Runtime& rt = GetRuntime();
  audsrc = GetComponent<AudioSource>();
  Application& app = Application::Get(rt);
  // Android would otherwise turn the screen off while the player thinks without touching it.
  if (app.Platform() == RuntimePlatform::Android)
    if (Screen* screen = rt.GetService<Screen>()) screen->SetSleepTimeout(Screen::kNeverSleep);
  // The window's close button asks as the quit command does.
  app.SetCloseHandler([self = Ref<MatcherManager>(this)] {
    // The application holds this handler, so the Ref is tested in case the controller has gone.
    if (self) self->Quit();
  });
  // Must come before NewGame below, which opens the level selection; the other way round it would
  // be hidden again.
  HideAllMenu();
  if (txtTitle) {
    // The product name stays as the title when there is no localisation manager or it has no
    // APP_TITLE entry.
    txtTitle->SetText(app.ProductName());
    if (LocalizationManager::instance &&
        LocalizationManager::instance->ContainLocalizedValue("APP_TITLE"))
      txtTitle->SetText(LocalizationManager::instance->GetLocalizedValue("APP_TITLE"));
  }
  if (txtVersion) txtVersion->SetText(app.Version());
  if (ntfcNumMoves) ntfcNumMoves->SetNumber(0);
  // With no board set up yet, AskOrRun skips its question and the level selection opens directly.
  NewGame();
}

void MatcherManager::OnTeardown() {
  // Without a controller the close button closes the window again.
  Application::Get(GetRuntime()).SetCloseHandler(nullptr);
}

void MatcherManager::OnFrame() {
  const Input* input = GetRuntime().GetService<Input>();
  // Outside the board test, so the pause menu also opens before the first board and after
  // completion.
  if (input && input->GetButtonDown("Cancel") && menuPause) menuPause->ShowMenu(true);
  if (boardManager && !currentBoardCompleted) {
    UpdateShuffleTimerDisplay();
    UpdateTrialTimerDisplay();
    UpdateTimeLapsedDisplay();
  }
}

// ---- displays ----

void MatcherManager::UpdateShuffleTimerDisplay() {
  if (!ntfcShuffleTimer) return;
  const float t = boardManager->GetShullfeTimer();
  if (t > 0) {
    ntfcShuffleTimer->SetNumber(t);
    return;
  }
  // Zero or less means there is no shuffle to count down to, so the display is blanked rather than
  // showing a 0.
  ntfcShuffleTimer->ResetNumber();
  ntfcShuffleTimer->SetText("");
}

void MatcherManager::UpdateTrialTimerDisplay() {
  if (!ntfcTrialTimer) return;
  // Three cases: 2.5 is shown, exactly 0 closes the open cards and blanks the display, and a
  // negative value only blanks it.
  const float t = boardManager->GetTrialTimer();
  if (t > 0) {
    ntfcTrialTimer->SetNumber(t);
    return;
  }
  // Exactly 0 only once the board has held an attempt that ran out.
  if (t == 0) CloseAll();
  ntfcTrialTimer->ResetNumber();
  ntfcTrialTimer->SetText("");
}

void MatcherManager::UpdateTimeLapsedDisplay() {
  if (!ntfcTimeLapsed) return;
  ntfcTimeLapsed->SetNumber(float(GetRuntime().Time().Time()) - newGameTime);
}

void MatcherManager::UpdateMatchCount() {
  if (!boardManager || !ntfcNumMoves) return;
  ntfcNumMoves->SetIsFlashIfSmaller(false);
  // Set again at every move, because the threshold depends on the current board's size and group
  // size.
  ntfcNumMoves->SetNumberThresold(
      float(NumMovesThreshold(boardManager->NumElements(), boardManager->MatchingItemsNeeded())));
  ntfcNumMoves->SetNumber(float(boardManager->NumMoves()));
}

int MatcherManager::NumMovesThreshold(int nSize, int matchSize) {
  // Divided before truncating: 32 cards in triples give 21, not 20. A template without a group
  // size would divide by zero.
  if (matchSize < 1) return 0;
  // Twice the number of groups: 20 cards in pairs give 20, 30 in pairs give 30, and 30 in triples
  // give 20.
  return int(float(nSize) / float(matchSize) * 2.0f);
}

}  // namespace tw
