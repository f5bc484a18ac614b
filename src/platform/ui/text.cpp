#include "platform/ui/text.h"

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace tw {

void Text::Fields(FieldVisitor& v) {
  v.Field("text", text_);
  GraphicFields(v);
  v.Field("fontSize", fontSize_);
  v.Enum("fontStyle", fontStyle_, {"Normal", "Bold", "Italic", "BoldAndItalic"});
  v.Enum("alignment", alignment_,
         {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
          "LowerLeft", "LowerCenter", "LowerRight"});
  v.Enum("horizontalOverflow", wrapMode_, {"Wrap", "Overflow"});
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetDirty();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  SetDirty();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  SetDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == wrapMode_) return;
  wrapMode_ = mode;
  SetDirty();
}

Vec2 Text::PreferredSize() const {
  float wrapWidth = wrapMode_ == HorizontalWrapMode::Wrap ? Object().Rect().LocalRect().width : 0;
  return MeasurerOf(GetRuntime()).Measure(text_, float(fontSize_), fontStyle_, wrapWidth);
}

void Text::Populate(DrawList& list) const {
  Color c = DrawColor();
  if (text_.empty() || c.a <= 0 || fontSize_ <= 0) return;
  DrawItem item = list.ItemFor(Object().Rect(), DrawItem::Kind::Text);
  item.color = c;
  item.text = text_;
  item.fontSize = float(fontSize_) * list.Mapping().scale;
  item.fontStyle = fontStyle_;
  item.alignment = alignment_;
  item.wrap = wrapMode_ == HorizontalWrapMode::Wrap;
  list.Add(std::move(item));
}

}  // namespace tw
