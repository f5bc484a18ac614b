/*
 * Keeps a list of results for each level and moves it between memory and the preference store.
 * Submit adds a result, sorts by typeOfBoard and cuts the list to maxRank; Check reads one rank
 * back. Save, Load and Erase build their keys from the name id, order, labels, level and rank, so
 * these have to be set before the first of them runs. Load appends, so a board that already holds
 * records needs a Clear first.
 */
#include "scores/score_tarnwell.h"

#include <algorithm>

#include "platform/core/preference_store.h"
#include "platform/core/runtime.h"
#include "platform/text/format.h"

namespace tw {

namespace {

using Field = ScoreTarnwell::ScoreRecord::ElementIndex;

// Erase walks this list; a stored field missing here would leave its key behind.
constexpr Field kFields[] = {Field::TimeLapsed, Field::MovesTaken, Field::DateTime};

// These names are part of the stored keys, so renaming one cuts the board off from its saved
// records.
const char* OrderName(ScoreTarnwell::OrderType type) {
  switch (type) {
    case ScoreTarnwell::OrderType::ByTime:
      return "ByTime";
    case ScoreTarnwell::OrderType::ByMoves:
      return "ByMoves";
  }
  return "";
}

const char* FieldName(Field field) {
  switch (field) {
    case Field::TimeLapsed:
      return "TimeLapsed";
    case Field::MovesTaken:
      return "MovesTaken";
    case Field::DateTime:
      return "DateTime";
  }
  return "";
}

// Only ASCII letters change: the keys already stored were written that way.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// Callers have ruled out equal values, so there is no 0 to return.
template <class T>
int CompareValues(const T& x, const T& y) {
  return x < y ? -1 : 1;
}

// compare may return any negative or positive number; this brings it down to −1, 0 or 1.
int CompareTexts(const std::string& x, const std::string& y) {
  int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// One level's records as the field visitor sees them: the map has no field form of its own.
struct LevelRecords {
  int level = 0;
  std::vector<ScoreTarnwell::ScoreRecord> records;
  void Fields(FieldVisitor& v) {
    v.Field("level", level);
    v.Field("records", records);
  }
};

}  // namespace

int ScoreTarnwell::AscendingTimeSorter::Compare(const ScoreRecord& x, const ScoreRecord& y) const {
  if (x.timeLapsed != y.timeLapsed) return CompareValues(x.timeLapsed, y.timeLapsed);
  if (x.movesTaken != y.movesTaken) return CompareValues(x.movesTaken, y.movesTaken);
  // Text order is also time order as long as the stamps have fixed width and start with the year:
  // "2019/08/10-12:23:34" ranks before "2019/08/11-11:11:11".
  return CompareTexts(x.dateTime, y.dateTime);
}

int ScoreTarnwell::AscendingMoveSorter::Compare(const ScoreRecord& x, const ScoreRecord& y) const {
  if (x.movesTaken != y.movesTaken) return CompareValues(x.movesTaken, y.movesTaken);
  if (x.timeLapsed != y.timeLapsed) return CompareValues(x.timeLapsed, y.timeLapsed);
  return CompareTexts(x.dateTime, y.dateTime);
}

void ScoreTarnwell::Submit(int level, float newTimeLapsed, int newMovesTaken,
                           const std::string& newDateTime) {
  if (!Levels.contains(level)) return;
  ScoreRecord record(newTimeLapsed, newMovesTaken, newDateTime);
  auto it = board.find(level);
  if (it == board.end()) {
    board.emplace(level, std::vector<ScoreRecord>{std::move(record)});
    return;
  }
  std::vector<ScoreRecord>& list = it->second;
  list.push_back(std::move(record));
  const bool byMoves = typeOfBoard == OrderType::ByMoves;
  // The whole list is sorted, since Load may have left it out of order. With maxRank 3, adding 9.0
  // to 8.8, 9.9 and 10.1 gives 8.8, 9.0, 9.9, and 10.1 drops off the end. Records equal in all
  // three values keep their order.
  std::stable_sort(list.begin(), list.end(), [&](const auto& x, const auto& y) {
    return (byMoves ? moveSorter.Compare(x, y) : timeSorter.Compare(x, y)) < 0;
  });
  while (int(list.size()) > maxRank && !list.empty()) list.pop_back();
}

bool ScoreTarnwell::Check(int level, int rank, float& timeLapsed, int& movesTaken,
                          std::string& dateTime) const {
  timeLapsed = -1;
  movesTaken = -1;
  dateTime.clear();
  if (!Levels.contains(level) || rank <= 0) return false;
  auto it = board.find(level);
  // Ranks past maxRank are refused even when the list is longer, as it can be after repeated
  // loads.
  if (it == board.end() || rank > maxRank || int(it->second.size()) < rank) return false;
  const ScoreRecord& record = it->second[size_t(rank - 1)];
  timeLapsed = record.timeLapsed;
  movesTaken = record.movesTaken;
  dateTime = record.dateTime;
  return true;
}

std::string ScoreTarnwell::RecordPrefix(int level, int rank) const {
  return nameID + "_" + OrderName(typeOfBoard) + "_" + Format("{0}{1:D4}", levelLabel, level) +
         "_" + Format("{0}{1:D2}", rankLabel, rank);
}

// Since the whole key is upper-cased, name ids that differ only in the case of their letters share
// the same stored records.
std::string ScoreTarnwell::RecordKey(int level, int rank, ScoreRecord::ElementIndex field) const {
  return UpperCase(RecordPrefix(level, rank) + "_" + FieldName(field));
}

void ScoreTarnwell::Save() {
  PreferenceStore& prefs = GetRuntime().Prefs();
  for (const auto& [level, list] : board) {
    // The map is public and Fields can fill it with other levels; those are never written, as Load
    // would not look for them.
    if (!Levels.contains(level)) continue;
    for (size_t i = 0; i < list.size(); ++i) {
      const ScoreRecord& record = list[i];
      // A record without a value is not written, and whatever the store holds at that rank stays.
      if (record.timeLapsed == -1 || record.movesTaken == -1) continue;
      int rank = int(i) + 1;
      prefs.SetFloat(RecordKey(level, rank, Field::TimeLapsed), record.timeLapsed);
      prefs.SetInt(RecordKey(level, rank, Field::MovesTaken), record.movesTaken);
      prefs.SetString(RecordKey(level, rank, Field::DateTime), record.dateTime);
    }
  }
}

void ScoreTarnwell::Load() {
  const PreferenceStore& prefs = GetRuntime().Prefs();
  // Many keys are read here, at start-up: one read of the file for all of them.
  PreferenceReadBatch batch(prefs);
  for (int level : Levels) {
    for (int rank = 1; rank <= maxRank; ++rank) {
      float time = prefs.GetFloat(RecordKey(level, rank, Field::TimeLapsed), -1);
      // An absent key reads as the −1 default, so an empty rank costs one lookup instead of three.
      if (time == -1) continue;
      int moves = prefs.GetInt(RecordKey(level, rank, Field::MovesTaken), -1);
      if (moves == -1) continue;
      std::string date = prefs.GetString(RecordKey(level, rank, Field::DateTime), "");
      if (date.empty()) continue;
      // The level's list is created here, with its first complete record, so levels without
      // records get no entry.
      board[level].emplace_back(time, moves, std::move(date));
    }
  }
}

void ScoreTarnwell::Clear() {
  board.clear();
}

// Covers ranks 1 to the current maxRank, so it has to run before maxRank is lowered.
void ScoreTarnwell::Erase() {
  PreferenceStore& prefs = GetRuntime().Prefs();
  for (int level : Levels)
    for (int rank = 1; rank <= maxRank; ++rank)
      for (Field field : kFields) prefs.DeleteKey(RecordKey(level, rank, field));
}

std::string ScoreTarnwell::ToString() const {
  std::string text;
  for (const auto& [level, list] : board) {
    if (!Levels.contains(level)) continue;
    for (size_t i = 0; i < list.size(); ++i) {
      const ScoreRecord& record = list[i];
      text += Format("{0}: [{1}, {2}, {3}]\n", RecordPrefix(level, int(i) + 1), record.timeLapsed,
                     record.movesTaken, record.dateTime);
    }
  }
  return text;
}

void ScoreTarnwell::Fields(FieldVisitor& v) {
  ScoreBoard::Fields(v);
  v.Enum("typeOfBoard", typeOfBoard, {"ByTime", "ByMoves"});
  v.Field("maxRank", maxRank);
  v.Field("levelLabel", levelLabel);
  v.Field("rankLabel", rankLabel);
  // The visitor works on a copy in vector form; if two entries name the same level, the later one
  // wins when the map is rebuilt.
  std::vector<LevelRecords> levels;
  for (const auto& [level, list] : board) levels.push_back({level, list});
  v.Field("board", levels);
  // Written back, so that a visitor that sets fields reaches the board too.
  board.clear();
  for (LevelRecords& entry : levels) board[entry.level] = std::move(entry.records);
}

}  // namespace tw
