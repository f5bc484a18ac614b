// The play scene's yes/no question; the controller writes each question's title and message.

#include <string>

#include "menus/menu_confirmation.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "scenes/matcher_parts.h"

namespace tw::matcher {

using namespace palette;

MenuConfirmation& BuildConfirmation(SceneObject& menu) {
  SceneObject& panel = MenuPanel(menu, 480, "", "");
  auto& confirmation = menu.AddComponent<MenuConfirmation>();
  const float inner = kWidth - 2 * kMargin;
  // The controller writes the title and the message of each question.
  confirmation.txtTitle = &Label(Node(panel, "txtTitle", {24, 24, inner - 48, 56}), "", 34, kInk,
                                 FontStyle::Bold, TextAnchor::MiddleCenter);
  confirmation.txtMessage = &Label(Node(panel, "txtMessage", {40, 100, inner - 80, 200}), "", 28,
                                   kInk, FontStyle::Normal, TextAnchor::MiddleCenter);
  const float half = (inner - 80 - 24) / 2;
  auto answer = [&](std::string name, float x, const std::string& text, std::string key,
                    Color color, Ref<Button>& button, Ref<Image>& image, Ref<Text>& label) {
    SceneObject& object = Node(panel, std::move(name), {x, 340, half, 100});
    image = &Picture(object, nullptr, color);
    button = &object.AddComponent<Button>();
    label = &Localized(
        Label(Filling(object, "Label"), text, 30, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
        std::move(key));
    label->SetRaycastTarget(true);
  };
  // A careless Enter answers no, as the focus starts there; so "No" is drawn as the default.
  answer("btnYes", 40, "Yes", "BUTTON_YES", kButton, confirmation.btnYes, confirmation.imgYes,
         confirmation.txtYes);
  answer("btnNo", 40 + half + 24, "No", "BUTTON_NO", kAccent, confirmation.btnNo,
         confirmation.imgNo, confirmation.txtNo);
  MenuFocus(menu, confirmation.btnNo.get());
  return confirmation;
}

}  // namespace tw::matcher
