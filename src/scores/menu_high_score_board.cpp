/*
 * Passes finished results to two score boards and draws one level's ranks from them. Loading comes
 * before any submission, whether creation or the first Submit triggers it, and it either reads the
 * store directly or leaves a routine waiting for it. During that wait results live in the boards'
 * memory and in held_, and saving is suspended; the routine then rebuilds both boards from the
 * store plus held_ and saves them. Drawing goes through Check, which blanks the cells before
 * filling them and remembers its arguments so that the routine can repeat the last drawing.
 */
#include "scores/menu_high_score_board.h"

#include <algorithm>

#include "localisation/localization_manager.h"
#include "platform/core/preference_store.h"
#include "platform/core/routine.h"
#include "platform/core/runtime.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "scores/numeral_translator.h"

namespace tw {

namespace {

constexpr const char* kEmptyCell = "---";
constexpr const char* kHeadingKey = "SCOREBOARD_FORMAT_RESULT_LEVEL";
constexpr const char* kHeadingFallback = "Results from Level {0} - {1:D2}";

// A label that is not set is skipped, so a scene may leave out cells without breaking the drawing.
void SetCell(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetCellColor(const Ref<Text>& label, Color color) {
  if (label) label->SetColor(color);
}

// Rounded for display only: 9.91 and 9.94 both read "9.9", while the highlight compares the
// unrounded values.
std::string TimeText(float seconds) {
  return Format("{0:F1}", seconds);
}

std::string MovesText(int moves) {
  return Format("{0:D}", moves);
}

}  // namespace

// A submission may have loaded the boards already. Load appends to what is in memory, so a second
// run would list the stored records twice.
void MenuHighScoreBoard::OnCreate() {
  if (!boardsLoaded_) LoadBoards();
}

// held_ is emptied once its results are merged and saved, so anything left here means the store
// did not become readable in time. The warning spells out each result because this is the last
// place that knows them.
void MenuHighScoreBoard::OnTeardown() {
  MenuUserInterface::OnTeardown();
  if (held_.empty()) return;
  std::string results;
  for (const HeldResult& r : held_)
    results +=
        (results.empty() ? "" : "; ") + Format("level {0}, {1:F1} s, {2} moves, {3}", r.level,
                                               r.timeLapsed, r.movesTaken, r.dateTime);
  const bool one = held_.size() == 1;
  GetRuntime().Warn("tarnwell: the preferences could not be read, so " +
                    std::to_string(held_.size()) + (one ? " result" : " results") +
                    " of this run " + (one ? "was" : "were") +
                    " not saved (no stored result was written over): " + results + ".");
}

void MenuHighScoreBoard::LoadBoards() {
  // Set even when the store cannot be read yet: from here on the waiting routine is responsible
  // for the loading, and a second call must not start another one.
  boardsLoaded_ = true;
  if (GetRuntime().Prefs().IsReadable()) {
    ReadBoards();
    return;
  }
  for (ScoreTarnwell* board : {boardByTime.get(), boardByMoves.get()})
    if (board) board->SetNameID(kBoardNameID);
  // Raised before the routine starts, since the routine is what lowers it again. Until then Submit
  // ranks in memory and skips Save.
  waitingForStore_ = true;
  StartRoutine(LoadOnceReadable());
}

// Expects boards without records, because Load adds to the end of a level's list without sorting.
// The name id has to be set first, as it is part of the keys that Load looks up.
void MenuHighScoreBoard::ReadBoards() {
  // Both boards read the file as one.
  PreferenceReadBatch batch(GetRuntime().Prefs());
  for (ScoreTarnwell* board : {boardByTime.get(), boardByMoves.get()}) {
    if (!board) continue;
    board->SetNameID(kBoardNameID);
    board->Load();
  }
}

// The store reopens at the end of a frame; the next frame finds it readable.
Routine MenuHighScoreBoard::LoadOnceReadable() {
  while (!GetRuntime().Prefs().IsReadable()) co_await WaitForNextFrame();
  waitingForStore_ = false;
  // The boards already contain the held results, ranked while waiting. Without this step they
  // would stay in front of the loaded records and be entered a second time below.
  for (ScoreTarnwell* board : {boardByTime.get(), boardByMoves.get()})
    if (board) board->Clear();
  ReadBoards();
  for (ScoreTarnwell* board : {boardByTime.get(), boardByMoves.get()}) {
    if (!board) continue;
    // Goes to the board's own Submit and not the menu's, so each result keeps its original
    // date-time text; a new stamp would no longer match the highlight in lastDrawn_.
    for (const HeldResult& r : held_)
      board->Submit(r.level, r.timeLapsed, r.movesTaken, r.dateTime);
    board->Save();
  }
  held_.clear();
  // A visible menu still shows the ranks from memory alone. Repeating the last call brings in the
  // stored ones and keeps the highlight.
  if (IsShown())
    Check(lastDrawn_.level, lastDrawn_.timeLapsed, lastDrawn_.movesTaken, lastDrawn_.dateTime);
}

// The level is set first because the redraw reads it. With tgt false it is forgotten again at
// once, whatever was passed.
void MenuHighScoreBoard::ShowMenu(int level, bool tgt) {
  currentLevel = level;
  ShowMenu(tgt);
}

void MenuHighScoreBoard::ShowMenu(bool tgt) {
  if (!tgt) currentLevel = -1;
  ShowMenuPausing(tgt, originalTimeScale);
  // Level −1 stands for currentLevel, and the other three values together mean no highlight.
  if (tgt) Check(-1, -1, -1, "");
}

// Both boards get the same stamp, and the caller gets it back to pass to Check, which finds the
// new result in either table by it.
std::string MenuHighScoreBoard::Submit(int level, float timeLapsed, int movesTaken) {
  if (!boardsLoaded_) LoadBoards();
  std::string stamp = LocalDateTimeNow();
  for (ScoreTarnwell* board : {boardByTime.get(), boardByMoves.get()}) {
    if (!board) continue;
    board->Submit(level, timeLapsed, movesTaken, stamp);
    // Written to the store now; the runtime makes it durable at the end of this frame.
    if (!waitingForStore_) board->Save();
  }
  if (waitingForStore_) held_.push_back({level, timeLapsed, movesTaken, stamp});
  return stamp;
}

void MenuHighScoreBoard::Check(int level, float highlightTimeLapsed, int highlightMovesTaken,
                               const std::string& highlightDateTime) {
  // The level is kept as passed, before −1 is resolved, so a repeated drawing follows the level
  // current at that time. LoadOnceReadable passes the text of lastDrawn_ itself by reference; the
  // temporary copies it before the assignment, so it keeps its value.
  lastDrawn_ = {level, highlightTimeLapsed, highlightMovesTaken, highlightDateTime};
  bool highlight =
      highlightTimeLapsed != -1 && highlightMovesTaken != -1 && !highlightDateTime.empty();
  if (level == -1) level = currentLevel;
  DrawHeading(level);

  // Every cell is blanked first because DrawTable skips ranks without a record; otherwise the
  // texts and colours of the level shown before would remain there.
  for (Ref<Text>* cell : ThisTimeRow().cells) {
    SetCell(*cell, kEmptyCell);
    SetCellColor(*cell, rankedEntryColor);
  }
  for (const auto& rows : {TimeTableRows(), MovesTableRows()})
    for (const Row& row : rows)
      for (Ref<Text>* cell : row.cells) {
        SetCell(*cell, kEmptyCell);
        SetCellColor(*cell, normalEntryColor);
      }
  if (level == -1) return;

  if (highlight) {
    Row thisTime = ThisTimeRow();
    SetCell(*thisTime.cells[0], TimeText(highlightTimeLapsed));
    SetCell(*thisTime.cells[1], MovesText(highlightMovesTaken));
    SetCell(*thisTime.cells[2], highlightDateTime);
  }
  DrawTable(boardByTime, TimeTableRows(), level, highlight, highlightTimeLapsed,
            highlightMovesTaken, highlightDateTime);
  DrawTable(boardByMoves, MovesTableRows(), level, highlight, highlightTimeLapsed,
            highlightMovesTaken, highlightDateTime);
}

void MenuHighScoreBoard::DrawHeading(int level) {
  if (!txtLevel) return;
  // The game always names a level before it shows the menu; without one there is nothing to name.
  if (level == -1) {
    txtLevel->SetText("");
    return;
  }
  std::string format = kHeadingFallback;
  if (LocalizationManager* l10n = LocalizationManager::instance.get())
    if (l10n->ContainLocalizedValue(kHeadingKey)) format = l10n->GetLocalizedValue(kHeadingKey);
  // Level 203 splits into 203 / 100 = 2 and 203 % 100 = 3, so the fallback format gives "Results
  // from Level II - 03".
  txtLevel->SetText(Format(format, NumeralTranslator::Arabics2Romans(level / 100), level % 100));
}

void MenuHighScoreBoard::DrawTable(const Ref<ScoreTarnwell>& board, const std::array<Row, 3>& rows,
                                   int level, bool highlight, float time, int moves,
                                   const std::string& dateTime) {
  if (!board) return;
  // There are three rows of labels, so a maxRank of 5 still draws three, and a maxRank of 2 leaves
  // the third row at "---".
  int ranks = std::min(maxRank, int(rows.size()));
  for (int rank = 1; rank <= ranks; ++rank) {
    float recordTime = -1;
    int recordMoves = -1;
    std::string recordDateTime;
    if (!board->Check(level, rank, recordTime, recordMoves, recordDateTime)) continue;
    const Row& row = rows[size_t(rank - 1)];
    SetCell(*row.cells[0], TimeText(recordTime));
    SetCell(*row.cells[1], MovesText(recordMoves));
    SetCell(*row.cells[2], recordDateTime);
    // The date-time text tells apart two rounds with equal time and moves, so an older equal
    // result stays in the normal colour.
    if (highlight && recordTime == time && recordMoves == moves && recordDateTime == dateTime)
      for (Ref<Text>* cell : row.cells) SetCellColor(*cell, rankedEntryColor);
  }
}

// The cells are pointers to this menu's own members, so a row must not outlive the menu.
MenuHighScoreBoard::Row MenuHighScoreBoard::ThisTimeRow() {
  return {{&txtTimeLapsed_ThisTime, &txtMovesTaken_ThisTime, &txtDateTime_ThisTime}};
}

// Rows run from best to third, and cells in the order time, moves, date-time; DrawTable addresses
// both by index, so the order must be kept here and in MovesTableRows.
std::array<MenuHighScoreBoard::Row, 3> MenuHighScoreBoard::TimeTableRows() {
  return {{{{&txtTimeLapsed_1st_ByTime, &txtMovesTaken_1st_ByTime, &txtDateTime_1st_ByTime}},
           {{&txtTimeLapsed_2nd_ByTime, &txtMovesTaken_2nd_ByTime, &txtDateTime_2nd_ByTime}},
           {{&txtTimeLapsed_3rd_ByTime, &txtMovesTaken_3rd_ByTime, &txtDateTime_3rd_ByTime}}}};
}

std::array<MenuHighScoreBoard::Row, 3> MenuHighScoreBoard::MovesTableRows() {
  return {{{{&txtTimeLapsed_1st_ByMoves, &txtMovesTaken_1st_ByMoves, &txtDateTime_1st_ByMoves}},
           {{&txtTimeLapsed_2nd_ByMoves, &txtMovesTaken_2nd_ByMoves, &txtDateTime_2nd_ByMoves}},
           {{&txtTimeLapsed_3rd_ByMoves, &txtMovesTaken_3rd_ByMoves, &txtDateTime_3rd_ByMoves}}}};
}

// The load flags, the held results and the last drawing are left out: they belong to the current
// run.
void MenuHighScoreBoard::Fields(FieldVisitor& v) {
  v.Field("boardByTime", boardByTime);
  v.Field("boardByMoves", boardByMoves);
  v.Field("maxRank", maxRank);
  v.Field("txtLevel", txtLevel);
  v.Field("txtTimeLapsed_ThisTime", txtTimeLapsed_ThisTime);
  v.Field("txtMovesTaken_ThisTime", txtMovesTaken_ThisTime);
  v.Field("txtDateTime_ThisTime", txtDateTime_ThisTime);
  v.Field("txtTimeLapsed_1st_ByTime", txtTimeLapsed_1st_ByTime);
  v.Field("txtMovesTaken_1st_ByTime", txtMovesTaken_1st_ByTime);
  v.Field("txtDateTime_1st_ByTime", txtDateTime_1st_ByTime);
  v.Field("txtTimeLapsed_2nd_ByTime", txtTimeLapsed_2nd_ByTime);
  v.Field("txtMovesTaken_2nd_ByTime", txtMovesTaken_2nd_ByTime);
  v.Field("txtDateTime_2nd_ByTime", txtDateTime_2nd_ByTime);
  v.Field("txtTimeLapsed_3rd_ByTime", txtTimeLapsed_3rd_ByTime);
  v.Field("txtMovesTaken_3rd_ByTime", txtMovesTaken_3rd_ByTime);
  v.Field("txtDateTime_3rd_ByTime", txtDateTime_3rd_ByTime);
  v.Field("txtTimeLapsed_1st_ByMoves", txtTimeLapsed_1st_ByMoves);
  v.Field("txtMovesTaken_1st_ByMoves", txtMovesTaken_1st_ByMoves);
  v.Field("txtDateTime_1st_ByMoves", txtDateTime_1st_ByMoves);
  v.Field("txtTimeLapsed_2nd_ByMoves", txtTimeLapsed_2nd_ByMoves);
  v.Field("txtMovesTaken_2nd_ByMoves", txtMovesTaken_2nd_ByMoves);
  v.Field("txtDateTime_2nd_ByMoves", txtDateTime_2nd_ByMoves);
  v.Field("txtTimeLapsed_3rd_ByMoves", txtTimeLapsed_3rd_ByMoves);
  v.Field("txtMovesTaken_3rd_ByMoves", txtMovesTaken_3rd_ByMoves);
  v.Field("txtDateTime_3rd_ByMoves", txtDateTime_3rd_ByMoves);
  v.Field("normalEntryColor", normalEntryColor);
  v.Field("rankedEntryColor", rankedEntryColor);
  v.Field("originalTimeScale", originalTimeScale);
  v.Field("currentLevel", currentLevel);
}

}  // namespace tw
