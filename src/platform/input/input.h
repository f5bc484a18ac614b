#pragma once
// The Input service: the one place pointer, wheel, text and key input enters the engine.
//
// Back-ends, the driver and tests inject events; they queue until the frame's input step
// (RunFrameStep), which dispatches them in order:
//
//   press    the topmost shown raycast target under the pointer is hit; the press goes to the
//            first component on it or its ancestors whose OnPointerDown takes it
//   release  OnPointerUp to the press's taker, then OnPointerClick when the release hits the same
//            taker (a press on one button and a release on another clicks neither)
//   move     OnPointerDrag to the press's taker; once the pointer has moved past the drag
//            threshold, to the ScrollRect under the press instead, and the press no longer clicks
//   wheel    OnScroll to the first taker under the pointer that accepts it
//   text     OnTextInput of the focused component; keys to it when it is a KeyboardTarget
//   keys     also recorded for GetKeyDown and the virtual buttons ("Cancel": Escape or Back;
//            "Submit": Enter), which are down in the frame their key was pressed
//
// A field takes the focus itself when clicked (SetFocus); a press taken by anything else, or by
// nothing, ends the focus. Positions are screen pixels, origin top left, y down.
//
// A tap as a user makes it: InjectTap(ScreenCenter(object)), run a frame, then LastPressTarget()
// is what took it (PointerTargetAt in hit_test.h answers the same without pressing).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/input/keys.h"
#include "platform/input/pointer_event.h"

namespace tw {

class Input final : public Service {
 public:
  explicit Input(Runtime& runtime) : runtime_(&runtime) {}

  // ---- injection ----
  void InjectPointerDown(Vec2 pixel, int pointerId = 0);
  void InjectPointerMove(Vec2 pixel, int pointerId = 0);
  void InjectPointerUp(Vec2 pixel, int pointerId = 0);
  // `notches.y` > 0 scrolls up.
  void InjectWheel(Vec2 pixel, Vec2 notches);
  void InjectText(std::string utf8);
  void InjectKeyDown(Key key);
  void InjectKeyUp(Key key);
  // A press and release at one point, both in the next input step.
  void InjectTap(Vec2 pixel, int pointerId = 0);

  // ---- queries (about the current frame) ----
  bool GetButtonDown(std::string_view button) const;
  bool GetButton(std::string_view button) const;
  bool GetButtonUp(std::string_view button) const;
  bool GetKeyDown(Key key) const { return Has(down_, key); }
  bool GetKey(Key key) const { return Has(held_, key); }
  bool GetKeyUp(Key key) const { return Has(up_, key); }
  Vec2 PointerPosition() const { return pointerPosition_; }
  // The object that took the last press (or nullptr when nothing did or it is gone).
  SceneObject* LastPressTarget() const { return lastPressTarget_.get(); }
  // Its path when it took the press (nullopt when nothing did); kept after the object is gone.
  const std::optional<std::string>& LastPressTargetPath() const { return lastPressTargetPath_; }
  // The object whose component received the last click, if it is still there.
  SceneObject* LastClickTarget() const { return lastClickTarget_.get(); }

  // ---- keyboard focus ----
  Component* Focused() const { return focused_.get(); }
  // True while a text field has the focus: back-ends start their text input then.
  bool WantsTextInput() const { return focused_.get() != nullptr; }
  void SetFocus(Component* component);
  void ClearFocus() { SetFocus(nullptr); }

  // ---- the frame step ----
  void RunFrameStep();
  bool HasPendingEvents() const { return !queue_.empty(); }

  // Pixels the pointer must move before a press becomes a drag.
  float dragThreshold = 10;

 private:
  struct Event {
    enum class Type { Down, Move, Up, Wheel, Text, KeyDown, KeyUp } type;
    Vec2 position;
    Vec2 notches;
    int pointerId = 0;
    Key key = Key::Escape;
    std::string text;
  };
  struct Press {
    Ref<Component> taker;
    Ref<Component> dragTarget;  // the ScrollRect under the press
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };

  static bool Has(const std::vector<Key>& keys, Key key);
  void Dispatch(const Event& e);
  void PointerDown(const Event& e);
  void PointerMove(const Event& e);
  void PointerUp(const Event& e);
  void Wheel(const Event& e);
  void KeyDown(Key key);
  void KeyUp(Key key);
  PointerEvent MakeEvent(const Event& e, const Press* press, const Component* receiver) const;

  Runtime* runtime_;
  std::vector<Event> queue_;
  std::map<int, Press> presses_;
  std::vector<Key> held_;
  std::vector<Key> down_;
  std::vector<Key> up_;
  Vec2 pointerPosition_{};
  Ref<Component> focused_;
  Ref<SceneObject> lastPressTarget_;
  std::optional<std::string> lastPressTargetPath_;
  Ref<SceneObject> lastClickTarget_;
};

}  // namespace tw
