#pragma once
// CounterInUseView: on the cell of a timer's display, whether the current board uses that timer.
// A level without an automatic shuffle or without a trial limit leaves its display blank, and the
// cell is then drawn as not in use (`background` in `unusedColor`, `caption` in
// `unusedCaptionColor`, `unusedState` shown over the blank number) instead of as an empty box that
// looks as if it failed to fill. Before the first board no timer is in use.
//
// It reads the board's configured period or limit once per frame, after the frame's taps, and
// touches the cell only when the reading changes: a timer that runs out and is armed again stays
// in use.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tw {

class Image;
class MatcherManager;
class SceneObject;
class Text;

enum class CounterTimer { Shuffle, Trial };

class CounterInUseView final : public Component {
  TW_COMPONENT(CounterInUseView, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override { Refresh(); }
  void OnLateFrame() override { Refresh(); }

  // Whether the current board has this timer at all.
  bool ReadInUse() const;
  bool ShownInUse() const { return shownInUse; }

  // Editor-set.
  CounterTimer timer = CounterTimer::Shuffle;
  Ref<MatcherManager> matcherManager;
  Ref<Image> background;
  Ref<Text> caption;
  Ref<SceneObject> unusedState;
  Color usedColor{1, 1, 1, 1};
  Color unusedColor{1, 1, 1, 1};
  Color usedCaptionColor{1, 1, 1, 1};
  Color unusedCaptionColor{1, 1, 1, 1};

 private:
  void Refresh();

  bool shownInUse = false;
  bool shownOnce = false;
};

}  // namespace tw
