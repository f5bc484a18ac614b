#pragma once
// MatcherManager: the game controller of the play scene. It turns a level number into a board (a
// copy of one of three templates with a name, a trial limit and a shuffle period), keeps the four
// number displays up to date every frame until the board is completed, issues the close-all when
// an attempt's trial time has run out, offers the player's commands, asks before abandoning an
// unfinished board, and submits a completed board's result to the high scores once.
//
// Every reference is editor-set and tested before use: a missing menu, label, display, template or
// preference component drops only its own step (a missing confirmation menu makes a command act
// without asking).
//
// Sections: levels · commands · music · hooks · editor-set · state.
// The code is split by concern: matcher_manager.cpp (hooks and displays), matcher_levels.cpp
// (level table and board set-up), matcher_commands.cpp (commands, questions, completion).

#include <span>
#include <string_view>

#include "board/board_manager.h"
#include "game/number_text_flashing_controller.h"
#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_level_selection.h"
#include "menus/menu_pause.h"
#include "menus/music_switch.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"
#include "scores/menu_high_score_board.h"

namespace tw {

class PreferenceSettings;

// Which of the controller's three templates a level copies.
enum class BoardTemplateKind { Board5x4Pairs, Board6x5Pairs, Board6x5Triples };

// One row of the level table.
struct LevelRow {
  int level;  // 100 x stage + variant
  std::string_view boardName;
  BoardTemplateKind boardTemplate;
  float trialLimit;     // seconds; 0: no trial timer
  float shufflePeriod;  // seconds; 0: no automatic shuffle
};

class MatcherManager final : public MusicSwitch {
  TW_COMPONENT(MatcherManager, MusicSwitch)
 public:
  // ---- levels ----
  // The eighteen levels, stage by stage; the scene labels its level buttons from it.
  static std::span<const LevelRow> LevelTable();
  // Destroys the current board, then sets up the board of `level`; a level outside the table, or
  // one whose template is missing, sets up nothing and keeps `currentLevel`.
  void SetLevel(int level);

  // ---- commands (bound to the scene's controls) ----
  void NewGame();
  void AnotherRound();
  void Quit();
  void Pause();
  void ScoreBoard();
  void Shuffle();
  void CloseAll();
  void SetClearSavedLangPrefOnExit(bool value) { clearLangPrefOnExit = value; }

  // ---- music: through the current board, whose own source plays it ----
  void SetMusic(bool tgt) override;
  bool IsMusicOn() const override;

  // ---- read-outs ----
  BoardManager* CurrentBoard() const { return boardManager.get(); }
  int CurrentLevel() const { return currentLevel; }
  bool IsCurrentBoardCompleted() const { return currentBoardCompleted; }

  // ---- hooks ----
  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  void OnTeardown() override;

  // ---- editor-set ----
  Ref<MenuLevelSelection> menuLevelSelection;
  Ref<MenuPause> menuPause;
  Ref<MenuHighScoreBoard> menuHighScoreBoard;
  Ref<MenuAbout> menuAbout;
  Ref<MenuAbout> menuPrivacyPolicy;
  Ref<MenuConfirmation> menuConfirmation;
  Ref<PreferenceSettings> preferenceSettings;
  Ref<BoardManager> board_5x4_2pc_Template;
  Ref<BoardManager> board_6x5_2pc_Template;
  Ref<BoardManager> board_6x5_3pc_Template;
  Ref<Text> txtTitle;
  Ref<Text> txtVersion;
  Ref<Text> txtBoardName;
  Ref<NumberTextFlashingController> ntfcTimeLapsed;
  Ref<NumberTextFlashingController> ntfcNumMoves;
  Ref<NumberTextFlashingController> ntfcShuffleTimer;
  Ref<NumberTextFlashingController> ntfcTrialTimer;
  AudioClipPtr newGameSound;
  AudioClipPtr completeGameSound;
  // Where a board copy is placed; without it the copy becomes a root of the scene.
  Ref<SceneObject> boardArea;

 private:
  using Action = void (MatcherManager::*)();

  // ---- board set-up (matcher_levels.cpp) ----
  BoardManager* ConfigureBoardFromTemplate(BoardManager* boardTemplate, std::string_view boardName,
                                           float trialLimit, float shufflePeriod,
                                           Action boardCompletionAction, Action increasedMoveAction,
                                           Action matchedMoveAction, Action notMatchedMoveAction);
  BoardManager* TemplateOf(BoardTemplateKind kind) const;
  void ClearCurrentBoard();

  // ---- displays (matcher_manager.cpp) ----
  void UpdateShuffleTimerDisplay();
  void UpdateTrialTimerDisplay();
  void UpdateTimeLapsedDisplay();
  void UpdateMatchCount();
  static int NumMovesThreshold(int nSize, int matchSize);

  // ---- commands and completion (matcher_commands.cpp) ----
  void SelectLevel();
  void LeaveApp();
  void HideAllMenu();
  void BoardCompletionAction();
  // Runs `action` at once, or asks first when the current board is unfinished and a confirmation
  // menu is there.
  void AskOrRun(std::string_view titleKey, std::string_view englishTitle,
                std::string_view messageKey, std::string_view englishMessage, Action action);
  void RestartCurrentLevel() { SetLevel(currentLevel); }

  Ref<AudioSource> audsrc;
  float newGameTime = 0;
  Ref<BoardManager> boardManager;
  int currentLevel = -1;
  bool recordSubmitted = false;
  bool currentBoardCompleted = false;
  bool clearLangPrefOnExit = false;
};

}  // namespace tw
