/*
 * Shared building steps for the play scene's labels, command buttons and menus. Each helper sets
 * up the object or label it is given and returns the result, so calls can be nested, as when a
 * caption is localised and then held to one line.
 */
#include "localisation/localized_format.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "scenes/matcher_parts.h"

namespace tw::matcher {

using namespace palette;

// The label's present font size becomes the upper limit, so set it before this call: a label built
// at 20 with a minimum of 12 shrinks between those two.
Text& OneLine(Text& label, int minSize) {
  label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(minSize, label.fontSize());
  return label;
}

Text& LocalizedFormatted(Text& label, std::string key, std::string englishFormat,
                         std::vector<std::string> arguments) {
  auto& format = label.Object().AddComponent<LocalizedFormat>();
  format.key = std::move(key);
  format.englishFormat = std::move(englishFormat);
  format.arguments = std::move(arguments);
  // Compose takes no arguments and works from the component, so the fields above must be filled
  // first.
  label.SetText(format.Compose());
  return label;
}

Button& CommandButton(SceneObject& parent, std::string name, Place at, const std::string& text,
                      std::string key, PersistentListener listener, Color color) {
  Button& button = LabelledButton(Node(parent, std::move(name), at), text, kButtonFont,
                                  std::move(listener), color);
  OneLine(Localized(ButtonLabel(button), std::move(key)), 14);
  return button;
}

SceneObject& MenuPanel(SceneObject& menu, float height, const std::string& title,
                       std::string titleKey) {
  menu.Rect().Stretch();
  Picture(menu, nullptr, kShade);
  SceneObject& panel = menu.AddChild("Panel");
  panel.Rect().SetSizeDelta({kWidth - 2 * kMargin, height});
  // The heading may be null, and the title key is then unused.
  if (Text* heading = Panel(panel, title, 34)) {
    heading->SetAlignment(TextAnchor::MiddleCenter);
    Localized(*heading, std::move(titleKey));
  }
  return panel;
}

FocusGroup& MenuFocus(SceneObject& menu, Selectable* first) {
  FocusGroup& group = menu.AddComponent<FocusGroup>();
  // The group sits on the menu object itself, beside the menu's own component.
  group.modal = true;
  group.firstSelected = first;
  return group;
}

}  // namespace tw::matcher
