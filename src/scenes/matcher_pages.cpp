// The play scene's about and privacy pages. Their prose is written once, in the string tables;
// the pages are authored with the English table's (AuthoredEnglish).

#include <string>

#include "localisation/authored_english.h"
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

// The run's language's text for `key`, else the English table's.
std::string Authored(const std::string& key) {
  return LocalizedOr(key, AuthoredEnglish(key));
}

// The privacy page's text for the platform the game runs on, in the run's language: a desktop
// package leaves the player's folder behind when it is removed, and says where it is.
std::string PrivacyContent(Runtime& rt) {
  const RuntimePlatform platform = Application::Get(rt).Platform();
  std::string removal;
  if (platform == RuntimePlatform::WebGLPlayer)
    removal = Authored("PRIVACY_REMOVAL_BROWSER");
  else if (const std::string folder = PlayerDataFolder(platform); !folder.empty()) {
    const FormatArg where[] = {folder};
    removal = Format(Authored("PRIVACY_REMOVAL_DESKTOP"), where);
  } else
    removal = Authored("PRIVACY_REMOVAL_DEVICE");
  return Authored("PRIVACY_CONTENT") + "\n\n" + removal;
}

}  // namespace

MenuAbout& BuildAboutPage(SceneObject& menu) {
  return BuildAbout(menu, "About Tarnwell Match", "ABOUT_TITLE", AuthoredEnglish("ABOUT_CONTENT"),
                    "ABOUT_CONTENT", Application::Get(menu.GetRuntime()).Version());
}

MenuAbout& BuildPrivacyPage(SceneObject& menu) {
  return BuildAbout(menu, "Privacy policy", "PRIVACY_TITLE", PrivacyContent(menu.GetRuntime()), "");
}

}  // namespace tw::matcher
