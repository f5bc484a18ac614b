#pragma once
// The base of every menu: shown while its scene object is active, hidden while it is not.
// Derived menus override ShowMenu for their extras and call this one for the visibility change
// itself.
//
// The menu pause, used by most derived menus: while the menu is shown scaled time stands still.
// Each menu keeps its own saved time scale, so hiding a menu restores what that same menu found
// when it was shown (a menu shown over another pausing menu saves and restores 0).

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

 protected:
  // Saves the current time scale in `saved`, then stops scaled time.
  void PauseTime(float& saved);
  // Puts back a saved time scale; a negative one (nothing saved yet) leaves time alone.
  void ResumeTime(float saved);
  // The menu pause around a visibility change: when the shown state is to change, shows the menu
  // and pauses into `saved`, or hides it and resumes from `saved`; otherwise does nothing.
  void ShowMenuPausing(bool tgt, float& saved);
};

}  // namespace tw
