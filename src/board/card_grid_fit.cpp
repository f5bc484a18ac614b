/*
 * Works out the largest whole-unit cell width that fits this object's rectangle both ways, then
 * hands constraint, spacing and cell size to the grid.
 */
#include "board/card_grid_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/grid_layout_group.h"

namespace tw {

void CardGridFit::Fields(FieldVisitor& v) {
  v.Field("grid", grid);
  v.Field("columns", columns);
  v.Field("cells", cells);
  v.Field("aspect", aspect);
  v.Field("spacing", spacing);
}

void CardGridFit::Apply() {
  const Rect box = Object().Rect().LocalRect();
  if (!grid || box.width <= 0 || box.height <= 0 || columns < 1 || cells < 1) return;
  const bool upright = box.height >= box.width;
  // Rounded up, so a part-filled last line still gets room: in a wide box, 20 cells with 4 columns
  // give 5 across and 4 down.
  const int across = upright ? columns : (cells + columns - 1) / columns;
  const int down = (cells + across - 1) / across;
  const float byWidth = (box.width - float(across - 1) * spacing) / float(across);
  // Times the aspect, the height limit becomes a width that can be compared with byWidth.
  const float byHeight = (box.height - float(down - 1) * spacing) / float(down) * aspect;
  // Stays at least 1 even when the spacing alone exceeds the box.
  const float width = std::floor(std::max(1.0f, std::min(byWidth, byHeight)));
  grid->SetConstraint(upright ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount);
  grid->SetConstraintCount(columns);
  grid->SetSpacing({spacing, spacing});
  grid->SetCellSize({width, std::floor(width / aspect)});
}

}  // namespace tw
