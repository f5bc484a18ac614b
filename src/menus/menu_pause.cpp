/*
 * Runs the pause page: showing it resets the language switch and stops time, and the frame hook
 * rewrites the clock label. ShowMenu spells out the steps of the base class's pausing helper
 * itself, so that the switch is reset between the page becoming active and time stopping.
 */
#include "menus/menu_pause.h"

#include "platform/core/scene_object.h"
#include "platform/text/date_time.h"

namespace tw {

void MenuPause::ShowMenu(bool tgt) {
  if (tgt == IsShown()) return;
  MenuUserInterface::ShowMenu(tgt);
  if (tgt) {
    // Every visit starts with the switch off. A page built without it still pauses.
    if (tglClearSavedLangPrefOnExit) tglClearSavedLangPrefOnExit->SetIsOn(false);
    PauseTime(originalTimeScale);
  } else {
    ResumeTime(originalTimeScale);
  }
}

void MenuPause::ShowQRCodeLarge(int idx, bool tgt) {
  const Ref<Button>* picture = idx == 1   ? &btnQRCode01Large
                               : idx == 2 ? &btnQRCode02Large
                                          : nullptr;
  // Two separate tests: `picture` is null for an unknown index, while `*picture` is empty when the
  // scene sets no such button.
  if (picture && *picture) (*picture)->Object().SetActive(tgt);
}

void MenuPause::Fields(FieldVisitor& v) {
  v.Field("txtDateTime", txtDateTime);
  v.Field("btnQRCode01Large", btnQRCode01Large);
  v.Field("btnQRCode02Large", btnQRCode02Large);
  v.Field("tglClearSavedLangPrefOnExit", tglClearSavedLangPrefOnExit);
  v.Field("originalTimeScale", originalTimeScale);
}

void MenuPause::OnStart() {
  if (btnQRCode01Large) ShowQRCodeLarge(1, false);
  if (btnQRCode02Large) ShowQRCodeLarge(2, false);
}

void MenuPause::OnFrame() {
  if (txtDateTime) txtDateTime->SetText(LocalDateTimeNow());
}

}  // namespace tw
