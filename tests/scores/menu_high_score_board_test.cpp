/*
 * Tests the score menu together with its two boards, one ranked by time and one by moves, and the
 * preferences that hold their records. A finished game goes through ShowMenu with the level, then
 * Submit, which ranks and stores the result and returns its time stamp, then Check, which draws
 * the tables and highlights the record matching that stamp. The fixture builds the boards and
 * labels by hand, and old records have to be stored before the menu is built, since it loads them
 * when created. The last test uses a real database file to show that a result is on disk once its
 * frame has ended.
 */
#include "scores/menu_high_score_board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/text/date_time.h"

namespace tw {
namespace {

using Shown = std::vector<std::string>;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The play scene's arrangement: two boards and the menu with its 22 labels, the menu hidden by
// the game controller before anything else happens.
class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override { rt.Log().SetEcho(false); }

  // With a flag off, the board still exists but the menu is not told about it, so a test can look
  // at a board the menu never touched.
  void Build(bool withTimeBoard = true, bool withMovesBoard = true) {
    rt.Build([&] {
      SceneObject& boards = rt.CreateObject("ScoreBoards");
      timeBoard = &boards.AddChild("ByTime").AddComponent<ScoreTarnwell>();
      movesBoard = &boards.AddChild("ByMoves").AddComponent<ScoreTarnwell>();
      // Only the moves board is given its order; the time board keeps the component's default.
      movesBoard->typeOfBoard = ScoreTarnwell::OrderType::ByMoves;

      SceneObject& o = rt.CreateObject("MenuHighScoreBoard");
      menu = &o.AddComponent<MenuHighScoreBoard>();
      if (withTimeBoard) menu->boardByTime = timeBoard;
      if (withMovesBoard) menu->boardByMoves = movesBoard;
      auto label = [&](const char* name) { return &o.AddChild(name).AddComponent<Text>(); };
      menu->txtLevel = label("txtLevel");
      menu->txtTimeLapsed_ThisTime = label("t0");
      menu->txtMovesTaken_ThisTime = label("m0");
      menu->txtDateTime_ThisTime = label("d0");
      menu->txtTimeLapsed_1st_ByTime = label("t1");
      menu->txtMovesTaken_1st_ByTime = label("m1");
      menu->txtDateTime_1st_ByTime = label("d1");
      menu->txtTimeLapsed_2nd_ByTime = label("t2");
      menu->txtMovesTaken_2nd_ByTime = label("m2");
      menu->txtDateTime_2nd_ByTime = label("d2");
      menu->txtTimeLapsed_3rd_ByTime = label("t3");
      menu->txtMovesTaken_3rd_ByTime = label("m3");
      menu->txtDateTime_3rd_ByTime = label("d3");
      menu->txtTimeLapsed_1st_ByMoves = label("T1");
      menu->txtMovesTaken_1st_ByMoves = label("M1");
      menu->txtDateTime_1st_ByMoves = label("D1");
      menu->txtTimeLapsed_2nd_ByMoves = label("T2");
      menu->txtMovesTaken_2nd_ByMoves = label("M2");
      menu->txtDateTime_2nd_ByMoves = label("D2");
      menu->txtTimeLapsed_3rd_ByMoves = label("T3");
      menu->txtMovesTaken_3rd_ByMoves = label("M3");
      menu->txtDateTime_3rd_ByMoves = label("D3");
    });
    // The tests therefore begin with a menu that has been created and has loaded its boards, but
    // is not shown.
    menu->ShowMenu(false);
  }

  // The texts of one row: 0 the this-time row, 1-3 the time table, 4-6 the moves table.
  Shown Row(int row) const {
    const char* prefix[] = {"tmd0", "tmd1", "tmd2", "tmd3", "TMD1", "TMD2", "TMD3"};
    Shown texts;
    for (int i = 0; i < 3; ++i) texts.push_back(Label(prefix[row][i], prefix[row][3]).text());
    return texts;
  }
  bool RowColored(int row, Color color) const {
    const char* prefix[] = {"tmd0", "tmd1", "tmd2", "tmd3", "TMD1", "TMD2", "TMD3"};
    for (int i = 0; i < 3; ++i)
      if (!(Label(prefix[row][i], prefix[row][3]).color() == color)) return false;
    return true;
  }
  const Text& Label(char kind, char rank) const {
    // The braces build a two-character string, so 'T' and '2' give "T2". Case matters: t2 belongs
    // to the time table and T2 to the moves table.
    std::string name{kind, rank};
    return *rt.Find("MenuHighScoreBoard/" + name)->GetComponent<Text>();
  }
  std::string Heading() const { return menu->txtLevel->text(); }

  // Writes a record in the boards' own key format, always for level 101, as if from an earlier
  // run. The rank is put after a literal 0, so it has to be a single digit.
  void Store(const std::string& order, int rank, float time, int moves, const std::string& date) {
    std::string prefix = "TARN WELL_" + order + "_LVL0101_RNK0" + std::to_string(rank) + "_";
    rt.Prefs().SetFloat(prefix + "TIMELAPSED", time);
    rt.Prefs().SetInt(prefix + "MOVESTAKEN", moves);
    rt.Prefs().SetString(prefix + "DATETIME", date);
  }

  Runtime rt;
  ScoreTarnwell* timeBoard = nullptr;
  ScoreTarnwell* movesBoard = nullptr;
  MenuHighScoreBoard* menu = nullptr;
};

const Shown kEmptyRow{"---", "---", "---"};

TEST_F(MenuFixture, FirstCompletionOfLevel101IsStoredAndHighlightedInBothTables) {
  Build();
  menu->ShowMenu(101, true);
  // The stamp has to lie between two readings of the clock. Comparing them as strings works
  // because the fields run from year to second with leading zeros.
  std::string before = LocalDateTimeNow();
  std::string stamp = menu->Submit(101, 42.04f, 18);
  std::string after = LocalDateTimeNow();
  menu->Check(101, 42.04f, 18, stamp);

  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}/\d{2}/\d{2} - \d{2}:\d{2}:\d{2})")))
      << stamp;
  EXPECT_LE(before, stamp);
  EXPECT_LE(stamp, after);

  EXPECT_EQ(Heading(), "Results from Level I - 01");
  // The tables show one decimal, so 42.04 reads 42.0; the preferences checked further down keep
  // the full value.
  const Shown result{"42.0", "18", stamp};
  EXPECT_EQ(Row(0), result);
  EXPECT_TRUE(RowColored(0, kGreen));
  // Rows 1 and 4 are the first ranks of the two tables; a first result leads both.
  for (int rank1 : {1, 4}) {
    EXPECT_EQ(Row(rank1), result);
    EXPECT_TRUE(RowColored(rank1, kGreen));
  }
  for (int other : {2, 3, 5, 6}) {
    EXPECT_EQ(Row(other), kEmptyRow);
    EXPECT_TRUE(RowColored(other, kWhite));
  }
  // Showing the menu stops the game's time.
  EXPECT_EQ(rt.Time().TimeScale(), 0);

  // Exactly the six entries of the two rank-1 records, each of its own type.
  EXPECT_THAT(rt.Prefs().Keys(),
              ::testing::UnorderedElementsAre("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED",
                                              "TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN",
                                              "TARN WELL_BYTIME_LVL0101_RNK01_DATETIME",
                                              "TARN WELL_BYMOVES_LVL0101_RNK01_TIMELAPSED",
                                              "TARN WELL_BYMOVES_LVL0101_RNK01_MOVESTAKEN",
                                              "TARN WELL_BYMOVES_LVL0101_RNK01_DATETIME"));
  for (const char* order : {"BYTIME", "BYMOVES"}) {
    std::string prefix = std::string("TARN WELL_") + order + "_LVL0101_RNK01_";
    // Comparing whole preference values checks the type as well as the content: float for the
    // time, int for the moves, string for the date.
    EXPECT_EQ(rt.Prefs().Get(prefix + "TIMELAPSED"), PreferenceValue(42.04f));
    EXPECT_EQ(rt.Prefs().Get(prefix + "MOVESTAKEN"), PreferenceValue(18));
    EXPECT_EQ(rt.Prefs().Get(prefix + "DATETIME"), PreferenceValue(stamp));
  }
}

TEST_F(MenuFixture, ALaterResultFourthByTimeButFirstByMovesIsHighlightedOnlyByMoves) {
  for (const char* order : {"BYTIME", "BYMOVES"}) {
    Store(order, 1, 10.0f, 30, "2019/08/10 - 11:22:33");
    Store(order, 2, 11.0f, 31, "2019/08/10 - 12:22:33");
    Store(order, 3, 12.0f, 32, "2019/08/10 - 13:22:33");
  }
  Build();
  menu->ShowMenu(101, true);
  // 20.0 seconds comes after 10, 11 and 12, so the time table has no place for it, while 15 moves
  // beats 30, 31 and 32 and takes first rank there.
  std::string stamp = menu->Submit(101, 20.0f, 15);
  menu->Check(101, 20.0f, 15, stamp);

  EXPECT_EQ(Row(0), (Shown{"20.0", "15", stamp}));
  EXPECT_EQ(Row(1), (Shown{"10.0", "30", "2019/08/10 - 11:22:33"}));
  EXPECT_EQ(Row(3), (Shown{"12.0", "32", "2019/08/10 - 13:22:33"}));
  for (int row : {1, 2, 3}) EXPECT_TRUE(RowColored(row, kWhite)) << row;
  EXPECT_EQ(Row(4), (Shown{"20.0", "15", stamp}));
  EXPECT_TRUE(RowColored(4, kGreen));
  EXPECT_EQ(Row(5), (Shown{"10.0", "30", "2019/08/10 - 11:22:33"}));
  // The moves table now holds 15, 30 and 31; the record with 32 moves has dropped off the end.
  EXPECT_EQ(Row(6), (Shown{"11.0", "31", "2019/08/10 - 12:22:33"}));
  EXPECT_TRUE(RowColored(5, kWhite) && RowColored(6, kWhite));

  // Saved as ranked: the moves board moved its old ranks down, the time board kept its own.
  EXPECT_EQ(rt.Prefs().GetInt("TARN WELL_BYMOVES_LVL0101_RNK01_MOVESTAKEN"), 15);
  EXPECT_EQ(rt.Prefs().GetInt("TARN WELL_BYMOVES_LVL0101_RNK03_MOVESTAKEN"), 31);
  EXPECT_EQ(rt.Prefs().GetInt("TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN"), 30);
  EXPECT_EQ(rt.Prefs().GetInt("TARN WELL_BYTIME_LVL0101_RNK03_MOVESTAKEN"), 32);

  // Showing the shown menu again redraws without the highlight.
  menu->ShowMenu(true);
  EXPECT_EQ(Row(0), kEmptyRow);
  // The this-time row stays green even when it is empty, since only its texts are reset.
  EXPECT_TRUE(RowColored(0, kGreen));
  EXPECT_EQ(Row(4), (Shown{"20.0", "15", stamp}));
  EXPECT_TRUE(RowColored(4, kWhite));
  EXPECT_EQ(rt.Time().TimeScale(), 0);
}

TEST_F(MenuFixture, HidingForgetsTheLevelAndAShowWithoutOneDrawsOnlyEmptyCells) {
  Build();
  menu->ShowMenu(101, true);
  // Submit is an argument of Check and so is finished before Check starts, which then looks for
  // the record just stored.
  menu->Check(101, 8.0f, 8, menu->Submit(101, 8.0f, 8));
  menu->ShowMenu(false);
  // -1 stands for no level, and the following show without a level therefore finds no records and
  // no heading.
  EXPECT_EQ(menu->currentLevel, -1);
  EXPECT_EQ(rt.Time().TimeScale(), 1);

  menu->ShowMenu(true);
  for (int row = 0; row <= 6; ++row) EXPECT_EQ(Row(row), kEmptyRow) << row;
  EXPECT_EQ(Heading(), "");
  EXPECT_EQ(rt.Time().TimeScale(), 0);

  // The record is still there for the level.
  menu->ShowMenu(101, true);
  // The stamp is taken from the board in memory, as this test did not keep what Submit returned.
  EXPECT_EQ(Row(1), (Shown{"8.0", "8", timeBoard->board.at(101)[0].dateTime}));
}

TEST_F(MenuFixture, AnIncompleteHighlightDrawsTheTablesPlain) {
  Build();
  menu->ShowMenu(101, true);
  std::string stamp = menu->Submit(101, 8.0f, 8);
  struct Case {
    float time;
    int moves;
    std::string date;
  };
  // Each case spoils one of the three values: a negative time, a negative move count or an empty
  // date. Any one of them is enough to drop the highlight, though the stored record is still
  // listed.
  for (const Case& c : {Case{-1, 8, stamp}, Case{8.0f, -1, stamp}, Case{8.0f, 8, ""}}) {
    menu->Check(101, c.time, c.moves, c.date);
    EXPECT_EQ(Row(0), kEmptyRow);
    EXPECT_TRUE(RowColored(0, kGreen));
    EXPECT_EQ(Row(1), (Shown{"8.0", "8", stamp}));
    EXPECT_TRUE(RowColored(1, kWhite) && RowColored(4, kWhite));
  }
}

TEST_F(MenuFixture, OnlyARecordEqualInAllThreeFieldsIsHighlighted) {
  Build();
  menu->ShowMenu(101, true);
  std::string stamp = menu->Submit(101, 8.0f, 8);
  struct Case {
    float time;
    int moves;
    std::string date;
    Shown thisTime;
  };
  // 8.01 is displayed as 8.0, just like the stored record, yet it is not highlighted: the match
  // uses the values themselves, not their texts. The other two cases differ only in moves or only
  // in date.
  const Case cases[] = {{8.01f, 8, stamp, {"8.0", "8", stamp}},
                        {8.0f, 9, stamp, {"8.0", "9", stamp}},
                        {8.0f, 8, "2019/08/10 - 11:22:33", {"8.0", "8", "2019/08/10 - 11:22:33"}}};
  for (const Case& c : cases) {
    menu->Check(101, c.time, c.moves, c.date);
    EXPECT_EQ(Row(0), c.thisTime);
    EXPECT_TRUE(RowColored(1, kWhite) && RowColored(4, kWhite)) << c.moves << " " << c.date;
  }
}

TEST_F(MenuFixture, AnUnknownLevelRecordsNothingButShowsTheResult) {
  Build();
  // The boards keep no records for 104, so Submit stores nothing but still returns a stamp, and
  // the heading is made from the number alone.
  menu->ShowMenu(104, true);
  std::string stamp = menu->Submit(104, 30.0f, 12);
  menu->Check(104, 30.0f, 12, stamp);
  EXPECT_EQ(Heading(), "Results from Level I - 04");
  EXPECT_EQ(Row(0), (Shown{"30.0", "12", stamp}));
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(Row(row), kEmptyRow);
  EXPECT_TRUE(rt.Prefs().Keys().empty());
}

TEST_F(MenuFixture, AMissingBoardIsSkippedEverywhere) {
  Build(/*withTimeBoard=*/false);
  menu->ShowMenu(201, true);
  std::string stamp = menu->Submit(201, 5.0f, 6);
  menu->Check(201, 5.0f, 6, stamp);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Row(row), kEmptyRow);
  // The moves board works on its own, without waiting for the other.
  EXPECT_EQ(Row(4), (Shown{"5.0", "6", stamp}));
  EXPECT_TRUE(timeBoard->board.empty());
  // The name is given to a board by the menu, so a board the menu does not know stays unnamed and
  // empty.
  EXPECT_EQ(timeBoard->NameID(), "");
  // One record on one board makes three entries: time, moves and date.
  EXPECT_EQ(rt.Prefs().Keys().size(), 3u);
}

TEST_F(MenuFixture, TheBoardsAreNamedAndLoadedWhenTheMenuIsCreated) {
  Store("BYTIME", 1, 9.5f, 11, "2019/08/10 - 11:22:33");
  Store("BYMOVES", 1, 9.5f, 11, "2019/08/10 - 11:22:33");
  Build();
  // The boards carry the name in mixed case, while the preference keys written by Store use
  // capitals.
  EXPECT_EQ(timeBoard->NameID(), "Tarn Well");
  EXPECT_EQ(movesBoard->NameID(), "Tarn Well");
  // The record is in memory before any show, so the loading belongs to the menu's creation.
  ASSERT_EQ(movesBoard->board.count(101), 1u);
  menu->ShowMenu(101, true);
  EXPECT_EQ(Row(1), (Shown{"9.5", "11", "2019/08/10 - 11:22:33"}));
  EXPECT_EQ(Row(4), Row(1));
  EXPECT_EQ(Row(2), kEmptyRow);
}

// A menu the scene never got to show (here under a hidden parent) has not loaded its boards; a
// submission must not replace the stored ranks with the one new result.
TEST_F(MenuFixture, ASubmissionToAMenuNeverCreatedKeepsTheStoredRecords) {
  Store("BYTIME", 1, 9.5f, 11, "2019/08/10 - 11:22:33");
  rt.Build([&] {
    SceneObject& hidden = rt.CreateObject("Hidden");
    hidden.SetActive(false);
    timeBoard = &hidden.AddChild("ByTime").AddComponent<ScoreTarnwell>();
    menu = &hidden.AddChild("Menu").AddComponent<MenuHighScoreBoard>();
    menu->boardByTime = timeBoard;
  });
  // Components below an inactive parent are not created yet, which is the state this test depends
  // on.
  ASSERT_FALSE(menu->HasCreated());
  std::string stamp = menu->Submit(101, 20.0f, 20);
  EXPECT_EQ(rt.Prefs().GetFloat("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED"), 9.5f);
  // 20.0 is slower than the stored 9.5 and must land on rank 2. Had Submit ranked it on an empty
  // board, it would have overwritten rank 1.
  EXPECT_EQ(rt.Prefs().GetFloat("TARN WELL_BYTIME_LVL0101_RNK02_TIMELAPSED"), 20.0f);
  EXPECT_EQ(rt.Prefs().GetString("TARN WELL_BYTIME_LVL0101_RNK02_DATETIME"), stamp);
  // Created later, it does not load the same records a second time.
  rt.Find("Hidden")->SetActive(true);
  ASSERT_TRUE(menu->HasCreated());
  // Two records, the old one and the new one; a second load on top of the first would have made
  // more.
  EXPECT_EQ(timeBoard->board.at(101).size(), 2u);
}

struct HeadingCase {
  int level;
  const char* table;  // string-table file, or "" for no localisation manager
  const char* heading;
};

// Joins the menu fixture with a parameter, so every heading case gets a fresh runtime and menu.
class HeadingTest : public MenuFixture, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, NamesTheStageAsANumeralAndTheVariantWithTwoDigits) {
  const HeadingCase& c = GetParam();
  Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
  if (*c.table) {
    rt.Build([&] {
      auto& l10n = rt.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
      // The manager is loaded before the menu is built and shown, so the heading can already use
      // its format.
      l10n.LoadLocalizedText(c.table);
    });
    ASSERT_TRUE(LocalizationManager::instance);
    // The manager reports ready even for the file that does not exist, so that case really reaches
    // the fallback for a missing key.
    ASSERT_TRUE(LocalizationManager::instance->GetIsReady());
  }
  Build();
  menu->ShowMenu(c.level, true);
  EXPECT_EQ(Heading(), c.heading);
}

// The level number splits at the hundreds: 203 is stage 2, variant 3, giving "II - 03", and 601
// gives "VI - 01".
INSTANTIATE_TEST_SUITE_P(
    Levels, HeadingTest,
    ::testing::Values(HeadingCase{203, "", "Results from Level II - 03"},
                      HeadingCase{601, "", "Results from Level VI - 01"},
                      // A table without the key falls back to the English format.
                      HeadingCase{402, "no_such_table.json", "Results from Level IV - 02"},
                      HeadingCase{402, "Tarnwell_en.json", "Results from Level IV - 02"},
                      HeadingCase{302, "Tarnwell_jp.json", "レベル III - 02 の記録"},
                      HeadingCase{503, "Tarnwell_zh.json", "关卡 V - 03 成绩"}));

// Submits one result in its first frame, as a completed board does.
class Finisher : public Component {
  TW_COMPONENT(Finisher, Component)
 public:
  void OnFrame() override {
    // The returned stamp doubles as the done mark: once it is filled, later frames submit nothing.
    if (menu && stamp.empty()) stamp = menu->Submit(101, 42.04f, 18);
  }
  Ref<MenuHighScoreBoard> menu;
  std::string stamp;
};

// The result of a frame that ended is in the file, even if the program dies right after.
TEST(MenuHighScoreBoardStore, ASubmissionIsDurableOnceItsFrameHasEnded) {
  std::string folder = (std::filesystem::temp_directory_path() / "tarnwell-scores-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the string itself, so the path below must be put
  // together after this call.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string path = folder + "/prefs.sqlite3";
  {
    // The inner scope ends the runtime and the second reader before the folder is removed.
    Runtime rt;
    rt.Log().SetEcho(false);
    // The store is set before the menu is built, because the menu loads its boards from the
    // preferences when it is created.
    rt.SetPrefs(SqlitePreferenceStore::Open(path));
    MenuHighScoreBoard* menu = nullptr;
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("Menu");
      menu = &o.AddComponent<MenuHighScoreBoard>();
      menu->boardByTime = &o.AddComponent<ScoreTarnwell>();
    });

    Finisher* finisher = nullptr;
    rt.Build([&] {
      finisher = &rt.CreateObject("Finisher").AddComponent<Finisher>();
      finisher->menu = menu;
    });
    // The single frame runs Finisher, and the submission must be written out by the time this call
    // returns.
    rt.RunFrame(1.0 / 60);
    ASSERT_FALSE(finisher->stamp.empty());

    // Another reader of the file, while this runtime is still alive (nothing closed or flushed).
    auto reader = SqlitePreferenceStore::Open(path);
    // The defaults of -1 cannot be mistaken for a result, so a record missing from the file fails
    // here. The float is compared exactly: it must come back from the database unchanged.
    EXPECT_EQ(reader->GetFloat("TARN WELL_BYTIME_LVL0101_RNK01_TIMELAPSED", -1), 42.04f);
    EXPECT_EQ(reader->GetInt("TARN WELL_BYTIME_LVL0101_RNK01_MOVESTAKEN", -1), 18);
    EXPECT_EQ(reader->GetString("TARN WELL_BYTIME_LVL0101_RNK01_DATETIME"), finisher->stamp);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tw
