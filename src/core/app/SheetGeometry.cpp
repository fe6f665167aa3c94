/*
 * Maps between cell indexes and sheet units from a scroll position. GetVisibleCells fixes the
 * visible range, and GetCellRect, HitTestCell and SheetScrollSizes all work from that range, so it
 * must be computed again after any scroll or resize.
 */
#include "app/SheetGeometry.h"

#include <algorithm>

namespace tavo {
namespace {

// The last index reached from `first` while `extent` lasts, of `count` in all.
int LastReached(int first, int extent, int size, int count) {
  if (first >= count || extent <= 0) return first - 1;
  int last = first;
  // Each whole step of size still left adds a cell, so a partial one counts: first 0, extent 200
  // and size 80 give last 2, while extent 160 gives last 1.
  for (int rest = extent - size; rest > 0 && last + 1 < count; rest -= size) ++last;
  return last;
}

}  // namespace

VisibleCells GetVisibleCells(int firstColumn, int firstRow, int clientWidth, int clientHeight, int totalColumns,
                             int totalRows) {
  VisibleCells v;
  v.firstColumn = firstColumn;
  v.firstRow = firstRow;
  v.lastColumn = LastReached(firstColumn, clientWidth, kSheetColumnWidth, totalColumns);
  v.lastRow = LastReached(firstRow, clientHeight, kSheetRowHeight, totalRows);
  return v;
}

SheetRect GetCellRect(const VisibleCells& visible, int column, int row) {
  if (!visible.Holds(column, row)) return {};
  const int left = (column - visible.firstColumn) * kSheetColumnWidth;
  const int top = (row - visible.firstRow) * kSheetRowHeight;
  return {left, top, left + kSheetColumnWidth, top + kSheetRowHeight};
}

SheetCell HitTestCell(const VisibleCells& visible, int x, int y) {
  // Integer division rounds toward zero, so without this check a point just left of or above the
  // area would hit the first cell.
  if (x < 0 || y < 0) return {};
  const SheetCell cell{visible.firstColumn + x / kSheetColumnWidth, visible.firstRow + y / kSheetRowHeight};
  return visible.Holds(cell.column, cell.row) ? cell : SheetCell{};
}

CellScrollAxis CellScrollAxis::Make(int total, int page, int line) {
  CellScrollAxis a{total, page, line};
  if (a.page <= 0) a.page = total / 10;
  if (a.line <= 0) a.line = a.page / 10;
  return a;
}

int CellScrollAxis::Clamp(int position) const {
  if (!Shown()) return 0;
  return std::clamp(position, 0, total - page);
}

CellScrollSizes SheetScrollSizes(int totalColumns, int totalRows, const VisibleCells& visible) {
  // The page is last minus first, one less than the number of cells held, and a page of 0 becomes
  // 1.
  const int pageColumns = std::max(visible.lastColumn - visible.firstColumn, 0);
  const int pageRows = std::max(visible.lastRow - visible.firstRow, 0);
  return {CellScrollAxis::Make(totalColumns, pageColumns == 0 ? 1 : pageColumns, 1),
          CellScrollAxis::Make(totalRows, pageRows == 0 ? 1 : pageRows, 1)};
}

}  // namespace tavo
