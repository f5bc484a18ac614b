/*
 * Checks how the controller sizes a grid's cells so that its columns and rows fill the rectangle
 * left by padding and spacing. The fixture builds a grid with one child for each cell, and a test
 * then runs frames to let the controller start and react to a changed rectangle. The expected
 * sizes follow one rule: take the padding and the gaps between cells off the side, then divide by
 * the count. Other tests cover counts that are not valid, a resize before the first frame, and a
 * cell size set from outside.
 */
#include "layout/dynamic_grid_layout_controller.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/input/install_ui.h"
#include "platform/ui/ui_system.h"

namespace tw {
namespace {

// A grid of `size` (centred in the screen, laid out by the UI layer) with the fit controller.
struct GridFitTest : ::testing::Test {
  Runtime rt;
  // Both pointers are null until Build has run, and a later Build points them at the newest grid.
  GridLayoutGroup* grid = nullptr;
  DynamicGridLayoutController* fit = nullptr;

  GridFitTest() { InstallUi(rt); }
  void Build(Vec2 size, RectOffset padding, Vec2 spacing, int cols, int rows) {
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("Grid");
      o.Rect().SetSizeDelta(size);
      grid = &o.AddComponent<GridLayoutGroup>();
      grid->SetPadding(padding);
      grid->SetSpacing(spacing);
      fit = &o.AddComponent<DynamicGridLayoutController>();
      fit->nCol = cols;
      fit->nRow = rows;
      for (int i = 0; i < cols * rows; ++i) o.AddChild("Card" + std::to_string(i));
    });
  }
  void Frame() { rt.RunFrame(1.0 / 60); }
};

TEST_F(GridFitTest, CellsFillTheRectangleInsidePaddingAndSpacing) {
  struct Case {
    const char* name;
    Vec2 size;
    RectOffset padding;
    Vec2 spacing;
    int cols, rows;
    Vec2 cell;
  };
  // The first case gives (1000 - 20 - 4 * 10) / 5 = 188 wide and (600 - 20 - 5 * 10) / 6 high. In
  // the last one padding and spacing need more than the 20 available, (20 - 20 - 10) / 2 = -5, and
  // the negative size is kept, not clamped to zero.
  const Case cases[] = {
      {"5 by 6 in 1000 by 600",
       {1000, 600},
       {10, 10, 10, 10},
       {10, 10},
       5,
       6,
       {188, 530.0f / 6.0f}},
      {"uneven padding", {400, 300}, {0, 20, 30, 10}, {5, 0}, 3, 2, {(380.0f - 10) / 3, 130}},
      {"smaller than padding and spacing", {20, 20}, {10, 10, 10, 10}, {10, 10}, 2, 2, {-5, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.size, c.padding, c.spacing, c.cols, c.rows);
    Frame();
    EXPECT_EQ(grid->cellSize(), c.cell);
  }
}

TEST_F(GridFitTest, CellsFillTheRectangleExactly) {
  Build({1000, 600}, {10, 10, 10, 10}, {10, 10}, 5, 6);
  Frame();
  // The last card's lower-right corner meets the padding, within float rounding.
  const Rect grid = fit->Object().Rect().CanvasRect();
  const Rect last = fit->Object().Children().back()->Rect().CanvasRect();
  EXPECT_NEAR(last.x + last.width, grid.x + grid.width - 10, 1e-3);
  // The lower edge is the rectangle's y itself, without its height, because y grows upwards on the
  // canvas.
  EXPECT_NEAR(last.y, grid.y + 10, 1e-3);
}

TEST_F(GridFitTest, ZeroColumnsAreStoredAndLeaveTheCellsUntilAValidCount) {
  Build({1000, 600}, {10, 10, 10, 10}, {10, 10}, 5, 6);
  Frame();
  const Vec2 before = grid->cellSize();
  fit->SetNumColumn(0);
  EXPECT_EQ(fit->nCol, 0);
  EXPECT_EQ(grid->cellSize(), before);
  fit->SetNumRow(-1);
  EXPECT_EQ(grid->cellSize(), before);
  // The column count is still 0 here, so it takes the next call to make both counts valid. The
  // cells are then refitted at once, without a frame: (1000 - 20 - 30) / 4 = 237.5 wide.
  fit->SetNumRow(6);
  fit->SetNumColumn(4);
  EXPECT_EQ(grid->cellSize(), (Vec2{(1000.0f - 20 - 30) / 4, 530.0f / 6.0f}));
}

TEST_F(GridFitTest, ResizeBeforeTheStartDoesNothing) {
  Build({1000, 600}, {10, 10, 10, 10}, {10, 10}, 5, 6);
  fit->OnResize();
  // No frame has run, so the controller has not started and the grid still has the cell size it
  // was created with.
  EXPECT_EQ(grid->cellSize(), (Vec2{100, 100}));
}

TEST_F(GridFitTest, RefitsWhenTheRectangleChangesSizeAndNotOtherwise) {
  Build({1000, 600}, {10, 10, 10, 10}, {10, 10}, 5, 6);
  Frame();
  fit->Object().Rect().SetSizeDelta({600, 1000});
  Frame();
  // The swapped sides give (600 - 20 - 40) / 5 = 108 by (1000 - 20 - 50) / 6 = 155.
  EXPECT_EQ(grid->cellSize(), (Vec2{(600.0f - 20 - 40) / 5, (1000.0f - 20 - 50) / 6}));
  // Nothing recomputes per frame: a cell size set from outside stays while the size does.
  grid->SetCellSize({1, 1});
  Frame();
  Frame();
  EXPECT_EQ(grid->cellSize(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace tw
