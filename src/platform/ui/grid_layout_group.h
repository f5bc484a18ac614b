#pragma once
// GridLayoutGroup: places its shown children in cells of `cellSize`, in child order.
//
// Children fill lines along `startAxis` from `startCorner`, inside `padding`, `spacing` apart. The
// number of cells per line follows the rectangle's size (Flexible) or `constraintCount` columns or
// rows. The grid as a whole is aligned in the rectangle by `childAlignment`. Hidden children take
// no cell. The children are placed by the layout step when anything changed, never per frame; the
// grid owns their anchors, pivot position and size.

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/render/renderer.h"

namespace tw {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(RectOffset, RectOffset) = default;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public Component {
  TW_COMPONENT(GridLayoutGroup, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnVisible() override;

  RectOffset padding() const { return padding_; }
  Vec2 spacing() const { return spacing_; }
  Vec2 cellSize() const { return cellSize_; }
  Axis startAxis() const { return startAxis_; }
  GridCorner startCorner() const { return startCorner_; }
  TextAnchor childAlignment() const { return childAlignment_; }
  GridConstraint constraint() const { return constraint_; }
  int constraintCount() const { return constraintCount_; }
  void SetPadding(RectOffset padding);
  void SetSpacing(Vec2 spacing);
  void SetCellSize(Vec2 size);
  void SetStartAxis(Axis axis);
  void SetStartCorner(GridCorner corner);
  void SetChildAlignment(TextAnchor alignment);
  void SetConstraint(GridConstraint constraint);
  void SetConstraintCount(int count);  // at least 1

  // Called by the layout step once this object's rectangle is known.
  void Arrange();

 private:
  void Changed();

  RectOffset padding_;
  Vec2 spacing_{};
  Vec2 cellSize_{100, 100};
  Axis startAxis_ = Axis::Horizontal;
  GridCorner startCorner_ = GridCorner::UpperLeft;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace tw
