// The play scene's about and privacy pages, and their prose as authored.

#include <string>

#include "localisation/localized_format.h"
#include "menus/menu_about.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/text/format.h"
#include "platform/ui/bind.h"
#include "scenes/matcher_parts.h"

namespace tw::matcher {

using namespace palette;

namespace {

// The pages' texts as authored (the English string table holds the same).
constexpr const char* kAboutContent =
    "Tarnwell Match is a memory game for one player. Turn the cards over one at a time and "
    "find the two or three that show the same picture, in as little time and with as few "
    "moves as you can.\n"
    "\n"
    "Eighteen levels in six stages: some give you only a few seconds for each try, some "
    "shuffle the cards every now and then, and two stages ask for three of a kind.\n"
    "\n"
    "Your three best results of every level, by time and by moves, are kept on this device. "
    "Made by the Tarnwell team; for news and help, scan the codes on the pause page.";
constexpr const char* kPrivacyContent =
    "Tarnwell Match keeps only your language, your sound and music settings and your best "
    "results, in the settings store on this device. It keeps nothing else.\n"
    "\n"
    "The game collects no personal data and sends nothing anywhere: it makes no connection to "
    "the internet of its own. The QR codes on the pause page and the banner for our other "
    "games lead to a web page only when you scan or tap them yourself.";
// The privacy page's last paragraph, true where the game runs: what removing it leaves behind.
constexpr const char* kRemovalDevice = "Removing the game removes everything it has stored.";
constexpr const char* kRemovalDesktop =
    "Removing the game's package leaves what it has stored in your folder {0}: delete that folder "
    "to remove it too.";
constexpr const char* kRemovalBrowser =
    "It keeps them in this browser's storage for the game's page: clearing the page's site data "
    "removes everything it has stored.";

// `version` adds the game's version under the title.
MenuAbout& BuildAbout(SceneObject& menu, const std::string& title, std::string titleKey,
                      const std::string& content, std::string contentKey,
                      const std::string& version = "") {
  SceneObject& panel = MenuPanel(menu, 820, "", "");
  auto& about = menu.AddComponent<MenuAbout>();
  // The labels carry the texts (localised); blank strings leave them as they are.
  about.title = "";
  about.buttonText = "";
  about.multilineContent = "";
  about.txtTitle =
      &OneLine(Localized(Label(Node(panel, "txtTitle", {24, 20, kWidth - 80, 56}), title, 34, kInk,
                               FontStyle::Bold, TextAnchor::MiddleCenter),
                         std::move(titleKey)),
               20);
  float top = 96;
  if (!version.empty()) {
    LocalizedFormatted(Caption(Node(panel, "txtAboutVersion", {24, 76, kWidth - 80, 32}), "", 20,
                               TextAnchor::MiddleCenter),
                       "ABOUT_VERSION", "Version {0}", {version});
    top = 124;
  }
  about.txtContent = &Label(Node(panel, "txtContent", {40, top, kWidth - 112, 680 - top}), content,
                            24, kInk, FontStyle::Normal, TextAnchor::UpperLeft);
  // Without a key the content is given in the run's language already.
  if (!contentKey.empty()) Localized(*about.txtContent, std::move(contentKey));
  Button& ok = CommandButton(panel, "btnOK", {(kWidth - 32) / 2 - 140, 704, 280, 92}, "OK",
                             "BUTTON_OK", TW_BIND(&about, MenuAbout::ShowMenu, false), kAccent);
  about.txtButton = &ButtonLabel(ok);
  MenuFocus(menu, &ok);
  return about;
}

// The privacy page's text for the platform the game runs on, in the run's language: a desktop
// package leaves the player's folder behind when it is removed, and says where it is.
std::string PrivacyContent(Runtime& rt) {
  const RuntimePlatform platform = Application::Get(rt).Platform();
  std::string removal;
  if (platform == RuntimePlatform::WebGLPlayer)
    removal = LocalizedOr("PRIVACY_REMOVAL_BROWSER", kRemovalBrowser);
  else if (const std::string folder = PlayerDataFolder(platform); !folder.empty()) {
    const FormatArg where[] = {folder};
    removal = Format(LocalizedOr("PRIVACY_REMOVAL_DESKTOP", kRemovalDesktop), where);
  } else
    removal = LocalizedOr("PRIVACY_REMOVAL_DEVICE", kRemovalDevice);
  return LocalizedOr("PRIVACY_CONTENT", kPrivacyContent) + "\n\n" + removal;
}

}  // namespace

MenuAbout& BuildAboutPage(SceneObject& menu) {
  return BuildAbout(menu, "About Tarnwell Match", "ABOUT_TITLE", kAboutContent, "ABOUT_CONTENT",
                    Application::Get(menu.GetRuntime()).Version());
}

MenuAbout& BuildPrivacyPage(SceneObject& menu) {
  return BuildAbout(menu, "Privacy policy", "PRIVACY_TITLE", PrivacyContent(menu.GetRuntime()), "");
}

}  // namespace tw::matcher
