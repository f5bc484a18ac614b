#pragma once
// One placement of a rectangle, as the rectangle switch applies it.

#include "platform/core/fields.h"

namespace tw {

struct RectTransformSettings {
  Vec2 anchoredPosition{0, 0};
  // Written after `anchoredPosition`, so its x and y are the ones that stay in force.
  Vec3 anchoredPosition3D{0, 0, 0};
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 pivot{0.5f, 0.5f};

  void Fields(FieldVisitor& v) {
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("anchoredPosition3D", anchoredPosition3D);
    v.Field("offsetMin", offsetMin);
    v.Field("offsetMax", offsetMax);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
  }
};

}  // namespace tw
