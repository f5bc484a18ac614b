#pragma once
// The rectangle every scene object has, laid out inside its parent's rectangle.
//
// Layout units are y-up with the origin at the lower left, as anchors and pivots read: anchor
// (0, 0) is the parent's lower-left corner, (1, 1) its upper-right one. The layout step computes
// each object's rectangle top-down once per frame, and only when something changed.

#include "platform/core/component.h"

namespace tw {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
  TW_COMPONENT(RectTransform, Component)
 public:
  void Fields(FieldVisitor& v) override;

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  float LocalEulerZ() const { return rotationZ_; }
  Quaternion LocalRotation() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPosition3D(Vec3 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetLocalEulerZ(float degrees);
  void SetLocalRotation(Quaternion q);
  // Makes the rectangle `size` long along `axis`, keeping the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at the parent's corners with zero offsets: fills the parent.
  void Stretch();

  // Own rectangle relative to the own pivot, as of the last layout (x, y is the lower-left corner).
  Rect LocalRect() const { return localRect_; }
  // The rectangle in canvas units (y up, origin at the canvas's lower-left corner), unrotated.
  Rect CanvasRect() const { return canvasRect_; }
  // Rotation about the screen normal including all parents, in degrees.
  float CanvasRotation() const { return canvasRotation_; }
  // The pivot's place in canvas units.
  Vec2 CanvasPivot() const { return canvasPivot_; }

  // The layout step: computes this rectangle inside the parent's and reports a size change.
  // Returns true when the size changed.
  bool Layout(const Rect& parentLocal, Vec2 parentCanvasPivot, float parentRotation);
  // Rectangle for a given parent rectangle (pure arithmetic, no side effects).
  static Rect ComputeLocalRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                               Vec2 sizeDelta, const Rect& parentLocal, Vec2* pivotInParent);

  bool IsDirty() const { return dirty_; }
  void MarkDirty();

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  float z_ = 0;
  Vec2 sizeDelta_{100, 100};
  float rotationZ_ = 0;

  Rect localRect_{};
  Rect canvasRect_{};
  Vec2 canvasPivot_{};
  float canvasRotation_ = 0;
  bool dirty_ = true;
};

}  // namespace tw
