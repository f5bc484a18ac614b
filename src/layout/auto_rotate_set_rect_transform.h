#pragma once
// Moves and re-anchors the rectangle of its own object with the orientation class: the portrait
// record in the portrait class, the landscape record in the landscape class, at start and at
// every change. The flags choose which parts of a record are applied.

#include "layout/auto_rotate_action.h"
#include "layout/rect_transform_settings.h"
#include "platform/core/rect_transform.h"

namespace tw {

class AutoRotateSetRectTransform final : public AutoRotateAction {
  TW_COMPONENT(AutoRotateSetRectTransform, AutoRotateAction)

 public:
  void LandscapeAction() override { SetRectTransform(landscapeRectXform); }
  void PortraitAction() override { SetRectTransform(portraitRectXform); }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  RectTransformSettings portraitRectXform;
  RectTransformSettings landscapeRectXform;
  bool setPosition = true;
  bool setOffset = true;
  bool setAnchor = true;
  bool setPivot = true;

 private:
  void SetRectTransform(const RectTransformSettings& settings);

  Ref<RectTransform> rectXform;
};

}  // namespace tw
