#pragma once
// The base of every menu: shown while its scene object is active, hidden while it is not.
// Derived menus override ShowMenu for their extras and call this one for the visibility change
// itself.
//
// The menu pause, used by most derived menus: while the menu is shown scaled time stands still.
// A shown menu holds scaled time (Clock::Hold), so time runs again only when the last menu, or
// anything else holding it, lets go, whatever the order they close in. Each menu keeps the scale
// it found time set to run at when it was shown and puts that back when it is hidden.

#include "platform/core/component.h"

namespace tw {

class MenuUserInterface : public Component {
  TW_COMPONENT(MenuUserInterface, Component)
 public:
  // Shows or hides the menu's object; it neither looks at the current state nor at time. A menu
  // shown is drawn over its sibling menus.
  virtual void ShowMenu(bool tgt);
  // The object's own active flag: a menu counts as shown even under a hidden parent.
  bool IsShown() const;
  // A menu destroyed while shown lets go of time.
  void OnTeardown() override;

 protected:
  // This menu holds scaled time, or lets go of it.
  void HoldTime();
  void ReleaseTime();
  // Saves the scale time runs at in `saved`, then holds time.
  void PauseTime(float& saved);
  // Puts back a saved time scale, then lets go; a negative one (nothing saved yet) leaves the
  // scale alone.
  void ResumeTime(float saved);
  // The menu pause around a visibility change: when the shown state is to change, shows the menu
  // and pauses into `saved`, or hides it and resumes from `saved`; otherwise does nothing.
  void ShowMenuPausing(bool tgt, float& saved);
};

}  // namespace tw
