#include "scores/score_board_manager.h"

#include "platform/core/runtime.h"

namespace tw {

void ScoreBoardManager::OnStart() {
  if (scoreBoardByTime) scoreBoardByTime->SetNameID(nameID);
  if (scoreBoardByMoves) scoreBoardByMoves->SetNameID(nameID);
  if (!scoreBoardByTime) return;

  ScoreTarnwell& board = *scoreBoardByTime;
  DebugLog& log = GetRuntime().Log();
  board.Submit(101, 10.1f, 10, "2019/08/10-11:22:33");
  LogBoard(board);
  board.Submit(101, 8.8f, 8, "2019/08/10-12:23:34");
  LogBoard(board);
  board.Submit(101, 9.9f, 9, "2019/08/10-22:33:44");
  LogBoard(board);
  board.Submit(101, 8.8f, 8, "2019/08/11-11:11:11");
  LogBoard(board);

  board.Save();
  board.Clear();
  log.Log("### Cleared ###");
  LogBoard(board);

  board.Load();
  log.Log("### Loaded ###");
  LogBoard(board);

  board.Erase();
  board.Clear();
  log.Log("### Erased ###");
  LogBoard(board);
}

// The log takes lines: a dump goes in line by line; an empty board is still one (empty) entry,
// so every dump the sequence makes shows in the log.
void ScoreBoardManager::LogBoard(const ScoreTarnwell& board) {
  DebugLog& log = GetRuntime().Log();
  std::string text = board.ToString();
  if (text.empty()) {
    log.Log("");
    return;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    log.Log(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace tw
