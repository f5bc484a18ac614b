// The level table and the board set-up of MatcherManager.

#include <array>

#include "game/matcher_manager.h"
#include "menus/preference_settings.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

namespace {

using enum BoardTemplateKind;

// Stages I, III and IV: no shuffle, trial limits none, 30 s, 5 s. Stages II, V and VI: 5 s trial
// limit and a shuffle every 60, 45, 30 s.
constexpr std::array kLevels{
    LevelRow{101, "I - 01", Board5x4Pairs, 0, 0},
    LevelRow{102, "I - 02", Board5x4Pairs, 30, 0},
    LevelRow{103, "I - 03", Board5x4Pairs, 5, 0},
    LevelRow{201, "II - 01", Board5x4Pairs, 5, 60},
    LevelRow{202, "II - 02", Board5x4Pairs, 5, 45},
    LevelRow{203, "II - 03", Board5x4Pairs, 5, 30},
    LevelRow{301, "III - 01", Board6x5Pairs, 0, 0},
    LevelRow{302, "III - 02", Board6x5Pairs, 30, 0},
    LevelRow{303, "III - 03", Board6x5Pairs, 5, 0},
    LevelRow{401, "IV - 01", Board6x5Triples, 0, 0},
    LevelRow{402, "IV - 02", Board6x5Triples, 30, 0},
    LevelRow{403, "IV - 03", Board6x5Triples, 5, 0},
    LevelRow{501, "V - 01", Board6x5Pairs, 5, 60},
    LevelRow{502, "V - 02", Board6x5Pairs, 5, 45},
    LevelRow{503, "V - 03", Board6x5Pairs, 5, 30},
    LevelRow{601, "VI - 01", Board6x5Triples, 5, 60},
    LevelRow{602, "VI - 02", Board6x5Triples, 5, 45},
    LevelRow{603, "VI - 03", Board6x5Triples, 5, 30},
};

}  // namespace

std::span<const LevelRow> MatcherManager::LevelTable() {
  return kLevels;
}

BoardManager* MatcherManager::TemplateOf(BoardTemplateKind kind) const {
  switch (kind) {
    case Board5x4Pairs:
      return board_5x4_2pc_Template.get();
    case Board6x5Pairs:
      return board_6x5_2pc_Template.get();
    case Board6x5Triples:
      return board_6x5_3pc_Template.get();
  }
  return nullptr;
}

void MatcherManager::SetLevel(int level) {
  ClearCurrentBoard();
  recordSubmitted = false;
  for (const LevelRow& row : kLevels) {
    if (row.level != level) continue;
    if (BoardManager* boardTemplate = TemplateOf(row.boardTemplate)) {
      currentLevel = level;
      boardManager =
          ConfigureBoardFromTemplate(boardTemplate, row.boardName, row.trialLimit,
                                     row.shufflePeriod, &MatcherManager::BoardCompletionAction,
                                     &MatcherManager::UpdateMatchCount, nullptr, nullptr);
    }
    break;
  }
  if (boardManager) {
    currentBoardCompleted = false;
    if (txtBoardName) txtBoardName->SetText(boardManager->BoardName());
  }
  if (preferenceSettings) preferenceSettings->SetSavedMusicSetting();
  newGameTime = float(GetRuntime().Time().Time());
}

BoardManager* MatcherManager::ConfigureBoardFromTemplate(
    BoardManager* boardTemplate, std::string_view boardName, float trialLimit, float shufflePeriod,
    Action boardCompletionAction, Action increasedMoveAction, Action matchedMoveAction,
    Action notMatchedMoveAction) {
  if (!boardTemplate) return nullptr;
  SceneObject& copy = GetRuntime().Instantiate(boardTemplate->Object(), boardArea.get());
  auto* board = copy.GetComponent<BoardManager>();
  if (!board) return nullptr;
  // The copy has not started yet, so these writes still take.
  board->SetBoardName(std::string(boardName));
  board->SetTrialDurationLimit(trialLimit);
  board->SetShufflingPeriod(shufflePeriod);
  auto subscribe = [this](Event& event, Action action) {
    if (!action) return;
    event.AddListener([self = Ref<MatcherManager>(this), action] {
      if (self) (self.get()->*action)();
    });
  };
  subscribe(board->MoveIncreased, increasedMoveAction);
  subscribe(board->MoveMatched, matchedMoveAction);
  subscribe(board->MoveNotMatched, notMatchedMoveAction);
  subscribe(board->BoardCompleted, boardCompletionAction);
  return board;
}

void MatcherManager::ClearCurrentBoard() {
  if (!boardManager) return;
  boardManager->MoveIncreased.RemoveAllListeners();
  boardManager->MoveMatched.RemoveAllListeners();
  boardManager->MoveNotMatched.RemoveAllListeners();
  // The old board's completion must not reach the next board's bookkeeping either.
  boardManager->BoardCompleted.RemoveAllListeners();
  // Hidden at once: until the end of the frame it would still be drawn under the new board.
  boardManager->Object().SetActive(false);
  GetRuntime().Destroy(boardManager->Object());
  boardManager = nullptr;
}

}  // namespace tw
