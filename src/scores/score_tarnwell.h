#pragma once
// The game's score board: for each known level the best `maxRank` results, ranked by time or by
// moves, and their stored form in the preference store.
//
// Stored form: every field of a record is one preference entry under the key
//   <nameID>_<ByTime|ByMoves>_<levelLabel><level, 4 digits>_<rankLabel><rank, 2 digits>_<FIELD>
// with the whole key in upper case, e.g. "TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED". Field names
// are TIMELAPSED (float), MOVESTAKEN (int) and DATETIME (string). Changing any part of this
// changes the file format and loses every player's high scores.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scores/score_board.h"

namespace tw {

class ScoreTarnwell : public ScoreBoard {
  TW_COMPONENT(ScoreTarnwell, ScoreBoard)
 public:
  enum class OrderType { ByTime = 0, ByMoves = 1 };

  struct ScoreRecord {
    // The names of the stored fields, in this order.
    enum class ElementIndex { TimeLapsed = 0, MovesTaken = 1, DateTime = 2 };

    ScoreRecord() = default;
    ScoreRecord(float time, int moves, std::string date)
        : timeLapsed(time), movesTaken(moves), dateTime(std::move(date)) {}
    bool operator==(const ScoreRecord&) const = default;

    void Fields(FieldVisitor& v) {
      v.Field("timeLapsed", timeLapsed);
      v.Field("movesTaken", movesTaken);
      v.Field("dateTime", dateTime);
    }

    // −1 and the empty text mean "no value".
    float timeLapsed = -1;
    int movesTaken = -1;
    std::string dateTime;
  };

  // Smaller time first, then fewer moves, then the earlier date-time text.
  struct AscendingTimeSorter {
    int Compare(const ScoreRecord& x, const ScoreRecord& y) const;
  };
  // Fewer moves first, then smaller time, then the earlier date-time text.
  struct AscendingMoveSorter {
    int Compare(const ScoreRecord& x, const ScoreRecord& y) const;
  };

  // The levels that can hold records.
  static inline const std::set<int> Levels{101, 102, 103, 201, 202, 203, 301, 302, 303,
                                           401, 402, 403, 501, 502, 503, 601, 602, 603};

  int GetMaxRank() const { return maxRank; }
  OrderType GetOrderType() const { return typeOfBoard; }

  // Ranks one result into memory and trims the level to `maxRank`; an unknown level is ignored.
  // Does not write the store: call Save.
  void Submit(int level, float newTimeLapsed, int newMovesTaken, const std::string& newDateTime);
  // The record at `rank` (1 = best) of `level`; false, with −1, −1 and "", when there is none.
  bool Check(int level, int rank, float& timeLapsed, int& movesTaken, std::string& dateTime) const;

  // Writes every record in memory to the store at once; ranks past a level's list stay as stored.
  void Save() override;
  // Appends the stored records of every level after those in memory, in rank order, unsorted;
  // an incomplete stored record is skipped and the later ranks move up.
  void Load() override;
  // Empties the board in memory; the store is untouched.
  void Clear() override;
  // Deletes every stored key of this name id and order; the board in memory is untouched.
  void Erase() override;
  // One line per record: "<record prefix>: [<time>, <moves>, <date-time>]".
  std::string ToString() const override;

  // "<nameID>_<order>_<level part>_<rank part>", not upper-cased.
  std::string RecordPrefix(int level, int rank) const;
  // The stored key of one field of a record.
  std::string RecordKey(int level, int rank, ScoreRecord::ElementIndex field) const;

  void Fields(FieldVisitor& v) override;

  OrderType typeOfBoard = OrderType::ByTime;
  int maxRank = 3;
  std::string levelLabel = "LVL";
  std::string rankLabel = "RNK";
  // Best first; a level has a list only once a record for it was submitted or loaded.
  std::map<int, std::vector<ScoreRecord>> board;
  AscendingTimeSorter timeSorter;
  AscendingMoveSorter moveSorter;
};

}  // namespace tw
