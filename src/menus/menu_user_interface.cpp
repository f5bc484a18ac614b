#include "menus/menu_user_interface.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

void MenuUserInterface::ShowMenu(bool tgt) {
  SceneObject& menu = Object();
  // A menu that opens comes over the menus beside it: the pause page opened over a question, a
  // question asked from the pause page.
  SceneObject* parent = menu.Parent();
  if (tgt && parent && menu.SiblingIndex() != parent->ChildCount() - 1) menu.SetParent(parent);
  menu.SetActive(tgt);
}

bool MenuUserInterface::IsShown() const {
  return Object().ActiveSelf();
}

void MenuUserInterface::OnTeardown() {
  ReleaseTime();
}

void MenuUserInterface::HoldTime() {
  GetRuntime().Time().Hold(this);
}

void MenuUserInterface::ReleaseTime() {
  GetRuntime().Time().Release(this);
}

// The scale saved is the one time runs at, not the 0 that another holder may show now: put back,
// that 0 would stop time with nothing left to hold it.
void MenuUserInterface::PauseTime(float& saved) {
  saved = GetRuntime().Time().FreeTimeScale();
  HoldTime();
}

void MenuUserInterface::ResumeTime(float saved) {
  if (saved >= 0) GetRuntime().Time().SetTimeScale(saved);
  ReleaseTime();
}

void MenuUserInterface::ShowMenuPausing(bool tgt, float& saved) {
  // At scale 1, a show saves 1 and sets 0; without this test a second show would save 0, and
  // hiding would leave time stopped.
  if (tgt == IsShown()) return;
  // Qualified to bypass the override: a virtual call would come back here through the derived
  // ShowMenu.
  MenuUserInterface::ShowMenu(tgt);
  if (tgt)
    PauseTime(saved);
  else
    ResumeTime(saved);
}

}  // namespace tw
