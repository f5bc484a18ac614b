/*
 * Divides the space of a rectangle into equal grid cells. The start hook, the count setters and
 * the resize hook all end in UpdateGridCellSize; a count set before start is stored and takes
 * effect when the start hook fits the grid.
 */
#include "layout/dynamic_grid_layout_controller.h"

#include "platform/core/scene_object.h"

namespace tw {

void DynamicGridLayoutController::Fields(FieldVisitor& v) {
  v.Field("nCol", nCol);
  v.Field("nRow", nRow);
  v.Field("rectXfrom", rectXfrom);
  v.Field("gridLayout", gridLayout);
}

void DynamicGridLayoutController::OnStart() {
  rectXfrom = &Object().Rect();
  gridLayout = GetComponent<GridLayoutGroup>();
  UpdateGridCellSize();
}

void DynamicGridLayoutController::SetNumColumn(int val) {
  nCol = val;
  UpdateGridCellSize();
}

void DynamicGridLayoutController::SetNumRow(int val) {
  nRow = val;
  UpdateGridCellSize();
}

void DynamicGridLayoutController::UpdateGridCellSize() {
  RectTransform* rect = rectXfrom.get();
  GridLayoutGroup* grid = gridLayout.get();
  if (!rect || !grid || nCol < 1 || nRow < 1) return;
  const Rect box = rect->LocalRect();
  const RectOffset padding = grid->padding();
  const Vec2 spacing = grid->spacing();
  // A width of 500 with padding 10 + 10, spacing 5 and 5 columns gives (500 - 20 - 20) / 5 = 92,
  // since n columns have n - 1 gaps.
  const float width =
      (box.width - float(padding.left + padding.right) - spacing.x * float(nCol - 1)) / float(nCol);
  const float height =
      (box.height - float(padding.top + padding.bottom) - spacing.y * float(nRow - 1)) /
      float(nRow);
  grid->SetCellSize({width, height});
}

}  // namespace tw
