#pragma once
// The high-score menu: records finished boards in the two score boards and shows the best results
// of one level — a heading naming the level, the this-time row and a table of three ranks from
// each board. Rows that hold the result just submitted are drawn in `rankedEntryColor`.
//
// A finished board, as the game controller reports it:
//   menu.ShowMenu(level, true);
//   std::string stamp = menu.Submit(level, seconds, moves);   // ranked, trimmed and saved
//   menu.Check(level, seconds, moves, stamp);                  // redrawn with the highlight
//
// While shown, scaled time stands still. Every show request redraws the tables without highlight,
// also when the menu is already up; a hide request forgets the level.
//
// The boards are loaded once. Should the store be unreadable then (another process holds it), the
// results of this run are ranked in memory alone and held; when the store can first be read, both
// boards are loaded, the held results ranked among the stored ones, and only then saved, so that
// no stored result is written over unseen.

#include <array>
#include <string>
#include <vector>

#include "menus/menu_user_interface.h"
#include "platform/ui/text.h"
#include "scores/score_tarnwell.h"

namespace tw {

class MenuHighScoreBoard : public MenuUserInterface {
  TW_COMPONENT(MenuHighScoreBoard, MenuUserInterface)
 public:
  // The name id both live boards store their records under.
  static inline const std::string kBoardNameID = "Tarn Well";

  // Names the two boards and loads their stored records.
  void OnCreate() override;
  // Names the results still held, which are lost with the run.
  void OnTeardown() override;

  // Sets the level to show, then shows or hides the menu.
  void ShowMenu(int level, bool tgt);
  // The menu pause with a redraw: visibility and time scale change only when the shown state
  // does; a show request always redraws without highlight; a hide request forgets the level.
  void ShowMenu(bool tgt) override;

  // Ranks a finished board's result into both boards and saves both to the store at once.
  // Returns the local date and time stamped on the result ("yyyy/MM/dd - HH:mm:ss").
  std::string Submit(int level, float timeLapsed, int movesTaken);
  // Redraws the heading and every row of `level` (−1: the current level). With a full highlight
  // triple (no −1, no empty text) the this-time row shows it and the table rows holding exactly
  // that result take `rankedEntryColor`.
  void Check(int level, float highlightTimeLapsed, int highlightMovesTaken,
             const std::string& highlightDateTime);

  void Fields(FieldVisitor& v) override;

  // Editor-set.
  Ref<ScoreTarnwell> boardByTime;
  Ref<ScoreTarnwell> boardByMoves;
  int maxRank = 3;
  Ref<Text> txtLevel;
  Ref<Text> txtTimeLapsed_ThisTime, txtMovesTaken_ThisTime, txtDateTime_ThisTime;
  Ref<Text> txtTimeLapsed_1st_ByTime, txtMovesTaken_1st_ByTime, txtDateTime_1st_ByTime;
  Ref<Text> txtTimeLapsed_2nd_ByTime, txtMovesTaken_2nd_ByTime, txtDateTime_2nd_ByTime;
  Ref<Text> txtTimeLapsed_3rd_ByTime, txtMovesTaken_3rd_ByTime, txtDateTime_3rd_ByTime;
  Ref<Text> txtTimeLapsed_1st_ByMoves, txtMovesTaken_1st_ByMoves, txtDateTime_1st_ByMoves;
  Ref<Text> txtTimeLapsed_2nd_ByMoves, txtMovesTaken_2nd_ByMoves, txtDateTime_2nd_ByMoves;
  Ref<Text> txtTimeLapsed_3rd_ByMoves, txtMovesTaken_3rd_ByMoves, txtDateTime_3rd_ByMoves;
  Color normalEntryColor{1, 1, 1, 1};
  Color rankedEntryColor{0, 1, 0, 1};

  // The level whose results are shown; −1 for none. Set before every show.
  int currentLevel = -1;

 private:
  // One row: time, moves and date-time labels.
  struct Row {
    Ref<Text>* cells[3];
  };
  Row ThisTimeRow();
  std::array<Row, 3> TimeTableRows();
  std::array<Row, 3> MovesTableRows();

  // A finished board's result, held while the store cannot be read.
  struct HeldResult {
    int level;
    float timeLapsed;
    int movesTaken;
    std::string dateTime;
  };

  void LoadBoards();
  void ReadBoards();
  Routine LoadOnceReadable();
  void DrawHeading(int level);
  void DrawTable(const Ref<ScoreTarnwell>& board, const std::array<Row, 3>& rows, int level,
                 bool highlight, float time, int moves, const std::string& dateTime);

  float originalTimeScale = -1;  // negative: never shown, nothing to restore
  // Loaded before the first submission even if the menu was never created: saving a board that
  // was not loaded would overwrite the stored ranks.
  bool boardsLoaded_ = false;
  bool waitingForStore_ = false;
  std::vector<HeldResult> held_;
  // The last drawing's arguments, to draw again when the stored results arrive.
  HeldResult lastDrawn_{-1, -1, -1, ""};
};

}  // namespace tw
