#pragma once
// Keys the engine knows. Back-ends map their own key codes onto these; text itself arrives as
// UTF-8 text input, not as keys.

namespace tw {

enum class Key {
  Escape,
  Back,
  Backspace,
  Delete,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Tab,
  Space,
  SelectAll
};

// A component that takes keys while it has the text focus (input fields). Text arrives through
// Component::OnTextInput, the end of focus through Component::OnFocusLost. A key it does not use
// (OnKeyDown returns false) goes on to focus navigation.
class KeyboardTarget {
 public:
  virtual ~KeyboardTarget() = default;
  virtual bool OnKeyDown(Key key) = 0;
};

}  // namespace tw
