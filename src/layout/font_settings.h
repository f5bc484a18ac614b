#pragma once
// One appearance of a text label, as the text switch applies it.

#include "platform/core/fields.h"
#include "platform/render/renderer.h"

namespace tw {

struct FontSettings {
  int fontSize = 24;
  FontStyle fontStyle = FontStyle::Normal;
  Color fontColor{0, 0, 0, 1};

  void Fields(FieldVisitor& v) {
    v.Field("fontSize", fontSize);
    v.Enum("fontStyle", fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    v.Field("fontColor", fontColor);
  }
};

}  // namespace tw
