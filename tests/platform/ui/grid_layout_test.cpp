/*
 * Checks where a grid layout group puts its children, by turning their laid-out rectangles back
 * into column and row numbers. The fixture builds one grid with five children; a test changes the
 * group's settings or a child's visibility, runs a frame so that layout happens, and then reads
 * the cells. Reading before the frame would see the old places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/grid_layout_group.h"
#include "ui_fixture.h"

namespace tw {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A 320 x 220 grid (padding 10 all round, cells 100 x 100, spacing 0 x 0 horizontally and 0
// vertically) fits three columns and two rows. Children are named by their child index.
class GridLayout : public test::UiFixture {
 protected:
  GridLayout() {
    rt.Build([&] {
      SceneObject& box = Box(MakeCanvas(), "Grid", {400, 400}, {320, 220});
      grid = &box.AddComponent<GridLayoutGroup>();
      grid->SetPadding({10, 10, 10, 10});
      grid->SetCellSize({100, 100});
      // The children get no size or position here, as the group sets both; the names serve to find
      // them by path.
      for (int i = 0; i < 5; ++i) box.AddChild(std::to_string(i));
    });
  }
  // The cell (column, row) of child `i`, counted from the grid's upper-left corner.
  std::pair<int, int> CellOf(int i) {
    // This local hides the member `grid`: here it is the group's rectangle, not the component.
    const Rect grid = rt.Find("Canvas/Grid")->Rect().CanvasRect();
    const Rect r = rt.Find("Canvas/Grid/" + std::to_string(i))->Rect().CanvasRect();
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 100);
    // Rows count downwards while y grows upwards, so the row comes from the distance between the
    // top edges. The grid starts at x 240, so a child at x 350 is in column (350 - 240 - 10) / 100
    // = 1. This holds only for cells of 100 without spacing.
    return {int(r.x - grid.x - 10) / 100, int(grid.y + grid.height - 10 - (r.y + r.height)) / 100};
  }
  std::vector<std::pair<int, int>> AllCells(int count = 5) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < count; ++i) cells.push_back(CellOf(i));
    return cells;
  }
  GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayout, PlacesChildrenInOrderFromEachCornerAlongEachAxis) {
  struct Case {
    Axis axis;
    GridCorner corner;
    Cells want;
  } cases[] = {
      {Axis::Horizontal, GridCorner::UpperLeft, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {Axis::Horizontal, GridCorner::UpperRight, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
      {Axis::Horizontal, GridCorner::LowerLeft, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
      {Axis::Horizontal, GridCorner::LowerRight, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
      {Axis::Vertical, GridCorner::UpperLeft, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {Axis::Vertical, GridCorner::UpperRight, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}}},
      {Axis::Vertical, GridCorner::LowerLeft, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}}},
      {Axis::Vertical, GridCorner::LowerRight, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
  };
  // The axis says which way neighbours follow, the corner where filling starts and so the
  // direction of both steps. Vertical from the upper right runs down column 2, then down column 1,
  // and leaves the fifth child at the top of column 0. One grid serves all cases, so each setter
  // must also bring about a new layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << int(c.axis) << " corner " << int(c.corner));
    grid->SetStartAxis(c.axis);
    grid->SetStartCorner(c.corner);
    Frame();
    EXPECT_EQ(AllCells(), c.want);
  }
}

TEST_F(GridLayout, HiddenChildrenTakeNoCellAndShowingOneMovesTheRest) {
  // The hidden child's cell is closed up, so child 2 moves to column 1 and child 4 to the start of
  // the second row.
  rt.Find("Canvas/Grid/1")->SetActive(false);
  Frame();
  EXPECT_EQ(CellOf(0), (std::pair{0, 0}));
  EXPECT_EQ(CellOf(2), (std::pair{1, 0}));
  EXPECT_EQ(CellOf(3), (std::pair{2, 0}));
  EXPECT_EQ(CellOf(4), (std::pair{0, 1}));
  rt.Find("Canvas/Grid/1")->SetActive(true);
  Frame();
  EXPECT_EQ(AllCells(), (Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
}

TEST_F(GridLayout, SpacingConstraintAndAlignmentPlaceTheBlock) {
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetSpacing({20, 5});
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  Frame();
  // Two columns of 100 with 20 between: 220 wide, centred in the 300 inside the padding.
  const Rect g = rt.Find("Canvas/Grid")->Rect().CanvasRect();
  const Rect first = rt.Find("Canvas/Grid/0")->Rect().CanvasRect();
  const Rect fourth = rt.Find("Canvas/Grid/3")->Rect().CanvasRect();
  // The padding of 10, then half of the 300 - 220 = 80 units left over.
  EXPECT_EQ(first.x - g.x, 10 + 40);
  // Five children in two columns need three rows, 310 high with spacing, which is more than the
  // 200 inside the padding. The block still starts at the top and runs over below.
  EXPECT_EQ(g.y + g.height - (first.y + first.height), 10);
  EXPECT_EQ(fourth.x - first.x, 120);
  // One row further down: a cell of 100 and the vertical spacing of 5.
  EXPECT_EQ(first.y - fourth.y, 105);
  EXPECT_EQ(rt.Find("Canvas/Grid/4")->Rect().CanvasRect().x, first.x) << "third row, first column";
}

TEST_F(GridLayout, LaysOutAgainOnlyWhenSomethingChanged) {
  // Lets the first layout happen before the count is taken, or it would be mistaken for a result
  // of the setter.
  Frame();
  auto passes = ui.LayoutPassCount();
  grid->SetCellSize({100, 100});  // the same
  Frame();
  EXPECT_EQ(ui.LayoutPassCount(), passes);
  grid->SetCellSize({50, 50});
  Frame();
  EXPECT_GT(ui.LayoutPassCount(), passes);
  EXPECT_EQ(rt.Find("Canvas/Grid/4")->Rect().LocalRect().width, 50);
  // Six columns of 50 fit now: the fifth child is on the first row.
  const Rect g = rt.Find("Canvas/Grid")->Rect().CanvasRect();
  EXPECT_EQ(rt.Find("Canvas/Grid/4")->Rect().CanvasRect().x, g.x + 10 + 200);
}

}  // namespace
}  // namespace tw
