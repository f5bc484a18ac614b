#include "platform/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace tw {

void AspectRatioFitter::Fields(FieldVisitor& v) {
  v.Field("aspectRatio", aspectRatio);
  v.Field("turnsWithParent", turnsWithParent);
  v.Field("picture", picture);
}

float AspectRatioFitter::RatioFor(Vec2 parent) const {
  if (aspectRatio <= 0) return 0;
  const bool standing = aspectRatio <= 1;
  // A square counts as lying, as a device without sensors tells it.
  const bool parentLying = parent.x >= parent.y;
  return turnsWithParent && standing == parentLying ? 1 / aspectRatio : aspectRatio;
}

void AspectRatioFitter::Fit() {
  const SceneObject* parent = Object().Parent();
  if (!parent) return;
  const Rect area = parent->Rect().LocalRect();
  const float ratio = RatioFor({area.width, area.height});
  if (picture) picture->SetPreserveAspect(ratio);
  if (ratio <= 0 || area.width <= 0 || area.height <= 0) return;
  // The share of the parent's width and height the shape takes, centred.
  const float width = std::min(1.0f, area.height * ratio / area.width);
  const float height = std::min(1.0f, area.width / ratio / area.height);
  RectTransform& rect = Object().Rect();
  rect.SetAnchors({(1 - width) / 2, (1 - height) / 2}, {(1 + width) / 2, (1 + height) / 2});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

}  // namespace tw
