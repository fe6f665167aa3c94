// The sheet geometry that painting, printing and the mouse share.
#include <gtest/gtest.h>

#include "app/SheetGeometry.h"

namespace tavo {
namespace {

// Cells are 80 wide and 64 high, and a partly shown column or row counts as visible. A width of
// 800 ends at column 9, but 801 shows one unit of column 10. Scrolled to column 3, a width of 400
// gives columns 3 to 7. Rows from 9990 stop at 9999 because there are 10000 rows. A last value of
// -1 means no cell is visible.
TEST(SheetGeometry, VisibleCellsCountAPartlyShownColumnOrRow) {
  struct {
    const char* what;
    int firstColumn, firstRow, width, height, totalColumns, totalRows;
    int lastColumn, lastRow;
  } cases[] = {
      {"exactly ten columns, five rows", 0, 0, 800, 320, 15, 10000, 9, 4},
      {"one unit more shows the next", 0, 0, 801, 321, 15, 10000, 10, 5},
      {"stops at the total", 0, 0, 1920, 1080, 14, 3, 13, 2},
      {"scrolled", 3, 9990, 400, 1000, 15, 10000, 7, 9999},
      {"a 0-column grid shows nothing", 0, 0, 800, 600, 0, 0, -1, -1},
      {"a client area of nothing", 0, 0, 0, 0, 14, 100, -1, -1},
  };
  for (const auto& c : cases) {
    const VisibleCells v =
        GetVisibleCells(c.firstColumn, c.firstRow, c.width, c.height, c.totalColumns, c.totalRows);
    EXPECT_EQ(v.lastColumn, c.lastColumn) << c.what;
    EXPECT_EQ(v.lastRow, c.lastRow) << c.what;
  }
}

TEST(SheetGeometry, RectanglesAndHitTestAgreeCellForCell) {
  // 500 / 80 is 6.25, so 7 columns are shown (2 to 8). 300 / 64 is about 4.7, so 5 rows are shown
  // (100 to 104).
  const VisibleCells v = GetVisibleCells(2, 100, 500, 300, 15, 10000);
  EXPECT_EQ(GetCellRect(v, 2, 100), (SheetRect{0, 0, 80, 64}));
  // Column 4 is two past the first column, so left is 2 * 80 = 160. Row 102 gives top 2 * 64 =
  // 128.
  EXPECT_EQ(GetCellRect(v, 4, 102), (SheetRect{160, 128, 240, 192}));
  EXPECT_TRUE(GetCellRect(v, 1, 100).Empty()) << "scrolled out to the left";
  EXPECT_TRUE(GetCellRect(v, 9, 100).Empty()) << "past the last visible column";
  for (int row = v.firstRow; row <= v.lastRow; ++row)
    for (int column = v.firstColumn; column <= v.lastColumn; ++column) {
      const SheetRect r = GetCellRect(v, column, row);
      // Each cell is probed at its top-left corner, its last unit inside and an inner point. All
      // three must hit back to the same cell, so painting and the mouse agree on every visible
      // cell.
      for (auto [x, y] : {std::pair{r.left, r.top}, {r.right - 1, r.bottom - 1}, {r.left + 40, r.top + 26}})
        EXPECT_EQ(HitTestCell(v, x, y), (SheetCell{column, row})) << x << "," << y;
    }
  // A rectangle excludes its right and bottom edges, so x 80 falls in column 3, not column 2.
  EXPECT_EQ(HitTestCell(v, 80, 0), (SheetCell{3, 100})) << "a right edge belongs to the next cell";
  // A default SheetCell is the answer for a point outside every visible cell.
  EXPECT_EQ(HitTestCell(v, -1, 5), SheetCell{});
  EXPECT_EQ(HitTestCell(v, 7 * 80, 0), SheetCell{}) << "right of the last visible column";
}

TEST(SheetGeometry, ScrollSizesInWholeCells) {
  // With page and line given as 0, they are derived from the range: 10000 gives a page of 1000 and
  // a line of 100.
  const CellScrollAxis derived = CellScrollAxis::Make(10000, 0, 0);
  EXPECT_EQ(derived.page, 1000);
  EXPECT_EQ(derived.line, 100);
  const CellScrollAxis rows = CellScrollAxis::Make(10000, 16, 1);
  EXPECT_TRUE(rows.Shown());
  EXPECT_EQ(rows.Clamp(-5), 0);
  // A position is clamped to at most range minus page: 10000 - 16 = 9984.
  EXPECT_EQ(rows.Clamp(9990), 9984) << "the last page ends at the last row";
  // Fourteen columns fit in a page of 20, so the bar is hidden.
  const CellScrollAxis columns = CellScrollAxis::Make(14, 20, 1);
  EXPECT_FALSE(columns.Shown());
  EXPECT_EQ(columns.Clamp(3), 0) << "a bar not shown does not move";

  // The expected pages match last minus first visible index. Columns 0 to 14 give 14, and rows 0
  // to 16 give 16, since 1080 / 64 is about 16.9.
  const VisibleCells v = GetVisibleCells(0, 0, 1920, 1080, 15, 10000);
  const CellScrollSizes sizes = SheetScrollSizes(15, 10000, v);
  EXPECT_EQ(sizes.columns.page, 14);
  EXPECT_EQ(sizes.rows.page, 16);
  const CellScrollSizes one = SheetScrollSizes(15, 10000, GetVisibleCells(0, 0, 50, 50, 15, 10000));
  EXPECT_EQ(one.columns.page, 1) << "a page of 0 cells counts as 1";
}

}  // namespace
}  // namespace tavo
