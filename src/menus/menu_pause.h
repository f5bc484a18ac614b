#pragma once
// The pause page: a live clock, two QR-code pictures that can be enlarged, and the switch that
// makes the game forget the chosen language when it is left. While shown, scaled time stands
// still; the clock reads the wall clock, so it keeps running.

#include "menus/menu_user_interface.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace tw {

class MenuPause : public MenuUserInterface {
  TW_COMPONENT(MenuPause, MenuUserInterface)
 public:
  // Acts only when the shown state changes. On show the switch goes off (its listeners hear of
  // it), then the time scale is saved and time stops; on hide the saved one is put back.
  void ShowMenu(bool tgt) override;

  // Shows or hides enlarged picture 1 or 2; any other index, or a missing picture, does nothing.
  void ShowQRCodeLarge(int idx, bool tgt);
  void ShowQRCode01Large(bool tgt) { ShowQRCodeLarge(1, tgt); }
  void ShowQRCode02Large(bool tgt) { ShowQRCodeLarge(2, tgt); }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  // Editor-set.
  Ref<Text> txtDateTime;
  Ref<Button> btnQRCode01Large;
  Ref<Button> btnQRCode02Large;
  Ref<Toggle> tglClearSavedLangPrefOnExit;

 private:
  float originalTimeScale = -1;  // negative: never shown, nothing to restore
};

}  // namespace tw
