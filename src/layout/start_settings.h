#pragma once
// Where a grid starts filling: along which axis, from which corner.

#include "platform/core/fields.h"
#include "platform/ui/grid_layout_group.h"

namespace tw {

struct StartSettings {
  Axis startAxis = Axis::Horizontal;
  GridCorner startCorner = GridCorner::UpperLeft;

  void Fields(FieldVisitor& v) {
    v.Enum("startAxis", startAxis, {"Horizontal", "Vertical"});
    v.Enum("startCorner", startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  }
};

}  // namespace tw
