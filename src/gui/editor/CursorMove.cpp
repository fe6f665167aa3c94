/*
 * Computes a cursor move as a pure function. MoveCursor copies the starting place into a Mover,
 * changes the document column and row for the key, and scrolls through Mover, which clamps against
 * the CellScrollSizes ranges. Left and Right wrap across row ends unless Shift is held, Up and
 * Down stop at rows 1 and gridHeight, and the page keys scroll a page and land on its first row.
 * Only the corner refusals and Shift wraps report no move.
 */
#include "editor/CursorMove.h"

#include <algorithm>

namespace tavo::gui {
namespace {

struct Mover {
  CursorPlace p;
  const VisibleCells& visible;
  const CellScrollSizes& scroll;

  void ScrollColumns(int by) { p.scrollColumn = scroll.columns.Clamp(p.scrollColumn + by); }
  void ScrollRows(int by) { p.scrollRow = scroll.rows.Clamp(p.scrollRow + by); }
  void LeftEnd() { p.scrollColumn = 0; }
  void RightEnd() { p.scrollColumn = scroll.columns.Clamp(scroll.columns.total); }
};

}  // namespace

CursorMove MoveCursor(CursorKey key, bool shift, const CursorPlace& from, const VisibleCells& visible,
                      const CellScrollSizes& scroll, int gridWidth, int gridHeight) {
  const int c = gridWidth;
  const int r = gridHeight;
  Mover m{from, visible, scroll};
  CursorPlace& p = m.p;
  switch (key) {
    case CursorKey::Left:
      // Column 1 of row 1 is the start of the grid, so Left there does nothing.
      if (p.column == 1 && p.row == 1) return {from, false};
      --p.column;
      // Reaching column 2 scrolls fully left, so column 1 and the left edge come into view.
      if (p.column == 2) {
        m.LeftEnd();
      } else if (p.column == 0) {
        if (shift) return {from, false};
        p.column = c;
        if (p.row > 1) --p.row;
        if (p.row - 1 < visible.firstRow) m.ScrollRows(-1);
        m.RightEnd();
      } else if (p.column < visible.firstColumn || p.column > visible.lastColumn) {
        m.ScrollColumns(-1);
      }
      break;
    case CursorKey::Right:
      // At the last column of the last row, Right does nothing.
      if (p.column >= c && p.row >= r) return {from, false};
      ++p.column;
      if (p.column == c - 1) {
        m.RightEnd();
      } else if (p.column > c) {
        // With Shift the cursor stops at the last column, and the move counts only if the place
        // differs.
        if (shift) {
          p.column = c;
          return {p, p != from};
        }
        p.column = 1;
        if (p.row < r) ++p.row;
        if (!(p.row - 1 < visible.lastRow)) m.ScrollRows(1);
        m.LeftEnd();
      } else if (!(visible.firstColumn <= p.column && visible.lastColumn > p.column)) {
        m.ScrollColumns(1);
      }
      break;
    case CursorKey::Up:
      p.row = std::max(p.row - 1, 1);
      if (!(p.row - 1 >= visible.firstRow && p.row - 1 <= visible.lastRow)) m.ScrollRows(-1);
      break;
    case CursorKey::Down:
      p.row = std::min(p.row + 1, r);
      // Comparisons use the sheet row, row - 1. Down scrolls once that row is no longer below
      // lastRow.
      if (!(p.row - 1 >= visible.firstRow && p.row - 1 < visible.lastRow)) m.ScrollRows(1);
      break;
    case CursorKey::Home:
      p.column = 1;
      m.LeftEnd();
      break;
    case CursorKey::End:
      p.column = c;
      m.RightEnd();
      break;
    case CursorKey::PageUp:
    case CursorKey::PageDown:
      // The cursor lands on the first row the page shows.
      m.ScrollRows(key == CursorKey::PageUp ? -scroll.rows.page : scroll.rows.page);
      // A 20-row PageDown from scrollRow 30 moves scrollRow to 50 if Clamp allows it, and puts the
      // cursor on document row 51.
      p.row = p.scrollRow + 1;
      break;
  }
  return {p, true};
}

}  // namespace tavo::gui
