#pragma once
// The yes/no question. Its user writes the title and message, replaces the run-time listeners of
// Yes_Clicked with the action to run, then shows the menu. While shown, scaled time stands still.
//
// A pressed button hides the menu first (unless told not to), so the event's listeners run with
// time already restored; one that opens another pausing menu makes that menu save the restored
// value.

#include <string>

#include "menus/menu_user_interface.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

class MenuConfirmation : public MenuUserInterface {
  TW_COMPONENT(MenuConfirmation, MenuUserInterface)
 public:
  // Acts only when the shown state changes: on show saves the time scale and stops time, on hide
  // puts the saved one back.
  void ShowMenu(bool tgt) override;

  // Each reads and writes one widget; a missing widget reads empty and ignores writes.
  std::string TitleText() const;
  void SetTitleText(const std::string& value);
  std::string MessageText() const;
  void SetMessageText(const std::string& value);
  SpritePtr YesImage() const;
  void SetYesImage(SpritePtr value);
  std::string YesText() const;
  void SetYesText(const std::string& value);
  SpritePtr NoImage() const;
  void SetNoImage(SpritePtr value);
  std::string NoText() const;
  void SetNoText(const std::string& value);

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // Editor-set.
  Ref<Text> txtTitle;
  Ref<Text> txtMessage;
  Ref<Button> btnYes;
  bool closeMenuOnYes = true;
  Ref<Image> imgYes;
  Ref<Text> txtYes;
  Event Yes_Clicked;
  Ref<Button> btnNo;
  bool closeMenuOnNo = true;
  Ref<Image> imgNo;
  Ref<Text> txtNo;
  Event No_Clicked;

 private:
  void YesHandler();
  void NoHandler();

  float originalTimeScale = -1;  // negative: never shown, nothing to restore
};

}  // namespace tw
