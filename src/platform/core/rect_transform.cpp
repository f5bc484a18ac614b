/*
 * Places a rectangle inside its parent's from anchors, pivot, anchored position and size delta.
 * The setters store these inputs and mark the layout dirty on a change; offsets are converted into
 * position and size delta first. Layout later derives the local and canvas rectangles, so those
 * keep their previous values until it runs. It takes the parent's results as arguments, so parents
 * must be laid out before their children.
 */
#include "platform/core/rect_transform.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/core/set_if_changed.h"

namespace tw {

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  // Derived into locals, so a visitor writing to them does not move the rectangle.
  Vec2 offMin = OffsetMin(), offMax = OffsetMax();
  v.Field("offsetMin", offMin);
  v.Field("offsetMax", offMax);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
  v.BeginList("rect");
  v.Field("", localRect_.x);
  v.Field("", localRect_.y);
  v.Field("", localRect_.width);
  v.Field("", localRect_.height);
  v.EndList();
  Vec3 euler{0, 0, rotationZ_};
  v.Field("localEulerAngles", euler);
}

Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
          anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

Quaternion RectTransform::LocalRotation() const {
  return mathf::EulerToQuaternion({0, 0, rotationZ_});
}

void RectTransform::MarkDirty() {
  dirty_ = true;
  // Without a host object there is no runtime to notify; the flag alone is set.
  if (HostObject()) Object().GetRuntime().MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (SetIfChanged(anchorMin_, v)) MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (SetIfChanged(anchorMax_, v)) MarkDirty();
}
void RectTransform::SetPivot(Vec2 v) {
  if (SetIfChanged(pivot_, v)) MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (SetIfChanged(anchoredPosition_, v)) MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (SetIfChanged(sizeDelta_, v)) MarkDirty();
}
void RectTransform::SetLocalEulerZ(float degrees) {
  if (SetIfChanged(rotationZ_, degrees)) MarkDirty();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  // Layout does not use z, so changing it alone marks nothing dirty.
  z_ = v.z;
  SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetLocalRotation(Quaternion q) {
  SetLocalEulerZ(mathf::QuaternionToEuler(q).z);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before the size changes, because it depends on size and position. With offsets -40 and 60
  // and pivot 0.5, a new minimum of 0 gives size 60 and position 30, so the maximum stays 60.
  Vec2 offMax = OffsetMax();
  Vec2 size{offMax.x - v.x, offMax.y - v.y};
  SetSizeDelta(size);
  SetAnchoredPosition({v.x + size.x * pivot_.x, v.y + size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offMin = OffsetMin();
  Vec2 size{v.x - offMin.x, v.y - offMin.y};
  SetSizeDelta(size);
  SetAnchoredPosition({offMin.x + size.x * pivot_.x, offMin.y + size.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The parent's size along the axis decides how much of `size` the anchors already give.
  float parentSize = 0;
  // Without a parent the size delta becomes the whole size. With one 800 wide and anchors 0 to 1,
  // asking for 300 stores -500.
  if (HostObject() && Object().Parent()) {
    Rect pr = Object().Parent()->Rect().LocalRect();
    parentSize = axis == Axis::Horizontal ? pr.width : pr.height;
  }
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - parentSize * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - parentSize * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetPivot({0.5f, 0.5f});
  SetAnchoredPosition({0, 0});
  SetSizeDelta({0, 0});
}

// Both rectangles are relative to their own pivots. A parent at x -400, 800 wide, with anchors
// 0.25 and 0.75 spans -200 to 200; size delta -100 makes the width 300, and pivot 0.5 puts the
// left edge at -150.
Rect RectTransform::ComputeLocalRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                     Vec2 anchoredPosition, Vec2 sizeDelta, const Rect& parentLocal,
                                     Vec2* pivotInParent) {
  float aMinX = parentLocal.x + anchorMin.x * parentLocal.width;
  float aMinY = parentLocal.y + anchorMin.y * parentLocal.height;
  float aMaxX = parentLocal.x + anchorMax.x * parentLocal.width;
  float aMaxY = parentLocal.y + anchorMax.y * parentLocal.height;
  float w = aMaxX - aMinX + sizeDelta.x;
  float h = aMaxY - aMinY + sizeDelta.y;
  if (pivotInParent) {
    pivotInParent->x = aMinX + (aMaxX - aMinX) * pivot.x + anchoredPosition.x;
    pivotInParent->y = aMinY + (aMaxY - aMinY) * pivot.y + anchoredPosition.y;
  }
  return {-pivot.x * w, -pivot.y * h, w, h};
}

bool RectTransform::Layout(const Rect& parentLocal, Vec2 parentCanvasPivot, float parentRotation) {
  Vec2 pivotInParent;
  Rect r = ComputeLocalRect(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_,
                            parentLocal, &pivotInParent);
  // The pivot in canvas units, turned by the parents' rotation about their pivot.
  Vec2 pivot = mathf::RotateOffset(pivotInParent, parentRotation, parentCanvasPivot);
  // Compared before the old rectangle is overwritten; a move or rotation alone returns false.
  bool sizeChanged = r.width != localRect_.width || r.height != localRect_.height;
  localRect_ = r;
  canvasPivot_ = pivot;
  // Own rotation is added only here: it turns the children about this pivot, not the pivot itself.
  canvasRotation_ = parentRotation + rotationZ_;
  canvasRect_ = {pivot.x + r.x, pivot.y + r.y, r.width, r.height};
  dirty_ = false;
  return sizeChanged;
}

}  // namespace tw
