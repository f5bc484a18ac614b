#pragma once
// The language menu of the start-up scene: one button per language. A press records the language,
// hides the menu and then announces the choice, first through the button's own event and then
// through LanguageSelected, so that every listener sees the menu hidden and the choice set.
//
// This menu leaves the time scale alone.

#include "menus/menu_user_interface.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"

namespace tw {

class MenuSelectLanguage : public MenuUserInterface {
  TW_COMPONENT(MenuSelectLanguage, MenuUserInterface)
 public:
  // Acts only when the shown state changes.
  void ShowMenu(bool tgt) override;
  // The language index of the last choice (0 English, 1 Chinese, 2 Japanese), -1 before any.
  int GetLanguageSelected() const { return languageSelected; }

  void Fields(FieldVisitor& v) override;
  // Each present button answers this menu only: run-time listeners left on it go.
  void OnStart() override;

  // Editor-set.
  Ref<Button> btnChinese;
  Event Chinese_Clicked;
  Ref<Button> btnEnglish;
  Event English_Clicked;
  Ref<Button> btnJapanese;
  Event Japanese_Clicked;
  Event LanguageSelected;

 private:
  void ChineseHandler() { Choose(1, Chinese_Clicked); }
  void EnglishHandler() { Choose(0, English_Clicked); }
  void JapaneseHandler() { Choose(2, Japanese_Clicked); }
  void Choose(int language, Event& ownEvent);

  int languageSelected = -1;
};

}  // namespace tw
