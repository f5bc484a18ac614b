#pragma once
// What a component's pointer hooks receive.
//
// The engine's one input dispatch (Input::RunFrameStep) sends these; components never read raw
// pointer state. Positions are screen pixels, origin top left, y down; `canvasDelta` is the move
// in the layout units of the receiver's canvas (y up), which is what scrolling needs.
//
// Probing: hit queries (PointerTargetAt, the driver's "hit") ask OnPointerDown with `probe` set.
// A component then only answers whether it would take the press and changes nothing.

#include "platform/core/math.h"

namespace tw {

// The pointer id of a press made by the keyboard (Enter or Space on the focused control, Cancel on
// a menu's back control): it goes through the same press and release as a tap.
inline constexpr int kKeyboardPointerId = -1;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // pixels
  Vec2 pressPosition;  // pixels, where the press began
  Vec2 delta;          // pixels since the last event of this pointer
  Vec2 canvasDelta;    // layout units of the receiver's canvas, y up
  Vec2 scrollDelta;    // wheel notches; y > 0 scrolls up (towards the top of the content)
  bool probe = false;  // see above
};

}  // namespace tw
