/*
 * Exercises ScoreTarnwell from ranking through storage to text output. Records enter a board
 * through Submit, which sorts them and keeps the best three of a level; Save writes them to the
 * runtime's preference store, and Load appends stored ones to the memory of a board. Tests that
 * need stored data either save from one board and load into another on the same Runtime, or write
 * raw keys themselves. Memory and store are separate: Clear touches the first, Erase the second,
 * and several tests pin down that split.
 */
#include "scores/score_tarnwell.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/core/runtime.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace tw {
namespace {

using Order = ScoreTarnwell::OrderType;
using Record = ScoreTarnwell::ScoreRecord;
using Records = std::vector<Record>;

// Googletest builds a new fixture for each test, so each starts with its own Runtime. Boards made
// within one test share that runtime's preferences, which is how one board can load what another
// saved.
class ScoreTarnwellTest : public ::testing::Test {
 protected:
  // The order and the name together select the stored keys, so both are set before the board is
  // handed out. The runtime holds the component; callers just borrow the reference.
  ScoreTarnwell& NewBoard(Order order, const std::string& nameID = "Tarn Well") {
    auto& board = rt.CreateObject("Board").AddComponent<ScoreTarnwell>();
    board.typeOfBoard = order;
    board.SetNameID(nameID);
    return board;
  }
  // Returns a copy, and an empty list for a level the board has no entry for. Looking it up with
  // find keeps the check from adding an entry, which operator[] on the map would do.
  Records Level(const ScoreTarnwell& board, int level) {
    auto it = board.board.find(level);
    return it == board.board.end() ? Records{} : it->second;
  }
  PreferenceStore& Prefs() { return rt.Prefs(); }

  Runtime rt;
};

// ---- ranking ----

TEST(ScoreSorters, DecideByFirstDifferenceInTheirOwnOrder) {
  struct Case {
    Record better, worse;
    bool byTime;
  };
  // In the first two cases and the fourth and fifth, the better record carries the later text "b",
  // so a sorter that looked at the date too early would fail.
  const Case cases[] = {
      {{8.8f, 9, "b"}, {8.8f, 10, "a"}, true},  // equal times: fewer moves first
      {{1.0f, 99, "b"}, {2.0f, 1, "a"}, true},  // time decides before moves
      {{8.8f, 8, "2019/08/10 - 12:23:34"}, {8.8f, 8, "2019/08/11 - 11:11:11"}, true},
      {{12.0f, 8, "b"}, {9.0f, 9, "a"}, false},  // moves decide before time
      {{9.0f, 9, "b"}, {12.0f, 9, "a"}, false},  // equal moves: smaller time first
      {{8.8f, 8, "2019/08/10 - 12:23:34"}, {8.8f, 8, "2019/08/11 - 11:11:11"}, false},
  };
  ScoreTarnwell::AscendingTimeSorter byTime;
  ScoreTarnwell::AscendingMoveSorter byMoves;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.better.timeLapsed << " " << c.better.movesTaken << " "
                                    << c.better.dateTime << (c.byTime ? " by time" : " by moves"));
    // Both directions are compared because a sorter that returned a negative number for either
    // order would pass a one-way check and still break sorting.
    int forward = c.byTime ? byTime.Compare(c.better, c.worse) : byMoves.Compare(c.better, c.worse);
    int back = c.byTime ? byTime.Compare(c.worse, c.better) : byMoves.Compare(c.worse, c.better);
    EXPECT_LT(forward, 0);
    EXPECT_GT(back, 0);
  }
  Record same(8.8f, 8, "2019/08/10 - 12:23:34");
  EXPECT_EQ(byTime.Compare(same, same), 0);
  EXPECT_EQ(byMoves.Compare(same, same), 0);
}

TEST_F(ScoreTarnwellTest, EachBoardRanksByItsOwnCriterion) {
  auto& byTime = NewBoard(Order::ByTime);
  auto& byMoves = NewBoard(Order::ByMoves);
  // The same three results go to both boards. Time and moves run in opposite directions here, so
  // the two rankings come out as exact reverses of each other.
  for (ScoreTarnwell* board : {&byTime, &byMoves}) {
    board->Submit(101, 9.0f, 9, "2019/08/10 - 10:00:00");
    board->Submit(101, 12.0f, 8, "2019/08/10 - 11:00:00");
    board->Submit(101, 8.8f, 10, "2019/08/10 - 12:00:00");
  }
  EXPECT_EQ(Level(byTime, 101), (Records{{8.8f, 10, "2019/08/10 - 12:00:00"},
                                         {9.0f, 9, "2019/08/10 - 10:00:00"},
                                         {12.0f, 8, "2019/08/10 - 11:00:00"}}));
  EXPECT_EQ(Level(byMoves, 101), (Records{{12.0f, 8, "2019/08/10 - 11:00:00"},
                                          {9.0f, 9, "2019/08/10 - 10:00:00"},
                                          {8.8f, 10, "2019/08/10 - 12:00:00"}}));
}

TEST_F(ScoreTarnwellTest, KeepsTheBestThreeOfALevel) {
  auto& board = NewBoard(Order::ByTime);
  board.Submit(101, 20, 1, "d1");
  board.Submit(101, 30, 1, "d2");
  board.Submit(101, 40, 1, "d3");
  // The list is already full with 20, 30 and 40, so 50 would be fourth and is dropped.
  board.Submit(101, 50, 1, "worse");
  EXPECT_EQ(Level(board, 101), (Records{{20, 1, "d1"}, {30, 1, "d2"}, {40, 1, "d3"}}));
  // Enters at the top and pushes 40 out, while 20 and 30 move down one rank.
  board.Submit(101, 10, 1, "best");
  EXPECT_EQ(Level(board, 101), (Records{{10, 1, "best"}, {20, 1, "d1"}, {30, 1, "d2"}}));
  // The limit of three counts per level: this goes into a list of its own and leaves level 101
  // full.
  board.Submit(102, 99, 1, "other level");
  EXPECT_EQ(Level(board, 102), (Records{{99, 1, "other level"}}));
  EXPECT_EQ(Level(board, 101).size(), 3u);
}

TEST_F(ScoreTarnwellTest, UnknownLevelsAreIgnored) {
  auto& board = NewBoard(Order::ByTime);
  // Covers numbers just outside the known levels, such as 100 and 604, and 1101, which ends in the
  // digits of a known one.
  for (int level : {104, 0, -1, 100, 604, 1101}) board.Submit(level, 5, 5, "d");
  EXPECT_TRUE(board.board.empty());
  // The outputs start with other values so that the reset to -1, -1 and an empty date on failure
  // can be seen.
  float time = 1;
  int moves = 1;
  std::string date = "old";
  EXPECT_FALSE(board.Check(104, 1, time, moves, date));
  EXPECT_EQ(time, -1);
  EXPECT_EQ(moves, -1);
  EXPECT_EQ(date, "");
}

TEST_F(ScoreTarnwellTest, CheckReadsOnlyHeldRanksUpToMaxRank) {
  auto& board = NewBoard(Order::ByTime);
  board.Submit(101, 10, 1, "d1");
  board.Submit(101, 20, 2, "d2");
  // Load appends after what the board holds, so the list can run past maxRank.
  board.board[102] = {{1, 1, "a"}, {2, 2, "b"}, {3, 3, "c"}, {4, 4, "d"}};

  struct Case {
    int level, rank;
    bool found;
  };
  // Ranks count from 1. Level 102 holds four records, yet rank 4 is refused because maxRank limits
  // it, while level 101 refuses rank 3 because it holds just two. Level 103 has no list at all.
  const Case cases[] = {{101, 1, true},   {101, 2, true}, {101, 3, false}, {101, 0, false},
                        {101, -1, false}, {102, 3, true}, {102, 4, false}, {103, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " rank " << c.rank);
    float time = 7;
    int moves = 7;
    std::string date = "old";
    EXPECT_EQ(board.Check(c.level, c.rank, time, moves, date), c.found);
    if (!c.found) {
      // A failed Check must leave the same values as a default record, not the 7, 7 and "old" from
      // before the call.
      EXPECT_EQ(Record(time, moves, date), Record());
    }
  }
  // These need no starting values: a successful Check fills all three, and ASSERT_TRUE leaves the
  // test before they are compared if it fails.
  float time;
  int moves;
  std::string date;
  ASSERT_TRUE(board.Check(101, 2, time, moves, date));
  EXPECT_EQ(Record(time, moves, date), Record(20, 2, "d2"));
}

// ---- stored form ----

TEST_F(ScoreTarnwellTest, SaveWritesTheStoredKeysWithTheirTypes) {
  // One record becomes three keys. Name and order are written in upper case, the level is padded
  // to four digits and the rank to two.
  auto& byTime = NewBoard(Order::ByTime);
  byTime.Submit(101, 42.04f, 18, "2019/08/10 - 11:22:33");
  byTime.Save();
  EXPECT_EQ(Prefs().Keys(), (std::vector<std::string>{
                                "TARN WELL_BYTIME_LVL0101_RNK01_DATETIME",
                                "TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN",
                                "TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED",
                            }));
  // The type counts as well as the value, since Load skips a record whose field is stored under
  // another type.
  EXPECT_EQ(Prefs().Get("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED"), PreferenceValue(42.04f));
  EXPECT_EQ(Prefs().Get("TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN"), PreferenceValue(18));
  EXPECT_EQ(Prefs().Get("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME"),
            PreferenceValue(std::string("2019/08/10 - 11:22:33")));
}

TEST_F(ScoreTarnwellTest, StoredKeysFollowNameOrderLevelAndRank) {
  struct Case {
    std::string nameID;
    Order order;
    int level, rank;
    std::string timeKey;
  };
  const Case cases[] = {
      {"Tarn Well", Order::ByMoves, 603, 3, "TARN WELL_BYMOVES_LVL0603_RNK03_TIMELAPSED"},
      {"", Order::ByTime, 101, 1, "_BYTIME_LVL0101_RNK01_TIMELAPSED"},
      {"  Tarn Well \t", Order::ByTime, 202, 2, "TARN WELL_BYTIME_LVL0202_RNK02_TIMELAPSED"},
      {"tArNwElL", Order::ByTime, 101, 1, "TARNWELL_BYTIME_LVL0101_RNK01_TIMELAPSED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeKey);
    // Each case gets its own Runtime, so the key count below covers this board alone.
    Runtime local;
    auto& board = local.CreateObject("Board").AddComponent<ScoreTarnwell>();
    board.typeOfBoard = c.order;
    board.SetNameID(c.nameID);
    // Time and moves both equal the rank, so the records fill the ranks in the same order whether
    // the board sorts by time or by moves. For rank 3 that makes three records and nine keys.
    for (int rank = 1; rank <= c.rank; ++rank) board.Submit(c.level, float(rank), rank, "d");
    board.Save();
    EXPECT_TRUE(local.Prefs().HasKey(c.timeKey));
    EXPECT_EQ(local.Prefs().Keys().size(), size_t(3 * c.rank));
  }
}

TEST_F(ScoreTarnwellTest, PaddedNameIdIsStoredTrimmed) {
  auto& board = NewBoard(Order::ByTime, " \tTarn Well  ");
  EXPECT_EQ(board.NameID(), "Tarn Well");
  // The prefix keeps the case of the name and its inner space; the upper case belongs to the
  // stored keys.
  EXPECT_EQ(board.RecordPrefix(101, 1), "Tarn Well_ByTime_LVL0101_RNK01");
}

// Stored keys are upper case, so Tarnwell and TARNWELL lead to the same ones. Two boards of the
// same order therefore need names that differ in more than case.
TEST_F(ScoreTarnwellTest, NameIdsDifferingInCaseShareTheirRecords) {
  auto& writer = NewBoard(Order::ByTime, "Tarnwell");
  writer.Submit(301, 30, 3, "d");
  writer.Save();
  auto& reader = NewBoard(Order::ByTime, "TARNWELL");
  reader.Load();
  EXPECT_EQ(Level(reader, 301), (Records{{30, 3, "d"}}));
}

TEST_F(ScoreTarnwellTest, SaveThenLoadRestoresEveryLevelAndKeepsOrdersApart) {
  auto& byTime = NewBoard(Order::ByTime);
  auto& byMoves = NewBoard(Order::ByMoves);
  for (ScoreTarnwell* board : {&byTime, &byMoves}) {
    board->Submit(101, 42.04f, 18, "2019/08/10 - 11:22:33");
    board->Submit(101, 50.5f, 16, "2019/08/10 - 11:30:00");
    board->Submit(603, 120.25f, 60, "2019/08/11 - 09:00:00");
    board->Save();
  }
  // Two boards with three records each, at three keys a record, give 18. Shared keys between the
  // orders would give fewer.
  EXPECT_EQ(Prefs().Keys().size(), 18u);

  auto& timeCopy = NewBoard(Order::ByTime);
  auto& movesCopy = NewBoard(Order::ByMoves);
  timeCopy.Load();
  movesCopy.Load();
  EXPECT_EQ(timeCopy.board, byTime.board);
  EXPECT_EQ(movesCopy.board, byMoves.board);
  // On level 101 the time board leads with 42.04 and the moves board with 50.5 in 16 moves, so
  // equal copies would mean the orders had been mixed up.
  EXPECT_NE(timeCopy.board, movesCopy.board);
}

TEST_F(ScoreTarnwellTest, LoadSkipsIncompleteRecordsAndMovesLaterRanksUp) {
  // Rank 1 of 101 is missing; rank 2 of 102 lacks its date-time; rank 1 of 103 holds a no-value
  // time; rank 3 of 103 stores its moves under the wrong type.
  auto put = [&](const std::string& prefix, float time, int moves, const std::string& date) {
    Prefs().SetFloat(prefix + "_TIMELAPSED", time);
    Prefs().SetInt(prefix + "_MOVESTAKEN", moves);
    // An empty date leaves the key out altogether, which is how the incomplete record is made.
    if (!date.empty()) Prefs().SetString(prefix + "_DATETIME", date);
  };
  put("TARN WELL_BYTIME_LVL0101_RNK02", 20, 2, "b");
  put("TARN WELL_BYTIME_LVL0102_RNK01", 10, 1, "a");
  put("TARN WELL_BYTIME_LVL0102_RNK02", 20, 2, "");
  put("TARN WELL_BYTIME_LVL0102_RNK03", 30, 3, "c");
  put("TARN WELL_BYTIME_LVL0103_RNK01", -1, 1, "a");
  put("TARN WELL_BYTIME_LVL0103_RNK02", 20, 2, "b");
  put("TARN WELL_BYTIME_LVL0103_RNK03", 30, 3, "c");
  // Has to come after the put for this rank, as it replaces the int stored there with a float
  // under the same key.
  Prefs().SetFloat("TARN WELL_BYTIME_LVL0103_RNK03_MOVESTAKEN", 3);

  auto& board = NewBoard(Order::ByTime);
  board.Load();
  EXPECT_EQ(Level(board, 101), (Records{{20, 2, "b"}}));
  EXPECT_EQ(Level(board, 102), (Records{{10, 1, "a"}, {30, 3, "c"}}));
  EXPECT_EQ(Level(board, 103), (Records{{20, 2, "b"}}));
  EXPECT_EQ(board.board.size(), 3u) << "levels without stored records get no list";
  float time;
  int moves;
  std::string date;
  // A rank in memory is a position in the list, so the record stored as rank 2 now answers as rank
  // 1.
  ASSERT_TRUE(board.Check(101, 1, time, moves, date));
  EXPECT_EQ(Record(time, moves, date), Record(20, 2, "b"));
}

// Load neither replaces nor re-sorts: the held 50 stays in front of the faster 1 and 2. Call Clear
// first when the board should show just the stored records.
TEST_F(ScoreTarnwellTest, LoadAppendsAfterHeldRecordsUnsorted) {
  auto& stored = NewBoard(Order::ByTime);
  stored.Submit(101, 1, 1, "stored 1");
  stored.Submit(101, 2, 2, "stored 2");
  stored.Save();

  auto& board = NewBoard(Order::ByTime);
  board.Submit(101, 50, 5, "held");
  board.Load();
  EXPECT_EQ(Level(board, 101), (Records{{50, 5, "held"}, {1, 1, "stored 1"}, {2, 2, "stored 2"}}));
}

// A value of -1 in either time or moves marks a record as having no value. Only the store is
// checked here, so the test does not settle whether Submit or Save drops it.
TEST_F(ScoreTarnwellTest, NoValueRecordsAreNeverWritten) {
  auto& board = NewBoard(Order::ByTime);
  board.Submit(101, -1, 5, "no time");
  board.Submit(102, 5, -1, "no moves");
  board.Save();
  EXPECT_TRUE(Prefs().Keys().empty());
}

TEST_F(ScoreTarnwellTest, ClearEmptiesMemoryOnlyAndASaveAfterItWritesNothing) {
  auto& board = NewBoard(Order::ByTime);
  board.Submit(101, 10, 1, "d1");
  board.Submit(101, 20, 2, "d2");
  board.Save();
  auto before = Prefs().Keys();

  board.Clear();
  EXPECT_TRUE(board.board.empty());
  EXPECT_EQ(board.ToString(), "");
  // Saving an empty board must not delete anything: Save writes the records held and leaves the
  // other stored keys alone.
  board.Save();
  EXPECT_EQ(Prefs().Keys(), before);
  EXPECT_EQ(Prefs().GetString("TARN WELL_BYTIME_LVL0101_RNK02_DATETIME"), "d2");

  // A shorter list leaves the stored ranks past its end as they were.
  board.Submit(101, 5, 1, "new");
  // Overwrites rank 1 only. The store now mixes two runs, "new" at rank 1 and the older "d2" at
  // rank 2; removing old ranks takes an Erase.
  board.Save();
  EXPECT_EQ(Prefs().GetString("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME"), "new");
  EXPECT_EQ(Prefs().GetString("TARN WELL_BYTIME_LVL0101_RNK02_DATETIME"), "d2");
}

TEST_F(ScoreTarnwellTest, EraseDeletesOnlyThisNameAndOrderAndLeavesMemory) {
  auto& byTime = NewBoard(Order::ByTime);
  auto& byMoves = NewBoard(Order::ByMoves);
  auto& other = NewBoard(Order::ByTime, "Other");
  for (ScoreTarnwell* board : {&byTime, &byMoves, &other}) {
    board->Submit(101, 10, 1, "d");
    board->Submit(603, 10, 1, "d");
    board->Save();
  }
  Prefs().SetInt("Screen_Language", 2);

  byTime.Erase();
  // Erase works on the store, so the board still holds its records and a later Save could write
  // them again.
  EXPECT_EQ(Level(byTime, 101), (Records{{10, 1, "d"}}));
  for (const std::string& key : Prefs().Keys())
    EXPECT_EQ(key.find("TARN WELL_BYTIME_"), std::string::npos) << key;
  // Three boards with two records each make 18 keys, and Screen_Language makes 19; erasing one
  // board's six leaves 13.
  EXPECT_EQ(Prefs().Keys().size(), 13u);

  auto& reloaded = NewBoard(Order::ByTime);
  reloaded.Load();
  EXPECT_TRUE(reloaded.board.empty());
}

TEST(ScoreTarnwellStore, ASavedResultSurvivesWhenTheProcessDiesAfterItsFrame) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time from sharing one database file.
  fs::path path =
      fs::temp_directory_path() / ("tarnwell-scores-" + std::to_string(::getpid()) + ".sqlite3");
  // Clears a file left by an earlier run that had the same process id, whose records could make
  // the test pass wrongly.
  fs::remove(path);
  {
    Runtime rt;
    // The file store has to be in place before Save, or the record would go to the runtime's
    // previous preferences.
    rt.SetPrefs(SqlitePreferenceStore::Open(path.string()));
    auto& board = rt.CreateObject("Board").AddComponent<ScoreTarnwell>();
    board.SetNameID("Tarn Well");
    board.Submit(101, 42.04f, 18, "2019/08/10 - 11:22:33");
    board.Save();
    // The frame is what must bring the saved values to the file. The runtime is still alive below,
    // so nothing done at its shutdown can help.
    rt.RunFrame(1.0 / 60);
    // Read by another store on the same file while this runtime still lives, as after a kill.
    auto other = SqlitePreferenceStore::Open(path.string());
    EXPECT_EQ(other->GetFloat("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED", -1), 42.04f);
    EXPECT_EQ(other->GetInt("TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN", -1), 18);
    EXPECT_EQ(other->GetString("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME"), "2019/08/10 - 11:22:33");
  }
  // Runs after the inner block, when the runtime and the second store have been destroyed and no
  // longer use the file.
  fs::remove(path);
}

// ---- text form ----

TEST_F(ScoreTarnwellTest, ToStringListsLevelsAscendingWithPlainNumbers) {
  auto& board = NewBoard(Order::ByTime, "Tarnwell");
  EXPECT_EQ(board.ToString(), "");
  // Level 201 is submitted first but must be listed after 101, so the output follows level numbers
  // and not the order of submission.
  board.Submit(201, 65.25f, 30, "2019/08/12 - 08:00:00");
  board.Submit(101, 8.8f, 8, "2019/08/10-12:23:34");
  board.Submit(101, 10, 10, "2019/08/10-11:22:33");
  // Numbers appear in short form: 10 has no decimals, and 8.8f prints as 8.8 without the extra
  // digits of its binary value. Each record ends with a newline, the last one included.
  EXPECT_EQ(board.ToString(),
            "Tarnwell_ByTime_LVL0101_RNK01: [8.8, 8, 2019/08/10-12:23:34]\n"
            "Tarnwell_ByTime_LVL0101_RNK02: [10, 10, 2019/08/10-11:22:33]\n"
            "Tarnwell_ByTime_LVL0201_RNK01: [65.25, 30, 2019/08/12 - 08:00:00]\n");
}

}  // namespace
}  // namespace tw
