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
//   wheel    OnScroll to the first taker under the pointer that accepts it; a scroll view is under
//            the pointer anywhere over its viewport (WheelTargetAt)
//   hover    the mouse pointer's moves (pointer 0, pressed or not) tell the component that would
//            take a press under it OnPointerEnter and the one it left OnPointerExit; a change of
//            the scene under a still pointer (a menu opening over it) does the same
//   text     OnTextInput of the text-focused component
//   keys     first to the text-focused component when it is a KeyboardTarget; a key it does not
//            use goes to focus navigation (FocusNavigator): arrows and Tab move the keyboard
//            focus, Enter and Space press the focused control, Cancel (Escape, Back) presses the
//            back control of the topmost shown menu. Keys are recorded for GetKeyDown and the
//            virtual buttons ("Cancel": Escape or Back; "Submit": Enter), which are down in the
//            frame their key was pressed, except a key that navigation used: the game sees
//            nothing of that press until its release, so a menu closed by Escape does not also
//            open the game's pause page.
//
// A keyboard press is a press and release at the centre of the control through the same steps as
// a tap (pointer id kKeyboardPointerId). A pointer press on a Selectable gives it the keyboard
// focus, not shown until a key is used again.
//
// A field takes the text focus itself when clicked (SetFocus); a press taken by anything else, or
// by nothing, ends it, and so does the keyboard focus moving elsewhere. Positions are screen
// pixels, origin top left, y down.
//
// A tap as a user makes it: InjectTap(ScreenCenter(object)), run a frame, then LastPressTarget()
// is what took it (PointerTargetAt in hit_test.h answers the same without pressing).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keys.h"
#include "platform/core/pointer_event.h"
#include "platform/core/runtime.h"
#include "platform/input/focus_navigator.h"

namespace tw {

class Selectable;

class Input final : public Service {
 public:
  explicit Input(Runtime& runtime) : runtime_(&runtime) {}

  // ---- injection ----
  void InjectPointerDown(Vec2 pixel, int pointerId = 0);
  void InjectPointerMove(Vec2 pixel, int pointerId = 0);
  void InjectPointerUp(Vec2 pixel, int pointerId = 0);
  // The mouse pointer left the window: nothing is hovered.
  void InjectPointerLeave();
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

  // ---- keyboard focus and text focus ----
  // The control that holds the keyboard focus (see FocusNavigator).
  FocusNavigator& Navigation() { return navigation_; }
  // What the mouse pointer hovers, if anything.
  Component* Hovered() const { return hovered_.get(); }
  // The text focus: the field that takes typed text.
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
    enum class Type { Down, Move, Up, Leave, Wheel, Text, KeyDown, KeyUp } type;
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
  // Focus navigation's part of a key press; true when it used the key.
  bool Navigate(Key key);
  void PressWithKeyboard(Selectable& control);
  void UpdateHover();
  PointerEvent MakeEvent(const Event& e, const Press* press, const Component* receiver) const;

  Runtime* runtime_;
  std::vector<Event> queue_;
  std::map<int, Press> presses_;
  std::vector<Key> held_;
  std::vector<Key> down_;
  std::vector<Key> up_;
  std::vector<Key> used_;  // pressed keys that navigation used, until their release
  Vec2 pointerPosition_{};
  Vec2 hoverPosition_{};
  bool pointerInside_ = false;  // the mouse pointer is over the window
  std::uint64_t hoverStructure_ = ~0ull;
  std::uint64_t hoverLayout_ = ~0ull;
  Ref<Component> hovered_;
  Ref<Component> focused_;
  FocusNavigator navigation_{*runtime_};
  Ref<SceneObject> lastPressTarget_;
  std::optional<std::string> lastPressTargetPath_;
  Ref<SceneObject> lastClickTarget_;
};

}  // namespace tw
