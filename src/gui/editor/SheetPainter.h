#pragma once
// The ladder sheet drawn cell by cell: the row numbers with the left rail, the ladder
// cells with the cursor and the selection, the right rail with the line comments. The
// view, the print preview and the printer all draw through here.
#include <QColor>
#include <QPainter>
#include <functional>
#include <string>

#include "app/SheetGeometry.h"

namespace tavo {
class CRivo5Doc;
class CLineCom;
}  // namespace tavo

namespace tavo::gui {

struct SheetPalette {
  QColor text = Qt::black;
  QColor background = Qt::white;
  QColor highlight = QColor(0x00, 0x78, 0xD7);
  QColor highlightText = Qt::white;
  QColor on = QColor(0xFF, 0x00, 0x00);  // the chosen ON colour
};

// What the drawing reads from the ladder view. Document rows and columns from 1.
struct SheetViewState {
  int cursorColumn = 1;
  int cursorRow = 1;
  int anchorColumn = 0;  // (0, 0): no selection
  int anchorRow = 0;
  // While the program runs: whether a register name is on. Empty: nothing is on.
  std::function<bool(const std::string&)> isOn;
  // While the program runs: a register operand's value text, nullptr when none.
  std::function<const std::string*(const std::string&)> valueOf;

  bool HasSelection() const { return anchorColumn != 0 || anchorRow != 0; }
  bool Selected(int column, int row) const;
};

// A row's line comment block: four lines of 20 bytes, the background filled first.
void DrawLineComment(QPainter& painter, const CLineCom* comment, int x, int y, const QColor& text,
                     const QColor& background, int sizeHint, bool printing);

// Sheet cell (column, row), both from 0, with its top-left corner at (x, y).
void DrawSheetCell(QPainter& painter, CRivo5Doc& doc, const SheetViewState& view, const SheetPalette& palette,
                   int column, int row, int x, int y, bool printing);

// The visible part of the sheet: nothing for a grid of 0 columns or rows. With a
// `dirty` rectangle (sheet units, relative to the client area) only the cells it
// touches are drawn.
void DrawSheet(QPainter& painter, CRivo5Doc& doc, const SheetViewState& view, const SheetPalette& palette,
               const VisibleCells& visible, bool printing, const QRect& dirty = QRect());

}  // namespace tavo::gui
