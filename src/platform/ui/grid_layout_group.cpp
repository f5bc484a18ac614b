/*
 * Places the active children of an object in equal cells. The setters store a value and, if it
 * changed, mark the layout dirty; the children move only when Arrange runs, which needs this
 * object's rectangle to be known already. Arrange first settles how many columns and rows there
 * are, then how much room the used cells take, and last walks the children in order and writes
 * their anchors, size and position.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/core/set_if_changed.h"

namespace tw {

void GridLayoutGroup::Fields(FieldVisitor& v) {
  v.BeginList("padding");
  v.Field("", padding_.left);
  v.Field("", padding_.right);
  v.Field("", padding_.top);
  v.Field("", padding_.bottom);
  v.EndList();
  v.Field("spacing", spacing_);
  v.Field("cellSize", cellSize_);
  v.Enum("startAxis", startAxis_, {"Horizontal", "Vertical"});
  v.Enum("startCorner", startCorner_, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  v.Enum("childAlignment", childAlignment_,
         {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
          "LowerLeft", "LowerCenter", "LowerRight"});
  v.Enum("constraint", constraint_, {"Flexible", "FixedColumnCount", "FixedRowCount"});
  v.Field("constraintCount", constraintCount_);
}

void GridLayoutGroup::OnVisible() {
  Changed();
}

void GridLayoutGroup::Changed() {
  if (HostObject()) GetRuntime().MarkLayoutDirty();
}

void GridLayoutGroup::SetPadding(RectOffset padding) {
  if (SetIfChanged(padding_, padding)) Changed();
}
void GridLayoutGroup::SetSpacing(Vec2 spacing) {
  if (SetIfChanged(spacing_, spacing)) Changed();
}
void GridLayoutGroup::SetCellSize(Vec2 size) {
  if (SetIfChanged(cellSize_, size)) Changed();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
  if (SetIfChanged(startAxis_, axis)) Changed();
}
void GridLayoutGroup::SetStartCorner(GridCorner corner) {
  if (SetIfChanged(startCorner_, corner)) Changed();
}
void GridLayoutGroup::SetChildAlignment(TextAnchor alignment) {
  if (SetIfChanged(childAlignment_, alignment)) Changed();
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
  if (SetIfChanged(constraint_, constraint)) Changed();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  // The limit is applied before the comparison, so setting 0 when the count is already 1 triggers
  // no layout.
  if (SetIfChanged(constraintCount_, std::max(1, count))) Changed();
}

namespace {

// Cells that fit along one axis of `length`, at least one.
int CellsThatFit(float length, float cell, float spacing) {
  float step = cell + spacing;
  // Cells that take no room would fit without limit; Arrange caps the result at the number of
  // children.
  if (step <= 0) return INT_MAX;
  // n cells need n * cell + (n - 1) * spacing, so one spacing is added to the length before
  // dividing. Length 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra
  // keeps an exact fit from being rounded down to one cell fewer.
  return std::max(1, int(std::floor((length + spacing + 0.001f) / step)));
}

int CeilDiv(int n, int d) {
  // Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
  return d <= 0 ? 1 : (n + d - 1) / d;
}

}  // namespace

void GridLayoutGroup::Arrange() {
  std::vector<SceneObject*> cells;
  for (auto& child : Object().Children())
    if (child->ActiveSelf()) cells.push_back(child.get());
  if (cells.empty()) return;
  const int n = int(cells.size());
  const Rect box = Object().Rect().LocalRect();
  const float innerW = box.width - float(padding_.left + padding_.right);
  const float innerH = box.height - float(padding_.top + padding_.bottom);

  int countX, countY;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      // Limited to 1 again because Fields hands constraintCount_ to the visitor without passing
      // through the setter.
      countX = std::max(1, constraintCount_);
      countY = CeilDiv(n, countX);
      break;
    case GridConstraint::FixedRowCount:
      countY = std::max(1, constraintCount_);
      countX = CeilDiv(n, countY);
      break;
    default:
      countX = CellsThatFit(innerW, cellSize_.x, spacing_.x);
      countY = CellsThatFit(innerH, cellSize_.y, spacing_.y);
      break;
  }

  // Lines run along the start axis; the cross axis takes as many lines as the children need.
  const bool horizontal = startAxis_ == Axis::Horizontal;
  // Capped at n so that a short single line is aligned by the cells it really has, and so that an
  // unlimited count becomes usable.
  const int perLine = std::min(horizontal ? countX : countY, n);
  const int lines = CeilDiv(n, perLine);
  const int usedX = horizontal ? perLine : std::min(countX, lines);
  // A fixed count can exceed what is used: 4 children with 3 fixed rows, filled horizontally, give
  // 2 columns and so 2 lines, and only 2 rows count for the alignment.
  const int usedY = horizontal ? std::min(countY, lines) : perLine;

  const float needW = float(usedX) * cellSize_.x + float(usedX - 1) * spacing_.x;
  const float needH = float(usedY) * cellSize_.y + float(usedY - 1) * spacing_.y;
  const int column = AnchorColumn(childAlignment_), row = AnchorRow(childAlignment_);
  // Column 0, 1 or 2 puts none, half or all of the spare width on the left: with 400 inside and
  // 320 needed, a centred grid starts 40 further in.
  const float startX = float(padding_.left) + (innerW - needW) * float(column) / 2;
  const float startY = float(padding_.top) + (innerH - needH) * float(row) / 2;
  const bool fromRight =
      startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
  const bool fromBottom =
      startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;

  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 4 lands at x 1, y 1 when filling horizontally. The mirroring below
    // changes only the corner the filling starts from, not its axis.
    int x = horizontal ? i % perLine : i / perLine;
    int y = horizontal ? i / perLine : i % perLine;
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    // From the grid's upper-left corner, y downwards.
    float left = startX + float(x) * (cellSize_.x + spacing_.x);
    float top = startY + float(y) * (cellSize_.y + spacing_.y);
    RectTransform& r = cells[size_t(i)]->Rect();
    Vec2 pivot = r.Pivot();
    // Both anchors sit on the parent's upper-left corner, so the size delta is the cell's full
    // size and the position is measured from that corner.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSizeDelta(cellSize_);
    // The position is that of the pivot, with y upwards. For a 100 x 100 cell at left 110, top 0
    // and a centred pivot it is (160, -50).
    r.SetAnchoredPosition({left + cellSize_.x * pivot.x, -top - cellSize_.y * (1 - pivot.y)});
  }
}

}  // namespace tw
