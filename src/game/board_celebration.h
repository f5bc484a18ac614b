#pragma once
// BoardCelebration: the moment a board is completed, a few bursts of stars over the board, one
// after another. Drawing only: the copies are particle cues that age by real time (the high-score
// menu holds scaled time still at that moment), take no presses, draw no random numbers from the
// game's generator and retire by themselves. One celebration per board.
//
// It watches the controller once per frame (two reads) rather than the board's event, because the
// board is replaced by every level choice.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace tw {

class BoardManager;
class MatcherManager;
class SceneObject;

class BoardCelebration final : public Component {
  TW_COMPONENT(BoardCelebration, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnLateFrame() override;

  // Editor-set.
  Ref<MatcherManager> matcherManager;
  Ref<SceneObject> burst;  // a particle cue template, played as copies
  Ref<SceneObject> area;   // where the bursts land: spread over its rectangle
  Ref<SceneObject> layer;  // the copies' parent: drawn over the menus
  int bursts = 7;
  float interval = 0.16f;  // seconds of real time between two bursts

  int BurstsPlayed() const { return burstsPlayed; }

 private:
  Routine Celebrate();

  Ref<BoardManager> celebratedBoard;
  int burstsPlayed = 0;
};

}  // namespace tw
