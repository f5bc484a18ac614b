// The play scene's pause page: the date and time, two QR codes that enlarge, the switch that asks
// for the language again, and the way to the about and privacy pages.

#include <string>
#include <string_view>

#include "game/matcher_manager.h"
#include "menus/menu_about.h"
#include "menus/menu_pause.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/bind.h"
#include "platform/ui/image.h"
#include "platform/ui/qr_code.h"
#include "platform/ui/toggle.h"
#include "scenes/matcher_parts.h"
#include "scenes/web_pages.h"

namespace tw::matcher {

using namespace palette;

namespace {

// A QR code picture that enlarges when pressed, and the enlarged picture that closes when pressed.
void QrCode(SceneObject& panel, SceneObject& menu, MenuPause& pause, int index, float x,
            std::string_view url, const std::string& caption, std::string key, SpritePtr sprite) {
  // The number goes into each object's name, so index 1 gives "btnQRCode01" and
  // "btnQRCode01Large". The leading zero is fixed, which suits single digits only, and below any
  // index other than 1 is wired as the second code.
  const std::string n = "0" + std::to_string(index);
  SceneObject& small = Node(panel, "btnQRCode" + n, {x, 176, 200, 200});
  Picture(small, sprite);
  small.AddComponent<Button>().onClick.AddPersistentListener(
      index == 1 ? TW_BIND(&pause, MenuPause::ShowQRCode01Large, true)
                 : TW_BIND(&pause, MenuPause::ShowQRCode02Large, true));
  Localized(Caption(Node(panel, "QRCodeCaption" + n, {x - 30, 380, 260, 36}), caption, 22,
                    TextAnchor::MiddleCenter),
            std::move(key));
  // The address is also printed in plain text, from the same string the caller encodes, for
  // players who can't scan. Caption and address are widened evenly about the code: at x = 72 all
  // three centre on 172.
  Caption(Node(panel, "QRCodeUrl" + n, {x - 60, 418, 320, 30}), std::string(url), 18,
          TextAnchor::MiddleCenter);

  // Over the whole page; pressing anywhere on it closes it.
  SceneObject& large = Filling(menu, "btnQRCode" + n + "Large");
  Picture(large, nullptr, {kShade.r, kShade.g, kShade.b, 0.94f});  // the page hardly shows through
  Button& close = large.AddComponent<Button>();
  close.onClick.AddPersistentListener(index == 1
                                          ? TW_BIND(&pause, MenuPause::ShowQRCode01Large, false)
                                          : TW_BIND(&pause, MenuPause::ShowQRCode02Large, false));
  // The picture takes no presses, so one on the code itself reaches the shade behind it, which
  // carries the closing button.
  SceneObject& picture = large.AddChild("Picture");
  picture.Rect().SetSizeDelta({600, 600});
  Picture(picture, sprite).SetRaycastTarget(false);
  // The enlarged picture has a focus group of its own, so while it is up the keys work its closing
  // button and not the page underneath.
  MenuFocus(large);
  large.SetActive(false);  // shown only when asked for
  // The strip lies 310 to 360 below the middle; a centred picture of 600 ends at 300, which leaves
  // a gap of 10.
  Localized(Caption(Anchor(large.AddChild("Hint"), {0, 0.5f}, {1, 0.5f}, {0, -360}, {0, -310}),
                    "Tap to close", 24, TextAnchor::MiddleCenter, kInk),
            "PAUSE_QR_CLOSE_HINT");
  if (index == 1)
    pause.btnQRCode01Large = &close;
  else
    pause.btnQRCode02Large = &close;
}

}  // namespace

// The about and privacy pages must be built first, since the buttons here bind to them directly.
MenuPause& BuildPause(SceneObject& menu, MatcherManager& manager, MenuAbout& about,
                      MenuAbout& privacy) {
  SceneObject& panel = MenuPanel(menu, 820, "Paused", "PAUSE_TITLE");
  auto& pause = menu.AddComponent<MenuPause>();
  pause.txtDateTime = &Label(Node(panel, "txtDateTime", {kMargin, 96, kWidth - 4 * kMargin, 52}),
                             "", 32, kGold, FontStyle::Bold, TextAnchor::MiddleCenter);

  const std::string folder = QrCodeFolder();
  const float inner = kWidth - 2 * kMargin;
  // With an inner width of 688 the codes centre on its quarters, 172 and 516, so they start at 72
  // and 416. One sprite serves both the small and the enlarged picture.
  QrCode(panel, menu, pause, 1, inner / 4 - 100, kWebsiteUrl, "Our website", "PAUSE_QR_WEBSITE",
         MakeQrCodeSprite(kWebsiteUrl, folder));
  QrCode(panel, menu, pause, 2, 3 * inner / 4 - 100, kSupportUrl, "Help and support",
         "PAUSE_QR_SUPPORT", MakeQrCodeSprite(kSupportUrl, folder));

  SceneObject& toggleObject = Node(panel, "tglClearSavedLangPrefOnExit", {32, 470, inner - 64, 64});
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  SceneObject& box = Node(toggleObject, "Box", {0, 6, 52, 52});
  toggle.targetGraphic = &Picture(box, nullptr, kInk);
  // Ticked: a tick in the box, not a filled square that reads as a button.
  SceneObject& check = Anchor(box.AddChild("Checkmark"), {0, 0}, {1, 1}, {2, 2}, {-2, -2});
  toggle.graphic = &Picture(check, SpriteFolder(menu.GetRuntime(), "ui")("check"), kAccent);
  toggle.graphic->SetRaycastTarget(false);
  Text& toggleLabel =
      Localized(Label(Node(toggleObject, "Label", {68, 0, inner - 64 - 68, 64}),
                      "Ask for the language again next time", 24, kInk, FontStyle::Normal),
                "PAUSE_CLEAR_LANGUAGE");
  toggleLabel.SetRaycastTarget(true);  // a press on the words flips the switch too
  // The switch hands its new state straight to the manager with every change; the page keeps no
  // copy.
  toggle.onValueChanged.AddPersistentListener(
      TW_BIND_VALUE(bool, &manager, MatcherManager::SetClearSavedLangPrefOnExit));
  pause.tglClearSavedLangPrefOnExit = &toggle;

  // Three equal buttons with two gaps fill the row: (688 - 64 - 16) / 3 is about 202.7, so the
  // last ends at 656, in line with the wide button below.
  const float third = (inner - 64 - 2 * kGap) / 3;
  // Opening either page leaves this one showing, so closing it brings the player back here.
  CommandButton(panel, "btnAbout", {32, 568, third, 84}, "About", "BUTTON_ABOUT",
                TW_BIND(&about, MenuAbout::ShowMenu, true));
  CommandButton(panel, "btnPrivacyPolicy", {32 + third + kGap, 568, third, 84}, "Privacy policy",
                "BUTTON_PRIVACY", TW_BIND(&privacy, MenuAbout::ShowMenu, true));
  CommandButton(panel, "btnQuit", {32 + 2 * (third + kGap), 568, third, 84}, "Quit", "BUTTON_QUIT",
                TW_BIND(&manager, MatcherManager::Quit), {0.55f, 0.22f, 0.25f, 1});
  Button& resume =
      CommandButton(panel, "btnResume", {32, 680, inner - 64, 96}, "Back to the game",
                    "BUTTON_RESUME", TW_BIND(&pause, MenuPause::ShowMenu, false), kAccent);
  MenuFocus(menu, &resume);
  return pause;
}

}  // namespace tw::matcher
