#pragma once
// Changes the size, style and colour of the text label of its own object with the orientation
// class, at start and at every change. On an object without a label it does nothing.

#include "layout/auto_rotate_action.h"
#include "layout/font_settings.h"
#include "platform/ui/text.h"

namespace tw {

class AutoRotateSetTextFont final : public AutoRotateAction {
  TW_COMPONENT(AutoRotateSetTextFont, AutoRotateAction)

 public:
  void LandscapeAction() override { SetRectTransform(landscapeFontSettings); }
  void PortraitAction() override { SetRectTransform(portraitFontSettings); }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  FontSettings portraitFontSettings;
  FontSettings landscapeFontSettings;
  bool setSize = true;
  bool setStyle = true;
  bool setColor = true;

 private:
  // Applies a font appearance; the name is the family's.
  void SetRectTransform(const FontSettings& settings);

  Ref<Text> textObject;
};

}  // namespace tw
