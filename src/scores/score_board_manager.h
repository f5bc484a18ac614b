#pragma once
// A test driver for a pair of score boards: on start it ranks, saves, clears, loads and erases a
// fixed set of results on the time board and writes each step to the debug log.

#include <string>

#include "platform/core/component.h"
#include "scores/score_tarnwell.h"

namespace tw {

class ScoreBoardManager : public Component {
  TW_COMPONENT(ScoreBoardManager, Component)
 public:
  void OnStart() override;

  void Fields(FieldVisitor& v) override {
    v.Field("nameID", nameID);
    v.Field("scoreBoardByTime", scoreBoardByTime);
    v.Field("scoreBoardByMoves", scoreBoardByMoves);
  }

  std::string nameID = "Tarnwell";
  Ref<ScoreTarnwell> scoreBoardByTime;
  Ref<ScoreTarnwell> scoreBoardByMoves;

 private:
  void LogBoard(const ScoreTarnwell& board);
};

}  // namespace tw
