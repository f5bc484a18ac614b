#pragma once
// What the UI layer hands to a back-end for drawing, and what it asks of text measurement.
//
// The UI layer's draw step walks the shown objects in hierarchy order (parents below children,
// earlier siblings below later ones) and calls Draw once per visible image or text. Positions are
// screen pixels, origin at the top left, y down. Back-ends cache what they rasterise (text,
// sprites at a pixel size) and redo it only when an item's content or size changed.

#include <optional>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/runtime.h"
#include "platform/render/material.h"

namespace tw {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The anchor's column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower).
constexpr int AnchorColumn(TextAnchor anchor) {
  return int(anchor) % 3;
}
constexpr int AnchorRow(TextAnchor anchor) {
  return int(anchor) / 3;
}

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left origin, y down
  friend bool operator==(PixelRect, PixelRect) = default;
};
// Whether `p` lies in `r`, its edges included.
constexpr bool Contains(const PixelRect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
// Whether `inner` lies wholly in `outer`, edges touching included.
constexpr bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  PixelRect rect;                // unrotated rectangle
  float rotation = 0;            // degrees, counter-clockwise on screen, about `pivot`
  float pivotX = 0, pivotY = 0;  // pixels
  Color color;
  std::optional<PixelRect> clip;  // scroll views clip their content
  // Image
  SpritePtr sprite;  // none: a plain quad of `color`
  const Material* material = nullptr;
  // The size the sprite is rasterised at when above 0, else the rectangle's: a picture drawn
  // scaled for a moment (a card turning) keeps the raster of its resting size.
  float rasterWidth = 0, rasterHeight = 0;
  bool additive = false;  // adds its colour to what lies below, as light does
  // Text
  std::string text;
  float fontSize = 14;  // pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // lines break at the rectangle's width
  bool truncate = false;  // lines past the rectangle's bottom are left out

  // Same content; a material compares by identity (its parameters by Material::Version).
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

class Renderer : public Service {
 public:
  virtual void BeginFrame(int widthPixels, int heightPixels, Color clear) = 0;
  virtual void Draw(const DrawItem& item) = 0;
  virtual void EndFrame() = 0;
  // Writes the last finished frame as PNG; true only once the file is written and closed, false
  // with the cause in `error` otherwise.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

class TextMeasurer : public Service {
 public:
  // Size in pixels of `text` laid out at `fontSize`, wrapped at `wrapWidth` when above 0.
  virtual Vec2 Measure(const std::string& text, float fontSize, FontStyle style,
                       float wrapWidth) = 0;
};

}  // namespace tw
