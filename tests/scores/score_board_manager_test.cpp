/*
 * Runs a ScoreBoardManager for a frame inside a real Runtime and judges it by the traces it
 * leaves: log lines, board contents and preference keys. The boards and the manager are wired up
 * inside Build, before the first frame, because that frame performs the whole run.
 */
#include "scores/score_board_manager.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

TEST(ScoreBoardManager, LogsEachStepOfItsRunAndLeavesTheStoreEmpty) {
  Runtime rt;
  rt.Log().SetEcho(false);
  // An unrelated key, there to show at the end that erasing the scores spares other preferences.
  rt.Prefs().SetInt("Screen_Language", 1);
  ScoreTarnwell* byTime = nullptr;
  ScoreTarnwell* byMoves = nullptr;
  rt.Build([&] {
    SceneObject& object = rt.CreateObject("Diagnostics");
    // Its order is not set here, so the ByTime in the expected prefixes relies on the default of
    // typeOfBoard.
    byTime = &object.AddComponent<ScoreTarnwell>();
    byMoves = &object.AddComponent<ScoreTarnwell>();
    byMoves->typeOfBoard = ScoreTarnwell::OrderType::ByMoves;
    auto& manager = object.AddComponent<ScoreBoardManager>();
    manager.scoreBoardByTime = byTime;
    manager.scoreBoardByMoves = byMoves;
  });
  rt.RunFrame(1.0 / 60);

  const std::string r1 = "Tarnwell_ByTime_LVL0101_RNK01: ";
  const std::string r2 = "Tarnwell_ByTime_LVL0101_RNK02: ";
  const std::string r3 = "Tarnwell_ByTime_LVL0101_RNK03: ";
  const Lines ranked = {r1 + "[8.8, 8, 2019/08/10-12:23:34]", r2 + "[8.8, 8, 2019/08/11-11:11:11]",
                        r3 + "[9.9, 9, 2019/08/10-22:33:44]"};
  // One dump follows each submission, so the first three hold 1, 2 and 3 records. The fourth
  // submission brings the second 8.8, which pushes 10.1 off the list and leaves the ranked lines.
  Lines expected = {
      r1 + "[10.1, 10, 2019/08/10-11:22:33]", r1 + "[8.8, 8, 2019/08/10-12:23:34]",
      r2 + "[10.1, 10, 2019/08/10-11:22:33]", r1 + "[8.8, 8, 2019/08/10-12:23:34]",
      r2 + "[9.9, 9, 2019/08/10-22:33:44]",   r3 + "[10.1, 10, 2019/08/10-11:22:33]",
  };
  expected.insert(expected.end(), ranked.begin(), ranked.end());
  expected.push_back("### Cleared ###");
  expected.push_back("");  // the cleared board's dump
  expected.push_back("### Loaded ###");
  // The same three lines return after the clear, so the run must have saved them before it.
  expected.insert(expected.end(), ranked.begin(), ranked.end());
  expected.push_back("### Erased ###");
  expected.push_back("");
  EXPECT_EQ(rt.Log().TakeLines(), expected);

  EXPECT_EQ(byTime->NameID(), "Tarnwell");
  EXPECT_EQ(byMoves->NameID(), "Tarnwell");
  EXPECT_TRUE(byTime->board.empty());
  EXPECT_TRUE(byMoves->board.empty());
  EXPECT_EQ(rt.Prefs().Keys(), Lines{"Screen_Language"});

  rt.RunFrame(1.0 / 60);
  // Also relies on TakeLines having emptied the log above; otherwise the first run's lines would
  // show up again.
  EXPECT_TRUE(rt.Log().TakeLines().empty()) << "the run happens once";
}

// With scoreBoardByTime left unset, the manager still passes its name on, trimmed, but logs and
// stores nothing.
TEST(ScoreBoardManager, WithoutATimeBoardOnlyNamesTheMovesBoard) {
  Runtime rt;
  rt.Log().SetEcho(false);
  ScoreTarnwell* byMoves = nullptr;
  rt.Build([&] {
    SceneObject& object = rt.CreateObject("Diagnostics");
    byMoves = &object.AddComponent<ScoreTarnwell>();
    auto& manager = object.AddComponent<ScoreBoardManager>();
    manager.nameID = "  Probe ";
    manager.scoreBoardByMoves = byMoves;
  });
  rt.RunFrame(1.0 / 60);
  EXPECT_EQ(byMoves->NameID(), "Probe");
  EXPECT_TRUE(rt.Log().TakeLines().empty());
  EXPECT_TRUE(rt.Prefs().Keys().empty());
}

}  // namespace
}  // namespace tw
