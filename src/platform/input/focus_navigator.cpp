/*
 * Decides which control holds the keyboard focus and moves it by where controls stand on the
 * screen. Candidates gathers the controls that can hold it, limited to the topmost modal group
 * when one is shown, and Rows arranges them for Move. Refresh brings the focus up to date with
 * menus that opened or closed and controls that vanished; Move, NextGroup and CancelControl run it
 * first. Changes of focus go through SetSelected, which also records the group and position that
 * Refresh falls back on later.
 */
#include "platform/input/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/hit_test.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

// The search starts at the control itself and the nearest group wins, so a nested group takes its
// controls from the outer one. Null means no group, and controls without one are handled together
// as if they shared one.
FocusGroup* GroupOf(const Selectable& control) {
  for (SceneObject* o = &control.Object(); o; o = o->Parent())
    if (auto* group = o->GetComponent<FocusGroup>()) return group;
  return nullptr;
}

// The scroll view whose content holds `control`, if any.
ScrollRect* ScrollViewAround(const Selectable& control) {
  // Being below a scroll view is not enough: a control beside the content, such as a scroll bar,
  // does not move with it. The walk then goes on to scroll views further out.
  for (SceneObject* o = control.Object().Parent(); o; o = o->Parent())
    if (auto* scroll = o->GetComponent<ScrollRect>()) {
      RectTransform* content = scroll->content.get();
      if (content && (&content->Object() == &control.Object() ||
                      control.Object().IsDescendantOf(content->Object())))
        return scroll;
    }
  return nullptr;
}

// A control with its screen centre and height, measured once so that sorting does not ask for them
// again.
struct Placed {
  Selectable* control;
  Vec2 centre;
  float height;
};

// Rows from the top, each from the left.
std::vector<std::vector<Placed>> Rows(const std::vector<Selectable*>& controls) {
  // Sorts by height on the screen, cuts the list into rows, then sorts each row by x. Stable sorts
  // keep controls at equal positions in the order they came.
  std::vector<Placed> placed;
  for (Selectable* c : controls)
    placed.push_back({c, ScreenCenter(c->Object()), ScreenRect(c->Object()).height});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
  std::vector<std::vector<Placed>> rows;
  for (const Placed& p : placed) {
    if (!rows.empty()) {
      // Compared with the row's first control, not its last, so a slanting line of controls does
      // not run together into one row. With a first centre at y 100 and height 40, centres down to
      // 120 join the row.
      const Placed& first = rows.back().front();
      if (p.centre.y <= first.centre.y + first.height / 2) {
        rows.back().push_back(p);
        continue;
      }
    }
    rows.push_back({p});
  }
  for (auto& row : rows)
    std::stable_sort(row.begin(), row.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
  return rows;
}

std::vector<Selectable*> InGroup(const std::vector<Selectable*>& candidates, FocusGroup* group) {
  std::vector<Selectable*> out;
  for (Selectable* c : candidates)
    if (GroupOf(*c) == group) out.push_back(c);
  return out;
}

std::vector<Selectable*> Flatten(const std::vector<std::vector<Placed>>& rows) {
  std::vector<Selectable*> out;
  for (auto& row : rows)
    for (const Placed& p : row) out.push_back(p.control);
  return out;
}

bool Contains(const std::vector<Selectable*>& list, const Selectable* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

// ---- scope ----

std::vector<FocusGroup*> FocusNavigator::ShownMenus() {
  // Collects groups root by root in drawing order and keeps the modal ones. Without a UI system
  // the list is empty.
  std::vector<FocusGroup*> groups;
  if (UiSystem* ui = UiSystem::Of(*runtime_))
    for (SceneObject* root : ui->DrawOrderRoots()) root->GetComponentsInChildren(groups);
  std::erase_if(groups, [](FocusGroup* g) { return !g->modal; });
  return groups;  // drawing order: the topmost last
}

FocusGroup* FocusNavigator::Trap() {
  std::vector<FocusGroup*> menus = ShownMenus();
  return menus.empty() ? nullptr : menus.back();
}

bool FocusNavigator::Uncovered(const Selectable& control) {
  Vec2 centre = ScreenCenter(control.Object());
  // The usual case: a press at the control's centre would go to this very control.
  if (PressTakerAt(*runtime_, centre) == &control) return true;
  // Clipped by its scroll view: reachable while the scroll view itself is.
  ScrollRect* scroll = ScrollViewAround(control);
  RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
  if (!viewport) return false;
  PixelRect view = ScreenRect(viewport->Object());
  // The centre is inside the visible part, yet the press went elsewhere, so something lies over
  // the control and scrolling would not help.
  if (Contains(view, centre)) return false;
  // The control is scrolled out of sight. It counts as reachable if the middle of the viewport
  // shows the scroll view or something inside it, not another object on top.
  SceneObject* top = RaycastTop(*runtime_, ScreenCenter(viewport->Object()));
  return top && (top == &scroll->Object() || top->IsDescendantOf(scroll->Object()));
}

bool FocusNavigator::CanHoldFocus(const Selectable& control) {
  return CanHoldFocusIn(control, Trap());
}

// Takes the trap as an argument so that Candidates can look it up once for the whole list. The
// cheap tests come first, the hit test last.
bool FocusNavigator::CanHoldFocusIn(const Selectable& control, const FocusGroup* trap) {
  if (!control.IsInteractable()) return false;
  if (trap && &control.Object() != &trap->Object() &&
      !control.Object().IsDescendantOf(trap->Object()))
    return false;
  return Uncovered(control);
}

std::vector<Selectable*> FocusNavigator::Candidates() {
  std::vector<Selectable*> all;
  // Found once: each search walks every shown object.
  FocusGroup* trap = Trap();
  if (trap) {
    trap->Object().GetComponentsInChildren(all);
  } else if (UiSystem* ui = UiSystem::Of(*runtime_)) {
    for (SceneObject* root : ui->DrawOrderRoots()) root->GetComponentsInChildren(all);
  }
  std::erase_if(all, [&](Selectable* c) { return !CanHoldFocusIn(*c, trap); });
  return all;
}

// Prefers the control last selected in the group if `remembered` is set, then the group's
// firstSelected, then the first in reading order. The first two count only while they are among
// the candidates, so a hidden or disabled one is passed over.
Selectable* FocusNavigator::EntryOf(FocusGroup* group, const std::vector<Selectable*>& candidates,
                                    bool remembered) {
  std::vector<Selectable*> members = InGroup(candidates, group);
  if (members.empty()) return nullptr;
  if (group && remembered && Contains(members, group->lastSelected.get()))
    return group->lastSelected.get();
  if (group && Contains(members, group->firstSelected.get())) return group->firstSelected.get();
  return Flatten(Rows(members)).front();
}

Selectable* FocusNavigator::FirstEntry(const std::vector<Selectable*>& candidates) {
  return candidates.empty() ? nullptr : EntryOf(GroupOf(*candidates.front()), candidates, true);
}

// Looks in the preferred group first and among all candidates if that group has none. Returns null
// when there are no candidates at all.
Selectable* FocusNavigator::Nearest(Vec2 at, FocusGroup* preferred,
                                    const std::vector<Selectable*>& candidates) {
  std::vector<Selectable*> pool = preferred ? InGroup(candidates, preferred) : candidates;
  if (pool.empty()) pool = candidates;
  Selectable* best = nullptr;
  float bestDistance = INFINITY;
  for (Selectable* c : pool) {
    Vec2 d = ScreenCenter(c->Object()) - at;
    // The squared distance is enough for comparing: an offset of 3 and 4 gives 25. On a tie the
    // earlier candidate stays.
    float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) best = c, bestDistance = distance;
  }
  return best;
}

std::vector<Selectable*> FocusNavigator::ReadingOrderOfGroup(const Selectable& member) {
  return Flatten(Rows(InGroup(Candidates(), GroupOf(member))));
}

// ---- the focus ----

Selectable* FocusNavigator::Selected() const {
  return selected_.get();
}

// Null clears the focus and succeeds. A control that cannot hold the focus is refused, and the
// present focus stays.
bool FocusNavigator::Select(Selectable* control) {
  if (control && !CanHoldFocus(*control)) return false;
  SetSelected(control);
  return true;
}

// Does not check whether the control can hold the focus; callers choose from the candidates or
// check first.
void FocusNavigator::SetSelected(Selectable* control) {
  Selectable* old = selected_.get();
  // Stays true if selected_ later reads as null without a call here, which lets Refresh tell a
  // lost focus from one that was not there.
  hadFocus_ = control != nullptr;
  if (control) {
    selectedGroup_ = GroupOf(*control);
    if (FocusGroup* group = selectedGroup_.get()) group->lastSelected = control;
    // Scrolls before the centre is stored, so selectedAt_ is the place where the control ends up.
    ScrollIntoView(*control);
    selectedAt_ = ScreenCenter(control->Object());
  }
  // Selecting the same control again still updates the group's memory and scrolls it into view,
  // but sends no callbacks.
  if (old == control) return;
  selected_ = control;
  if (UiSystem* ui = UiSystem::Of(*runtime_)) ui->MarkRedraw();
  // While the focus is hidden it moves silently. SetFocusShown sends the callback when it is shown
  // again.
  if (old && shown_) old->OnDeselect();
  if (control && shown_) control->OnSelect();
}

// Hiding keeps the selection and just tells the control to look deselected, so showing it again
// resumes at the same place.
void FocusNavigator::SetFocusShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (Selectable* s = selected_.get()) shown ? s->OnSelect() : s->OnDeselect();
  if (UiSystem* ui = UiSystem::Of(*runtime_)) ui->MarkRedraw();
}

// If Reveal reports a change, layout is brought up to date at once, because SetSelected reads the
// control's position right afterwards.
void FocusNavigator::ScrollIntoView(const Selectable& control) {
  ScrollRect* scroll = ScrollViewAround(control);
  if (scroll && scroll->Reveal(control.Object()))
    if (UiSystem* ui = UiSystem::Of(*runtime_)) ui->EnsureLayout();
}

void FocusNavigator::Move(NavDirection direction) {
  Refresh();
  Selectable* current = selected_.get();
  std::vector<Selectable*> candidates = Candidates();
  // With no usable focus the first key press just lands on the entry control; its direction is not
  // used.
  if (!current || !Contains(candidates, current)) {
    SetSelected(FirstEntry(candidates));
    return;
  }
  // Rows hold the current group alone, so arrows do not leave it; NextGroup does that.
  auto rows = Rows(InGroup(candidates, GroupOf(*current)));
  size_t row = 0, column = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c].control == current) row = r, column = c;
  Selectable* target = nullptr;
  switch (direction) {
    case NavDirection::Left:
      // Left and Right follow reading order across row ends: Left from the first column goes to
      // the last control of the row above. At the very first or last control nothing happens.
      if (column > 0)
        target = rows[row][column - 1].control;
      else if (row > 0)
        target = rows[row - 1].back().control;
      break;
    case NavDirection::Right:
      if (column + 1 < rows[row].size())
        target = rows[row][column + 1].control;
      else if (row + 1 < rows.size())
        target = rows[row + 1].front().control;
      break;
    case NavDirection::Up:
    case NavDirection::Down: {
      bool down = direction == NavDirection::Down;
      if (down ? row + 1 >= rows.size() : row == 0) break;
      // Up and Down take the control nearest in x from the adjacent row. On a tie the left one
      // wins: from x 100, with neighbours at 60 and 140, the one at 60.
      float x = rows[row][column].centre.x, best = INFINITY;
      for (const Placed& p : rows[down ? row + 1 : row - 1])
        if (float d = std::fabs(p.centre.x - x); d < best) best = d, target = p.control;
      break;
    }
  }
  if (target) SetSelected(target);
}

void FocusNavigator::NextGroup() {
  Refresh();
  std::vector<Selectable*> candidates = Candidates();
  if (candidates.empty()) return;
  // Groups in the order their first candidate appears. Controls without a group count as one stop,
  // held as null.
  std::vector<FocusGroup*> groups;
  for (Selectable* c : candidates)
    if (FocusGroup* g = GroupOf(*c); std::find(groups.begin(), groups.end(), g) == groups.end())
      groups.push_back(g);
  Selectable* current = selected_.get();
  if (!current || !Contains(candidates, current)) {
    SetSelected(EntryOf(groups.front(), candidates, true));
    return;
  }
  auto at = std::find(groups.begin(), groups.end(), GroupOf(*current));
  // Wraps round: from the last of three groups, (2 + 1) % 3 gives 0.
  size_t next = (size_t(at - groups.begin()) + 1) % groups.size();
  if (groups[next] == GroupOf(*current)) return;  // one group: nowhere else to go
  SetSelected(EntryOf(groups[next], candidates, true));
}

// Looks at the topmost modal group alone, and gives null if its cancel control is unset or cannot
// hold the focus now.
Selectable* FocusNavigator::CancelControl() {
  Refresh();
  FocusGroup* trap = Trap();
  Selectable* back = trap ? trap->cancelControl.get() : nullptr;
  return back && CanHoldFocus(*back) ? back : nullptr;
}

// ---- keeping up with the scene ----

void FocusNavigator::Refresh() {
  UiSystem* ui = UiSystem::Of(*runtime_);
  std::uint64_t structure = runtime_->StructureVersion();
  std::uint64_t layout = ui ? ui->LayoutPassCount() : 0;
  // Leaves at once if neither the scene's structure nor the layout has changed since the last pass
  // and nothing set dirty_.
  if (!dirty_ && structure == seenStructure_ && layout == seenLayout_) return;
  dirty_ = false;
  // Positions as shown now: the first frame's input comes before its first layout.
  if (ui) ui->EnsureLayout();

  // Menus that closed give the focus back to what held it before the lowest of them opened.
  std::vector<FocusGroup*> shown = ShownMenus();
  auto isShown = [&](FocusGroup* g) {
    return g && std::find(shown.begin(), shown.end(), g) != shown.end();
  };
  bool closed = false;
  OpenMenu back;
  // The index stays put after an erase, since the next menu slides into the freed slot.
  for (size_t i = 0; i < menus_.size();) {
    if (isShown(menus_[i].menu.get())) {
      ++i;
      continue;
    }
    // menus_ is in order of opening, so the first closed entry found is the lowest one.
    if (!closed) back = menus_[i], closed = true;
    // A menu above it that would give the focus back into it gives it further back instead.
    for (size_t j = i + 1; j < menus_.size(); ++j) {
      Selectable* to = menus_[j].returnTo.get();
      FocusGroup* gone = menus_[i].menu.get();
      // Say menu A opened from page control P, and B from a button in A. If A closes while B
      // stays, B now gives the focus back to P.
      if (!to || !gone || to->Object().IsDescendantOf(gone->Object())) {
        menus_[j].returnTo = menus_[i].returnTo;
        menus_[j].returnGroup = menus_[i].returnGroup;
        menus_[j].returnAt = menus_[i].returnAt;
        menus_[j].hadReturn = menus_[i].hadReturn;
      }
    }
    menus_.erase(menus_.begin() + std::ptrdiff_t(i));
  }

  // Menus that opened remember the focus to come back to; the topmost takes it, as soon as it
  // has a control that can hold it.
  for (FocusGroup* menu : shown) {
    bool known = std::any_of(menus_.begin(), menus_.end(),
                             [&](const OpenMenu& m) { return m.menu.get() == menu; });
    if (known) continue;
    // If one menu closes as another opens, the new one inherits the closed one's way back, so
    // closing it returns to the page and not to a control in the menu that is gone.
    OpenMenu entry =
        closed ? back : OpenMenu{{}, selected_, selectedGroup_, selectedAt_, hadFocus_};
    entry.menu = menu;
    entry.entered = false;
    menus_.push_back(entry);
  }
  OpenMenu* top = nullptr;
  // The topmost menu is matched by drawing order, which may differ from the order of opening kept
  // in menus_.
  for (OpenMenu& m : menus_)
    if (!shown.empty() && m.menu.get() == shown.back()) top = &m;

  // Most changes (a label's text, a card turned) leave the focus where it is: one probe at the
  // focused control, and the whole list of candidates only when the focus has to move.
  Selectable* current = selected_.get();
  bool holds = current && CanHoldFocus(*current);
  // The entered flag stays false until a control is found, so a menu that opens with nothing
  // selectable gets another try in a later pass.
  bool enter = top && !top->entered;
  std::vector<Selectable*> candidates;
  // Without a focus to keep or to give back (a player who never used the keys) there is nothing
  // to choose, and the list, a hit test per control, is not made.
  if (enter || (!holds && (closed || current || hadFocus_))) candidates = Candidates();
  // Passes false for `remembered`: a menu that has just opened starts at its firstSelected, not
  // where the player left it last time.
  Selectable* entry = enter ? EntryOf(shown.back(), candidates, false) : nullptr;
  if (entry) {
    top->entered = true;
    SetSelected(entry);
  } else if (closed && !holds) {
    // Tries the control that had the focus before the menu, then the one nearest its old position
    // if there was a focus, and otherwise the usual entry.
    Selectable* to = back.returnTo.get();
    if (to && Contains(candidates, to))
      SetSelected(to);
    else if (back.hadReturn)
      SetSelected(Nearest(back.returnAt, back.returnGroup.get(), candidates));
    else
      SetSelected(FirstEntry(candidates));
  } else if (!holds && (current || hadFocus_)) {
    // The focused control vanished or was covered: its nearest neighbour takes over, from the same
    // group if possible. With no candidates the focus is cleared.
    SetSelected(Nearest(selectedAt_, selectedGroup_.get(), candidates));
  } else if (holds) {
    // The control may have moved with the layout, so its latest position is kept for the day it
    // disappears.
    selectedAt_ = ScreenCenter(current->Object());
  }
  // Read again here, because the layout and scrolling done above can raise these counts
  // themselves. The values from the start would make the next call repeat the work.
  seenStructure_ = runtime_->StructureVersion();
  seenLayout_ = ui ? ui->LayoutPassCount() : 0;
}

}  // namespace tw
