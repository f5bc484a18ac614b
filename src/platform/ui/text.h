#pragma once
// Text: a label drawn in its rectangle.
//
// fontSize is in layout units and scales with the canvas. With horizontalOverflow Wrap, lines break
// at the rectangle's width; with Overflow they run on. Like every Graphic a label is a raycast
// target unless told otherwise, so a label laid over a button passes its presses up to the button,
// and one laid over anything else covers it.

#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"

namespace tw {

enum class HorizontalWrapMode { Wrap, Overflow };

class Text final : public Graphic {
  TW_COMPONENT(Text, Graphic)
 public:
  void Fields(FieldVisitor& v) override;
  void Populate(DrawList& list) const override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode horizontalOverflow() const { return wrapMode_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);

  // Size the text takes in layout units (wrapped at the rectangle's width when wrapping), as the
  // text measurer of the runtime says, or an approximation without one.
  Vec2 PreferredSize() const;

 private:
  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode wrapMode_ = HorizontalWrapMode::Wrap;
};

}  // namespace tw
