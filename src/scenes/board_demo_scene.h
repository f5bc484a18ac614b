#pragma once
// BoardDemo: one playable 5 x 4 pair board, built as the board templates are (a grid container
// group of PhotoFrameContainer cards, each with a button bound to SubscribeForMatching, the
// instruction label, sounds, particle cues and music), with a 5 s trial limit, a 30 s shuffle
// period, buttons bound to Shuffle and CloseAll, and a music toggle bound to SetMusic.
//
// No game controller exists in this scene, so BoardDemoDirector stands in for the part of it the
// board relies on: the close-all when the trial timer reads exactly 0, and the music switched on.

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace tw {

class BoardManager;
class Text;

inline constexpr std::string_view kBoardDemoSceneName = "BoardDemo";

void BuildBoardDemoScene(Runtime& runtime);

class BoardDemoDirector final : public Component {
  TW_COMPONENT(BoardDemoDirector, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  // Opens the scene again: a new board.
  void Restart();

  Ref<BoardManager> board;
  Ref<Text> txtStatus;
  std::string statusFormatString = "Moves {0}   ·   time left {1:F1} s   ·   shuffle in {2:F0} s";

 private:
  // What the status line shows, as rounded for it: it is formatted again only when one changes.
  int shownMoves_ = -1;
  long shownTrialTenths_ = -1;
  long shownShuffleSeconds_ = -1;
};

}  // namespace tw
