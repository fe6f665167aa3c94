#pragma once
// The ladder sheet's geometry in sheet units (one unit a pixel at 100 % on the screen):
// which cells a client area shows, where each one is, which cell a point hits, and the
// scroll ranges in whole cells. Painting, printing and the mouse all use these, so
// they can never disagree about where a cell is.
#include <cstdint>

namespace tavo {

inline constexpr int kSheetColumnWidth = 80;
inline constexpr int kSheetRowHeight = 64;

struct SheetCell {
  int column = -1;
  int row = -1;
  bool operator==(const SheetCell&) const = default;
};

struct SheetRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  // Left and top inside, right and bottom outside.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const SheetRect&) const = default;
};

// The cells a client area shows from the scroll position (first column and row):
// columns are added while client width remains and the total is not reached, and a
// partly visible last column or row counts. With nothing to show, last < first.
struct VisibleCells {
  int firstColumn = 0;
  int firstRow = 0;
  int lastColumn = -1;
  int lastRow = -1;
  bool Holds(int column, int row) const {
    return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
  }
};

VisibleCells GetVisibleCells(int firstColumn, int firstRow, int clientWidth, int clientHeight, int totalColumns,
                             int totalRows);
// The rectangle of a visible cell relative to the client area; empty for any other.
SheetRect GetCellRect(const VisibleCells& visible, int column, int row);
// The visible cell whose rectangle holds the point, or (-1, -1).
SheetCell HitTestCell(const VisibleCells& visible, int x, int y);

// Scroll ranges in cells, one per direction.
struct CellScrollAxis {
  int total = 0;
  int page = 0;
  int line = 0;
  // A page of 0 or less is a tenth of the total, a line of 0 or less a tenth of the page.
  static CellScrollAxis Make(int total, int page, int line);
  // Whether the bar is shown: the page is smaller than the total.
  bool Shown() const { return page < total; }
  // A position moved to, kept within 0 .. total - page; a bar not shown stays at 0.
  int Clamp(int position) const;
};

// The sheet's scroll sizes: C + 2 columns (row numbers, C ladder columns, the right
// column) or C + 3 after a full draw, R rows; the page is the visible span (at least 1).
struct CellScrollSizes {
  CellScrollAxis columns;
  CellScrollAxis rows;
};
CellScrollSizes SheetScrollSizes(int totalColumns, int totalRows, const VisibleCells& visible);

}  // namespace tavo
