/*
 * Restyles the object's text label from one of two font records. The label is looked up once at
 * start, before the current class is applied, and later orientation changes reuse that reference.
 */
#include "layout/auto_rotate_set_text_font.h"

#include "platform/core/scene_object.h"

namespace tw {

void AutoRotateSetTextFont::Fields(FieldVisitor& v) {
  AutoRotateAction::Fields(v);
  v.Field("portraitFontSettings", portraitFontSettings);
  v.Field("landscapeFontSettings", landscapeFontSettings);
  v.Field("setSize", setSize);
  v.Field("setStyle", setStyle);
  v.Field("setColor", setColor);
  v.Field("textObject", textObject);
}

void AutoRotateSetTextFont::OnStart() {
  AutoRotateAction::OnStart();
  textObject = GetComponent<Text>();
  ActForCurrentClass();
}

void AutoRotateSetTextFont::SetRectTransform(const FontSettings& settings) {
  Text* label = textObject.get();
  if (!label) return;
  // With a flag off, that property of the label is left as it is.
  if (setSize) label->SetFontSize(settings.fontSize);
  if (setStyle) label->SetFontStyle(settings.fontStyle);
  if (setColor) label->SetColor(settings.fontColor);
}

}  // namespace tw
