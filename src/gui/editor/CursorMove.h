#pragma once
// The ladder view's cursor keys: where the cursor goes and how the view scrolls, as a
// plain function of the view's state, so the rules are tested without a window.
#include "app/SheetGeometry.h"

namespace tavo::gui {

enum class CursorKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The cursor in document cells (from 1) and the scroll position in sheet cells.
struct CursorPlace {
  int column = 1;
  int row = 1;
  int scrollColumn = 0;
  int scrollRow = 0;
  bool operator==(const CursorPlace&) const = default;
};

struct CursorMove {
  CursorPlace place;
  bool moved = false;  // false: nothing changed, nothing to repaint
};

// C and R are the grid width and height; `visible` and `scroll` describe the view now.
CursorMove MoveCursor(CursorKey key, bool shift, const CursorPlace& from, const VisibleCells& visible,
                      const CellScrollSizes& scroll, int gridWidth, int gridHeight);

}  // namespace tavo::gui
