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

void MenuUserInterface::PauseTime(float& saved) {
  Clock& clock = GetRuntime().Time();
  saved = clock.TimeScale();
  clock.SetTimeScale(0);
}

void MenuUserInterface::ResumeTime(float saved) {
  if (saved >= 0) GetRuntime().Time().SetTimeScale(saved);
}

void MenuUserInterface::ShowMenuPausing(bool tgt, float& saved) {
  if (tgt == IsShown()) return;
  MenuUserInterface::ShowMenu(tgt);
  if (tgt)
    PauseTime(saved);
  else
    ResumeTime(saved);
}

}  // namespace tw
