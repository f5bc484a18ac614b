#pragma once
// FocusNavigator: the keyboard focus. One Selectable holds it at a time; the arrow keys move it,
// Tab moves it between focus groups (FocusGroup), and Input presses the control that holds it on
// Enter or Space through the same press and release a tap makes.
//
// The rules:
//   - only a control that is shown, interactable and uncovered holds the focus. Uncovered: a press
//     probe at its centre reaches it. One that a scroll view clips counts while the scroll view is
//     uncovered, and is scrolled into view when it takes the focus.
//   - while menus (modal groups) are shown, the topmost one holds the focus: nothing outside it
//     takes the focus, and arrows and Tab stay inside it
//   - Left and Right go to the previous and next control of the group in reading order (rows from
//     the top, each from the left; a row is the controls whose centres lie within the height of
//     its first one); Up and Down go to the row above or below, to the control nearest in x; at
//     the edges the focus stays
//   - Tab goes to the next group in hierarchy order, to the control that last held the focus
//     there, else the group's firstSelected, else its first control in reading order; controls
//     outside any group are a group of their own
//   - a menu that opens takes the focus (its firstSelected, else its first control in reading
//     order); one that closes gives it back to the control that held it before it opened, or the
//     one nearest to where that was; a focused control that is hidden, covered or disabled gives
//     the focus to the nearest control of its group, else of any group
//
// The focus is shown (a ring drawn by the UI system, the Selected tint) after a key moved or used
// it, until the next pointer press. Refresh() does its work only when the hierarchy, the layout or
// a control's interactable flag changed since it last ran.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tw {

class Runtime;
class Selectable;
class FocusGroup;

enum class NavDirection { Left, Right, Up, Down };

class FocusNavigator {
 public:
  explicit FocusNavigator(Runtime& runtime) : runtime_(&runtime) {}

  Selectable* Selected() const;
  // Gives the focus to `control` when it may hold it (nullptr clears the focus); returns whether
  // it holds the focus now.
  bool Select(Selectable* control);
  bool CanHoldFocus(const Selectable& control);

  // The keys' moves. With nothing focused, either one focuses the first group's entry control.
  void Move(NavDirection direction);
  void NextGroup();
  // The back control of the topmost shown menu when it can be pressed now, else nullptr.
  Selectable* CancelControl();
  // The controls that may hold the focus in the group of `member` (FocusGroup or none), in
  // reading order.
  std::vector<Selectable*> ReadingOrderOfGroup(const Selectable& member);

  bool FocusShown() const { return shown_; }
  void SetFocusShown(bool shown);

  // Brings the focus up to date with menus opened and closed and controls hidden, covered or
  // disabled; cheap when nothing changed.
  void Refresh();
  void MarkDirty() { dirty_ = true; }

 private:
  struct OpenMenu {
    Ref<FocusGroup> menu;
    Ref<Selectable> returnTo;  // the focus before the menu opened
    Ref<FocusGroup> returnGroup;
    Vec2 returnAt;           // where returnTo was, for when it is gone
    bool hadReturn = false;  // something held the focus when the menu opened
    bool entered = false;    // the focus went in (a menu with nothing to focus yet is retried)
  };

  void SetSelected(Selectable* control);
  FocusGroup* Trap();
  // CanHoldFocus with the topmost menu already found (nullptr: none).
  bool CanHoldFocusIn(const Selectable& control, const FocusGroup* trap);
  std::vector<FocusGroup*> ShownMenus();
  std::vector<Selectable*> Candidates();
  Selectable* EntryOf(FocusGroup* group, const std::vector<Selectable*>& candidates,
                      bool remembered);
  Selectable* FirstEntry(const std::vector<Selectable*>& candidates);
  Selectable* Nearest(Vec2 at, FocusGroup* preferred, const std::vector<Selectable*>& candidates);
  bool Uncovered(const Selectable& control);
  void ScrollIntoView(const Selectable& control);

  Runtime* runtime_;
  Ref<Selectable> selected_;
  Ref<FocusGroup> selectedGroup_;
  Vec2 selectedAt_;  // the focused control's centre when last seen
  bool hadFocus_ = false;
  std::vector<OpenMenu> menus_;
  std::uint64_t seenStructure_ = ~0ull;
  std::uint64_t seenLayout_ = ~0ull;
  bool dirty_ = true;
  bool shown_ = false;
};

}  // namespace tw
