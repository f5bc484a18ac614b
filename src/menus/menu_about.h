#pragma once
// A page of text with a title and one button (the about page, the privacy-policy page). While
// shown, scaled time stands still.

#include <string>

#include "menus/menu_user_interface.h"
#include "platform/ui/text.h"

namespace tw {

class MenuAbout : public MenuUserInterface {
  TW_COMPONENT(MenuAbout, MenuUserInterface)
 public:
  // Acts only when the shown state changes: on show saves the time scale and stops time, on hide
  // puts the saved one back.
  void ShowMenu(bool tgt) override;

  void Fields(FieldVisitor& v) override;
  // Writes the three strings into their labels; a blank string leaves the scene's text.
  void OnStart() override;

  // Editor-set.
  std::string title = "ABOUT";
  std::string buttonText = "OK";
  std::string multilineContent;
  Ref<Text> txtTitle;
  Ref<Text> txtContent;
  Ref<Text> txtButton;

 private:
  float originalTimeScale = -1;  // negative: never shown, nothing to restore
};

}  // namespace tw
