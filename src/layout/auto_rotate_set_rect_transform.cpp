/*
 * Writes a stored set of rectangle values to the object's own rectangle when an orientation class
 * is applied. OnStart subscribes, takes the rectangle and then applies the current class; later
 * changes reach SetRectTransform through the inherited handler.
 */
#include "layout/auto_rotate_set_rect_transform.h"

#include "platform/core/scene_object.h"

namespace tw {

void AutoRotateSetRectTransform::Fields(FieldVisitor& v) {
  AutoRotateAction::Fields(v);
  v.Field("portraitRectXform", portraitRectXform);
  v.Field("landscapeRectXform", landscapeRectXform);
  v.Field("setPosition", setPosition);
  v.Field("setOffset", setOffset);
  v.Field("setAnchor", setAnchor);
  v.Field("setPivot", setPivot);
  v.Field("rectXform", rectXform);
}

void AutoRotateSetRectTransform::OnStart() {
  AutoRotateAction::OnStart();
  // Must precede ActForCurrentClass: with no rectangle held, SetRectTransform returns without
  // applying anything.
  rectXform = &Object().Rect();
  ActForCurrentClass();
}

void AutoRotateSetRectTransform::SetRectTransform(const RectTransformSettings& settings) {
  RectTransform* rect = rectXform.get();
  if (!rect) return;
  // The order matters: each setter keeps what the earlier ones left where they overlap.
  if (setPosition) {
    rect->SetAnchoredPosition(settings.anchoredPosition);
    rect->SetAnchoredPosition3D(settings.anchoredPosition3D);
  }
  if (setAnchor) {
    rect->SetAnchorMax(settings.anchorMax);
    rect->SetAnchorMin(settings.anchorMin);
  }
  if (setOffset) {
    rect->SetOffsetMax(settings.offsetMax);
    rect->SetOffsetMin(settings.offsetMin);
  }
  if (setPivot) rect->SetPivot(settings.pivot);
}

}  // namespace tw
