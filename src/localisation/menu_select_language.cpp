#include "localisation/menu_select_language.h"

namespace tw {

void MenuSelectLanguage::ShowMenu(bool tgt) {
  if (tgt != IsShown()) MenuUserInterface::ShowMenu(tgt);
}

void MenuSelectLanguage::Fields(FieldVisitor& v) {
  v.Field("btnChinese", btnChinese);
  v.Field("Chinese_Clicked", Chinese_Clicked);
  v.Field("btnEnglish", btnEnglish);
  v.Field("English_Clicked", English_Clicked);
  v.Field("btnJapanese", btnJapanese);
  v.Field("Japanese_Clicked", Japanese_Clicked);
  v.Field("LanguageSelected", LanguageSelected);
  v.Field("languageSelected", languageSelected);
}

void MenuSelectLanguage::OnStart() {
  // The handlers hold the menu by handle: a button may outlive it.
  Ref<MenuSelectLanguage> self(this);
  auto wire = [&self](const Ref<Button>& button, void (MenuSelectLanguage::*handler)()) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  wire(btnChinese, &MenuSelectLanguage::ChineseHandler);
  wire(btnEnglish, &MenuSelectLanguage::EnglishHandler);
  wire(btnJapanese, &MenuSelectLanguage::JapaneseHandler);
}

void MenuSelectLanguage::Choose(int language, Event& ownEvent) {
  languageSelected = language;
  ShowMenu(false);
  // A listener of the first event may take the menu away; the second then has no one to tell.
  Ref<MenuSelectLanguage> self(this);
  ownEvent.Invoke();
  if (self) LanguageSelected.Invoke();
}

}  // namespace tw
