/*
 * Holds a canvas's scale settings and works out from them how many pixels one unit covers on a
 * given screen. A setter that changes a value marks the layout dirty, while setting the same value
 * again costs nothing.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"

namespace tw {

void Canvas::Fields(FieldVisitor& v) {
  v.Enum("uiScaleMode", scaleMode_, {"ConstantPixelSize", "ScaleWithScreenSize"});
  v.Field("referenceResolution", referenceResolution_);
  v.Enum("screenMatchMode", screenMatch_, {"MatchWidthOrHeight", "Expand"});
  v.Field("matchWidthOrHeight", match_);
  v.Field("scaleFactor", scaleFactor_);
  v.Field("sortingOrder", sortingOrder_);
}

void Canvas::OnCreate() {
  Object().Rect().Stretch();
}

void Canvas::Changed() {
  // Before the component has a host object, a setter just stores its value.
  if (HostObject()) GetRuntime().MarkLayoutDirty();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
  if (mode == scaleMode_) return;
  scaleMode_ = mode;
  Changed();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  if (resolution == referenceResolution_) return;
  referenceResolution_ = resolution;
  Changed();
}

void Canvas::SetScreenMatchMode(CanvasScreenMatchMode mode) {
  if (mode == screenMatch_) return;
  screenMatch_ = mode;
  Changed();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // Clamped before the comparison, so 1.5 on a match already at 1 changes nothing.
  match = std::clamp(match, 0.0f, 1.0f);
  if (match == match_) return;
  match_ = match;
  Changed();
}

void Canvas::SetScaleFactor(float factor) {
  if (factor <= 0 || factor == scaleFactor_) return;
  scaleFactor_ = factor;
  Changed();
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  Changed();
}

float Canvas::ComputePixelsPerUnit(int screenWidth, int screenHeight, float pixelDensity) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_ * pixelDensity;
  // Guards the divisions and logarithms below against zero and negative sizes.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0)
    return pixelDensity;
  if (screenMatch_ == CanvasScreenMatchMode::Expand) {
    // The reference is turned to lie or stand as the screen does, and the smaller ratio lets all
    // of it fit. With 1080x1920 on a 2400x1080 screen, min(2400/1920, 1080/1080) gives 1.
    const float longRef = std::max(referenceResolution_.x, referenceResolution_.y);
    const float shortRef = std::min(referenceResolution_.x, referenceResolution_.y);
    const bool lying = screenWidth > screenHeight;
    return std::min(float(screenWidth) / (lying ? longRef : shortRef),
                    float(screenHeight) / (lying ? shortRef : longRef));
  }
  // Blending the logarithms keeps the scale neutral between a wider and a taller screen.
  float logWidth = std::log2(float(screenWidth) / referenceResolution_.x);
  float logHeight = std::log2(float(screenHeight) / referenceResolution_.y);
  // Match 0 follows the width and 1 the height. At 0.5, ratios of 2 and 0.5 have logarithms 1 and
  // -1, which blend to 0 and so a scale of 1; a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match_, 0.0f, 1.0f));
}

}  // namespace tw
