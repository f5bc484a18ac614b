#pragma once
// Text: a label drawn in its rectangle.
//
// fontSize is in layout units and scales with the canvas. Per axis the text either keeps to the
// rectangle or runs past it: with horizontalOverflow Wrap lines break at the rectangle's width
// (at word boundaries, see platform/text/line_breaking.h), with Overflow they run on; with
// verticalOverflow Truncate the lines past the rectangle's bottom are left out, with Overflow
// they show below it. With resizeTextForBestFit the label is drawn at the largest size from
// resizeTextMinSize to resizeTextMaxSize at which it fits its rectangle (fontSize is then not
// used): a button caption set to Overflow and best fit shrinks instead of breaking.
//
// Like every Graphic a label is a raycast target unless told otherwise, so a label laid over a
// button passes its presses up to the button, and one laid over anything else covers it.

#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"

namespace tw {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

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
  VerticalWrapMode verticalOverflow() const { return verticalMode_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return minSize_; }
  int resizeTextMaxSize() const { return maxSize_; }
  // Both in layout units; a maximum below the minimum is read as the minimum.
  void SetResizeTextSizes(int minSize, int maxSize);

  // Size the text takes in layout units (wrapped at the rectangle's width when wrapping), at the
  // size it is drawn, as the text measurer of the runtime says, or an approximation without one.
  Vec2 PreferredSize() const;
  // The size it is drawn at, in layout units: fontSize, or the best fit's choice.
  float DrawnFontSize() const;
  // Size the text takes on the screen in pixels, as it is drawn after the last layout, at the
  // font size drawing picks: larger than the rectangle's where it runs past it or is cut off.
  Vec2 DrawnPixelSize() const;

 private:
  // The best fit in pixels for a rectangle of `width` x `height` pixels at `scale` pixels a unit.
  float FitPixelSize(float width, float height, float scale) const;

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode wrapMode_ = HorizontalWrapMode::Wrap;
  // Overflow rather than Truncate by default, so that labels built before the choice existed
  // look as they did.
  VerticalWrapMode verticalMode_ = VerticalWrapMode::Overflow;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;

  // The last best fit, kept until what it depends on changes; a draw-list rebuild for another
  // label's sake then costs no measuring.
  struct Fit {
    std::string text;
    float width = -1, height = -1, scale = -1;
    int style = -1, minSize = -1, maxSize = -1;
    bool wrap = false;
    const TextMeasurer* measurer = nullptr;
    float pixelSize = 0;
  };
  mutable Fit fit_;
};

}  // namespace tw
