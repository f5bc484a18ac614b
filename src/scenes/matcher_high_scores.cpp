// The play scene's high-score menu: this time's result, then the three fastest and the three with
// the fewest moves of the level.

#include <string>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/bind.h"
#include "scenes/matcher_parts.h"
#include "scores/menu_high_score_board.h"
#include "scores/score_tarnwell.h"

namespace tw::matcher {

using namespace palette;

// Labels are built under the panel, and the texts that change are handed to the MenuHighScoreBoard
// by address. The object names matter as well: OrientHighScores finds the panel's children by name
// to place them in landscape, and skips a name it cannot find without a message.
MenuHighScoreBoard& BuildHighScores(SceneObject& menu) {
  SceneObject& panel = MenuPanel(menu, 860, "", "");
  auto& scores = menu.AddComponent<MenuHighScoreBoard>();
  // Both score lists use the same component type, each on a child object of its own, and differ
  // only in the order set by typeOfBoard.
  scores.boardByTime = &menu.AddChild("ScoreBoardByTime").AddComponent<ScoreTarnwell>();
  scores.boardByTime->typeOfBoard = ScoreTarnwell::OrderType::ByTime;
  scores.boardByMoves = &menu.AddChild("ScoreBoardByMoves").AddComponent<ScoreTarnwell>();
  scores.boardByMoves->typeOfBoard = ScoreTarnwell::OrderType::ByMoves;
  scores.normalEntryColor = kInk;
  scores.rankedEntryColor = {0.45f, 0.95f, 0.45f, 1};

  const float inner = kWidth - 2 * kMargin;
  scores.txtLevel = &Label(Node(panel, "txtLevel", {24, 20, inner - 48, 56}), "", 32, kInk,
                           FontStyle::Bold, TextAnchor::MiddleCenter);
  // Columns: rank, time, moves, date-time.
  constexpr float kRank = 24, kTime = 130, kMoves = 250, kDate = 350;
  // The date takes what is left of the line, less 24 units at the right edge. The fixed columns
  // span 24 to 124, 130 to 240 and 250 to 340, so a wider one would run into its neighbour.
  const float dateWidth = inner - kDate - 24;
  // The dashes stand until a result is written into the text. The position is relative to the
  // parent line, so rows pass 0 for y.
  auto cell = [&](SceneObject& parent, std::string name, float x, float width, float y) -> Text& {
    return Label(Node(parent, std::move(name), {x, y, width, 44}), "---", 24, kInk,
                 FontStyle::Normal, TextAnchor::MiddleCenter);
  };
  // The heads shrink where the rows stand closer (lying), rather than run into the row below.
  auto heads = [&](float y) {
    // The height becomes part of the name, so heads(140) makes "HeadTime140". The landscape table
    // lists these names, so a changed height here needs the same change there, or the heads keep
    // their portrait place.
    OneLine(Localized(Caption(Node(panel, "HeadTime" + std::to_string(int(y)), {kTime, y, 110, 36}),
                              "Time", 20, TextAnchor::MiddleCenter),
                      "SCOREBOARD_COLUMN_TIME"),
            12);
    OneLine(
        Localized(Caption(Node(panel, "HeadMoves" + std::to_string(int(y)), {kMoves, y, 90, 36}),
                          "Moves", 20, TextAnchor::MiddleCenter),
                  "SCOREBOARD_COLUMN_MOVES"),
        12);
    OneLine(Localized(
                Caption(Node(panel, "HeadDate" + std::to_string(int(y)), {kDate, y, dateWidth, 36}),
                        "Date", 20, TextAnchor::MiddleCenter),
                "SCOREBOARD_COLUMN_DATE"),
            12);
  };
  // The last three parameters are references to the menu's own fields, which the row fills with
  // its new texts. A null rank leaves out the rank label and its key, as for this time's result.
  auto row = [&](std::string name, float y, const char* rank, std::string rankKey, Ref<Text>& time,
                 Ref<Text>& moves, Ref<Text>& date) {
    SceneObject& line = Node(panel, std::move(name), {0, y, inner, 44});
    if (rank)
      Localized(Caption(Node(line, "Rank", {kRank, 0, 100, 44}), rank, 22), std::move(rankKey));
    time = &cell(line, "txtTimeLapsed", kTime, 110, 0);
    moves = &cell(line, "txtMovesTaken", kMoves, 90, 0);
    date = &cell(line, "txtDateTime", kDate, dateWidth, 0);
  };
  auto section = [&](std::string name, float y, const std::string& title, std::string key) {
    Localized(Label(Node(panel, std::move(name), {24, y, inner - 48, 44}), title, 26, kGold,
                    FontStyle::Bold, TextAnchor::MiddleLeft),
              std::move(key));
  };

  // In each section the heads stand 44 below the title and the first row 36 below them, with
  // further rows 48 apart. The last row ends at 680 + 44 = 724, which leaves 24 units above the
  // Close button at 748.
  section("ThisTimeTitle", 96, "This time", "SCOREBOARD_THIS_TIME");
  heads(140);
  row("ThisTime", 176, nullptr, "", scores.txtTimeLapsed_ThisTime, scores.txtMovesTaken_ThisTime,
      scores.txtDateTime_ThisTime);

  section("ByTimeTitle", 252, "Fastest", "SCOREBOARD_BY_TIME");
  heads(296);
  row("ByTime1st", 332, "1st", "RANK_1", scores.txtTimeLapsed_1st_ByTime,
      scores.txtMovesTaken_1st_ByTime, scores.txtDateTime_1st_ByTime);
  row("ByTime2nd", 380, "2nd", "RANK_2", scores.txtTimeLapsed_2nd_ByTime,
      scores.txtMovesTaken_2nd_ByTime, scores.txtDateTime_2nd_ByTime);
  row("ByTime3rd", 428, "3rd", "RANK_3", scores.txtTimeLapsed_3rd_ByTime,
      scores.txtMovesTaken_3rd_ByTime, scores.txtDateTime_3rd_ByTime);

  section("ByMovesTitle", 504, "Fewest moves", "SCOREBOARD_BY_MOVES");
  heads(548);
  row("ByMoves1st", 584, "1st", "RANK_1", scores.txtTimeLapsed_1st_ByMoves,
      scores.txtMovesTaken_1st_ByMoves, scores.txtDateTime_1st_ByMoves);
  row("ByMoves2nd", 632, "2nd", "RANK_2", scores.txtTimeLapsed_2nd_ByMoves,
      scores.txtMovesTaken_2nd_ByMoves, scores.txtDateTime_2nd_ByMoves);
  row("ByMoves3rd", 680, "3rd", "RANK_3", scores.txtTimeLapsed_3rd_ByMoves,
      scores.txtMovesTaken_3rd_ByMoves, scores.txtDateTime_3rd_ByMoves);

  Button& close =
      CommandButton(panel, "btnClose", {inner / 2 - 140, 748, 280, 92}, "Close", "BUTTON_CLOSE",
                    TW_BIND(&scores, MenuHighScoreBoard::ShowMenu, false), kAccent);
  // Close is the only button built here, so the focus starts on it.
  MenuFocus(menu, &close);
  return scores;
}

}  // namespace tw::matcher
