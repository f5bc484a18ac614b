/*
 * Holds a label's text settings, measures it and adds it to the draw list. Setters mark the label
 * dirty only when a value really changes. With best fit on, measuring and drawing both get their
 * size from FitPixelSize, which keeps its last result in fit_. PreferredSize and DrawnFontSize
 * work in layout units, DrawnPixelSize and Populate in pixels.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/core/set_if_changed.h"
#include "platform/ui/screen_space.h"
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
  v.Enum("verticalOverflow", verticalMode_, {"Truncate", "Overflow"});
  v.Field("resizeTextForBestFit", bestFit_);
  v.Field("resizeTextMinSize", minSize_);
  v.Field("resizeTextMaxSize", maxSize_);
}

void Text::SetText(std::string text) {
  if (SetIfChanged(text_, std::move(text))) SetDirty();
}

void Text::SetFontSize(int size) {
  if (SetIfChanged(fontSize_, size)) SetDirty();
}

void Text::SetFontStyle(FontStyle style) {
  if (SetIfChanged(fontStyle_, style)) SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (SetIfChanged(alignment_, alignment)) SetDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (SetIfChanged(wrapMode_, mode)) SetDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (SetIfChanged(verticalMode_, mode)) SetDirty();
}

void Text::SetResizeTextForBestFit(bool on) {
  if (SetIfChanged(bestFit_, on)) SetDirty();
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
  bool changed = SetIfChanged(minSize_, minSize);
  // The second SetIfChanged stands first in the condition, so that maxSize_ is stored even when
  // minSize_ has already changed.
  if (SetIfChanged(maxSize_, maxSize) || changed) SetDirty();
}

float Text::FitPixelSize(float width, float height, float scale) const {
  TextMeasurer& measurer = MeasurerOf(GetRuntime());
  bool wrap = wrapMode_ == HorizontalWrapMode::Wrap;
  // There is one cached entry, so calls in layout units and calls in pixels replace each other's
  // result unless the scale is 1.
  if (fit_.text == text_ && fit_.width == width && fit_.height == height && fit_.scale == scale &&
      fit_.style == int(fontStyle_) && fit_.minSize == minSize_ && fit_.maxSize == maxSize_ &&
      fit_.wrap == wrap && fit_.measurer == &measurer)
    return fit_.pixelSize;
  // Whole pixel sizes, as fonts are drawn; the largest that fits, else the smallest allowed.
  int low = std::max(1, int(std::lround(float(minSize_) * scale)));
  // Sizes 10 to 40 at scale 1.5 give a search from 15 to 60; a maximum below the minimum leaves
  // just the minimum.
  int high = std::max(low, int(std::lround(float(maxSize_) * scale)));
  auto fits = [&](int size) {
    Vec2 size2 = measurer.Measure(text_, float(size), fontStyle_, wrap ? width : 0);
    return size2.x <= width && size2.y <= height;
  };
  int best = low;
  if (fits(high)) {
    best = high;
  } else {
    // Halving relies on smaller sizes fitting wherever a larger one does. From 10 to 39 with 18
    // the largest that fits, it tries 24, 16, 20, 18 and 19 and keeps 18. When nothing fits, best
    // stays at low.
    int lo = low, hi = high - 1;  // the answer lies in [lo, hi] when low fits
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  // The values follow the field order of Fit. Anything new that the fit depends on must be added
  // both here and to the comparison above, or a stale size is returned.
  fit_ = {text_,    width,    height, scale,     int(fontStyle_),
          minSize_, maxSize_, wrap,   &measurer, float(best)};
  return fit_.pixelSize;
}

float Text::DrawnFontSize() const {
  if (!bestFit_) return float(fontSize_);
  const Rect& local = Object().Rect().LocalRect();
  // At scale 1 a pixel stands for a layout unit, so the search steps in whole units.
  return FitPixelSize(local.width, local.height, 1.0f);
}

Vec2 Text::PreferredSize() const {
  float wrapWidth = wrapMode_ == HorizontalWrapMode::Wrap ? Object().Rect().LocalRect().width : 0;
  return MeasurerOf(GetRuntime()).Measure(text_, DrawnFontSize(), fontStyle_, wrapWidth);
}

Vec2 Text::DrawnPixelSize() const {
  const CanvasMapping mapping = MappingOf(Object());
  const Rect& local = Object().Rect().LocalRect();
  const float width = local.width * mapping.scale, height = local.height * mapping.scale;
  // Picks the size as Populate does, in pixels: fontSize 14 at scale 1.5 is measured at 21.
  const float size =
      bestFit_ ? FitPixelSize(width, height, mapping.scale) : float(fontSize_) * mapping.scale;
  const bool wrap = wrapMode_ == HorizontalWrapMode::Wrap;
  return MeasurerOf(GetRuntime()).Measure(text_, size, fontStyle_, wrap ? width : 0);
}

void Text::Populate(DrawList& list) const {
  Color c = DrawColor();
  if (text_.empty() || c.a <= 0) return;
  // A fontSize of zero or less hides the label only without best fit, which does not use fontSize.
  if (!bestFit_ && fontSize_ <= 0) return;
  DrawItem item = list.ItemFor(Object().Rect(), DrawItem::Kind::Text);
  float scale = list.Mapping().scale;
  // The fit is found in pixels, with the fonts as they are drawn, not in layout units.
  item.fontSize =
      bestFit_ ? FitPixelSize(item.rect.width, item.rect.height, scale) : float(fontSize_) * scale;
  item.color = c;
  item.text = text_;
  item.fontStyle = fontStyle_;
  item.alignment = alignment_;
  item.wrap = wrapMode_ == HorizontalWrapMode::Wrap;
  item.truncate = verticalMode_ == VerticalWrapMode::Truncate;
  list.Add(std::move(item));
}

}  // namespace tw
