#pragma once
// Keeps the cell size of the grid layout on its own object fitted to the object's rectangle, so
// that `nCol` columns and `nRow` rows fill it exactly, inside the grid's padding and spacing.
//
// The cell size is recomputed at start, when the rectangle changes size, and when the counts are
// set; never per frame. Counts below 1 leave the cell size as it was; a rectangle smaller than
// its padding and spacing gives a negative cell size, set as computed.

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/grid_layout_group.h"

namespace tw {

class DynamicGridLayoutController final : public Component {
  TW_COMPONENT(DynamicGridLayoutController, Component)

 public:
  void SetNumColumn(int val);
  void SetNumRow(int val);

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnResize() override { UpdateGridCellSize(); }

  int nCol = 5;
  int nRow = 6;

 private:
  void UpdateGridCellSize();

  // Both are taken from the own object at start: before it nothing is fitted.
  Ref<RectTransform> rectXfrom;
  Ref<GridLayoutGroup> gridLayout;
};

}  // namespace tw
