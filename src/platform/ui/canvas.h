#pragma once
// Canvas: the root of a UI tree. It sizes its object to the screen in layout units and says how
// many pixels a unit takes.
//
// ScaleWithScreenSize (the default): the layout is designed at `referenceResolution`; the scale
// follows the screen's width (match 0), height (match 1) or a blend of both in between, taken
// logarithmically so that a screen twice as wide and half as high is neutral at match 0.5. Layouts
// therefore hold on any phone or tablet, HiDPI included, since the screen is measured in pixels.
// With screenMatchMode Expand instead, the whole reference, stood the way the screen stands (its
// long side along the screen's long side), fits on the screen and the spare room goes to the other
// side: a layout made for the reference's width keeps it on a tall phone (1080 x 2400) as on a
// tablet, where matching both sides would cut its sides off.
// ConstantPixelSize: a unit is `scaleFactor` window points, i.e. scaleFactor * PixelDensity pixels.
//
// Canvases on root objects only; roots are drawn by ascending `sortingOrder`, then in root order.

#include "platform/core/component.h"

namespace tw {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
  TW_COMPONENT(Canvas, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override;

  CanvasScaleMode uiScaleMode() const { return scaleMode_; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  CanvasScreenMatchMode screenMatchMode() const { return screenMatch_; }
  float matchWidthOrHeight() const { return match_; }
  float scaleFactor() const { return scaleFactor_; }
  int sortingOrder() const { return sortingOrder_; }
  void SetScaleMode(CanvasScaleMode mode);
  void SetReferenceResolution(Vec2 resolution);
  void SetScreenMatchMode(CanvasScreenMatchMode mode);
  void SetMatchWidthOrHeight(float match);  // clamped to 0 ... 1
  void SetScaleFactor(float factor);
  void SetSortingOrder(int order);

  // Pixels per layout unit for a screen of that many pixels.
  float ComputePixelsPerUnit(int screenWidth, int screenHeight, float pixelDensity) const;
  // As of the last layout.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float scale) { pixelsPerUnit_ = scale; }

 private:
  void Changed();

  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{720, 1280};
  CanvasScreenMatchMode screenMatch_ = CanvasScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.5f;
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
  float pixelsPerUnit_ = 1;
};

}  // namespace tw
