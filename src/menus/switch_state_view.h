#pragma once
// SwitchStateView: shows on a sound or music control the state in effect, read where it lives:
// the global audio pause for sound, the current board's music source (MusicSwitch::IsMusicOn)
// for music. Never a remembered flag, so a stored "off" can only ever show as off.
//
// It reads once per frame, after the frame's taps and routines (two cheap look-ups), and touches
// the control only when the reading changes: `onState` or `offState` is shown, and `background`
// takes `onColor` or `offColor`.

#include "menus/music_switch.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tw {

class Image;
class SceneObject;

enum class SwitchSource { Sound, Music };

class SwitchStateView final : public Component {
  TW_COMPONENT(SwitchStateView, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override { Refresh(); }
  void OnLateFrame() override { Refresh(); }

  // The state in effect now, as `source` reads it.
  bool ReadState() const;
  bool ShownOn() const { return shownOn; }

  // Editor-set.
  SwitchSource source = SwitchSource::Sound;
  Ref<MusicSwitch> matcherManager;  // the game controller, for the music
  Ref<SceneObject> onState;
  Ref<SceneObject> offState;
  Ref<Image> background;
  Color onColor{1, 1, 1, 1};
  Color offColor{1, 1, 1, 1};

 private:
  void Refresh();

  bool shownOn = false;
  bool shownOnce = false;
};

}  // namespace tw
