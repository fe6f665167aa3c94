/*
 * Paints the ladder sheet through a QPainter, on screen or for printing. DrawSheet walks the
 * visible grid, skips cells the dirty area does not touch, and draws each cell with
 * DrawSheetCellWith, sharing one SheetFonts among them. Column 0 holds the left rail and the row
 * number. Columns 1 to gridWidth are ladder cells, taken from the document at row + 1. Column
 * gridWidth + 1 holds the right rail, the row's line comment and, on screen while a value source
 * is set, a function box's operand values. When printing, fonts follow the painter's transform,
 * and the selection highlight and operand values are left out.
 */
#include "editor/SheetPainter.h"

#include "runtime/CInstructionTable.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/CellPainter.h"
#include "model/CLineCom.h"
#include "model/CRivo5Doc.h"
#include "text/Sjis.h"

namespace tavo::gui {
namespace {

QString FromSjis(const std::string& bytes) { return QString::fromStdString(SjisToUtf8(bytes)); }

int LineCommentHeight(int sizeHint, bool printing) {
  // On screen the height is always 14 pixels. For printing it depends on the hint, which the
  // callers fill with the ladder column count: 12 gives 14, 16 gives 11, and anything else gives
  // 16.
  if (!printing) return 14;
  switch (sizeHint) {
    case 12: return 14;
    case 16: return 11;
    default: return 16;
  }
}

// Ten points on paper whatever the sheet's scale: the painter's transform takes sheet
// units to device pixels, so the point size is turned into sheet units through it.
QFont RowNumberPrintFont(const QPainter& painter, int stretch) {
  constexpr int kPoints = 10;
  // For example, a 600 dpi device gives 600 * 10 / 72 = 83.3 device pixels; with a vertical scale
  // of 5, the font gets a pixel size of 17.
  const qreal devicePixels = painter.device()->logicalDpiY() * kPoints / 72.0;
  const qreal scale = std::abs(painter.combinedTransform().m22());
  QFont font(QStringLiteral("MS ゴシック"));
  font.setPixelSize(std::max(1, qRound(devicePixels / (scale > 0 ? scale : 1.0))));
  font.setStretch(stretch);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// Text keeps its shape on paper however unevenly the sheet is stretched: the glyphs
// are widened or narrowed by the ratio of the vertical to the horizontal scale.
int PrintStretch(const QPainter& painter) {
  const QTransform& t = painter.combinedTransform();
  // The length of each transformed axis is its scale, so rotation does not change it. For example,
  // a horizontal scale of 4 and a vertical scale of 6 give a stretch of 150. A degenerate
  // transform keeps 100.
  const qreal x = std::hypot(t.m11(), t.m12());
  const qreal y = std::hypot(t.m21(), t.m22());
  if (x <= 0 || y <= 0) return 100;
  return std::clamp(qRound(100 * y / x), 1, 4000);
}

void Rail(QPainter& painter, int x, int y, const QColor& colour) {
  // The rail is 2 pixels wide, with flat caps so that it spans exactly one row height.
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(x, y, x, y + kSheetRowHeight);
}

}  // namespace

bool SheetViewState::Selected(int column, int row) const {
  // With no selection only the cursor cell counts. Otherwise the inclusive rectangle between
  // anchor and cursor counts, in either order: an anchor at (3, 10) with the cursor at (1, 8)
  // covers columns 1 to 3 and rows 8 to 10.
  if (!HasSelection()) return column == cursorColumn && row == cursorRow;
  return column >= std::min(anchorColumn, cursorColumn) && column <= std::max(anchorColumn, cursorColumn) &&
         row >= std::min(anchorRow, cursorRow) && row <= std::max(anchorRow, cursorRow);
}

namespace {

// The fonts of one sheet drawing: the cells' and the line comments' with the
// comment block's measured size.
struct SheetFonts {
  SheetFonts(int sizeHint, bool printing, int stretch = 100)
      : cell(printing, stretch), lineComment(QStringLiteral("MS ゴシック")) {
    lineComment.setPixelSize(LineCommentHeight(sizeHint, printing));
    lineComment.setStretch(stretch);
    lineComment.setFixedPitch(true);
    lineComment.setStyleHint(QFont::TypeWriter);
    const QFontMetrics metrics(lineComment);
    // The comment block is 40 characters of the fixed-pitch font wide, and four lineHeight lines
    // tall where it is drawn.
    blockWidth = metrics.horizontalAdvance(QString(40, QLatin1Char('M')));
    lineHeight = metrics.height();
  }
  CellFonts cell;
  QFont lineComment;
  int blockWidth = 0;
  int lineHeight = 0;
};

void DrawLineCommentWith(QPainter& painter, const SheetFonts& fonts, const CLineCom* comment, int x, int y,
                         const QColor& text, const QColor& background) {
  const int w = fonts.blockWidth;
  const int h = fonts.lineHeight;
  // The background is filled even when there is no comment, so that an old comment is cleared.
  painter.fillRect(QRect(x, y, w, 4 * h), background);
  if (!comment) return;
  painter.save();
  painter.setFont(fonts.lineComment);
  painter.setPen(text);
  const auto lines = comment->SplitLines();
  // Each of the four lines gets a double-width rectangle without clipping, so longer text runs on
  // to the right.
  for (int i = 0; i < 4; ++i)
    painter.drawText(QRect(x, y + i * h, w * 2, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     FromSjis(lines[static_cast<size_t>(i)]));
  painter.restore();
}

// The values of a running box's register operands beside the right rail, level with
// the operand lines of the box.
void DrawOperandValues(QPainter& painter, const CCell& box,
                       const std::function<const std::string*(const std::string&)>& valueOf, int x, int y,
                       const SheetPalette& palette) {
  // The 200 by 100 area is cleared first, so that values from the previous refresh vanish. At most
  // three operands are shown, operand i on the line at y + 19 + 12 * i. Constants and operands
  // without a value text leave their line blank.
  painter.fillRect(QRect(x + 5, y, 200, 100), palette.background);
  QFont font(QStringLiteral("MS ゴシック"));
  font.setPixelSize(12);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  painter.save();
  painter.setFont(font);
  painter.setPen(palette.text);
  const int count = std::clamp<int>(box.operandCount, 0, 3);
  for (int i = 0; i < count; ++i) {
    const std::string& operand = box.operands[static_cast<size_t>(i)];
    if (IsConstantText(operand)) continue;
    const std::string* text = valueOf(operand);
    if (!text) continue;
    painter.drawText(QRect(x + 5, y + 19 + 12 * i, 200, 12), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(*text));
  }
  painter.restore();
}

void DrawSheetCellWith(QPainter& painter, const SheetFonts& fonts, CRivo5Doc& doc, const SheetViewState& view,
                       const SheetPalette& palette, int column, int row, int x, int y) {
  const int columns = doc.gridWidth;
  const bool printing = fonts.cell.printing;
  painter.fillRect(QRect(x, y, 79, 63), palette.background);
  if (column == 0) {
    Rail(painter, x + 79, y, palette.text);
    char number[16];
    // The row number is zero-padded to four digits: view row 7 shows as "0007".
    std::snprintf(number, sizeof number, "%04d", row);
    painter.save();
    painter.setPen(palette.text);
    painter.setFont(printing ? RowNumberPrintFont(painter, fonts.cell.stretch) : fonts.cell.text);
    painter.drawText(QRect(x + 10, y + 22, 60, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromLatin1(number));
    painter.restore();
    return;
  }
  if (column == columns + 1) {
    Rail(painter, x + 1, y, palette.text);
    DrawLineCommentWith(painter, fonts, doc.FindLineComment(row + 1), x + 5, y, palette.text, palette.background);
    // Operand values are shown only for a function box in the last ladder column, and only on
    // screen while a value source is set.
    const CCell* box = doc.FindCell(doc.ladderColumnCount, row + 1);
    if (!printing && view.valueOf && box && box->kind == kFunctionBox) {
      DrawOperandValues(painter, *box, view.valueOf, x, y, palette);
    }
    return;
  }
  // A position with no cell is drawn as an empty cell at that place.
  CCell empty(kEmpty, column, row + 1, "", "");
  CCell* found = doc.FindCell(column, row + 1);
  CCell& cell = found ? *found : empty;
  // Whether the cell below has an up line decides how this cell's symbol is drawn.
  const CCell* below = doc.FindCell(column, row + 2);
  const bool belowHasUpLine = below && below->HasUpLine();
  // A cell counts as on only when it has a name and an ON-state callback is set.
  const bool isOn = view.isOn && !cell.name.empty() && view.isOn(cell.name);
  if (!printing && view.Selected(column, row + 1)) {
    // A selected cell uses the highlight colours, adds 2-pixel bands along its right and lower
    // edges, and draws its texts with -1 in place of the ladder column count.
    DrawSymbol(painter, cell, x, y, {palette.highlightText, palette.highlight, palette.on}, belowHasUpLine, isOn,
               fonts.cell);
    painter.fillRect(QRect(x + 79, y, 2, 64), palette.highlight);
    painter.fillRect(QRect(x, y + 63, 80, 2), palette.highlight);
    DrawTexts(painter, cell, x, y, palette.highlightText, -1, fonts.cell);
    return;
  }
  DrawSymbol(painter, cell, x, y, {palette.text, palette.background, palette.on}, belowHasUpLine, isOn, fonts.cell);
  DrawTexts(painter, cell, x, y, palette.text, doc.ladderColumnCount, fonts.cell);
}

}  // namespace

void DrawLineComment(QPainter& painter, const CLineCom* comment, int x, int y, const QColor& text,
                     const QColor& background, int sizeHint, bool printing) {
  DrawLineCommentWith(painter, SheetFonts(sizeHint, printing, printing ? PrintStretch(painter) : 100), comment, x, y,
                      text, background);
}

void DrawSheetCell(QPainter& painter, CRivo5Doc& doc, const SheetViewState& view, const SheetPalette& palette,
                   int column, int row, int x, int y, bool printing) {
  DrawSheetCellWith(painter, SheetFonts(doc.ladderColumnCount, printing, printing ? PrintStretch(painter) : 100), doc,
                    view, palette, column, row, x, y);
}

void DrawSheet(QPainter& painter, CRivo5Doc& doc, const SheetViewState& view, const SheetPalette& palette,
               const VisibleCells& visible, bool printing, const QRect& dirty) {
  const int columns = doc.gridWidth;
  const int rows = doc.gridHeight;
  // An empty grid draws nothing.
  if (columns == 0 || rows == 0) return;
  // A cell's drawing reaches one unit past its right and lower edge (the highlight
  // band), and a row's line comment runs on to the right: a cell is drawn when the
  // dirty area touches it, its band, or (for the right column) anything right of it.
  const auto touched = [&dirty](int x, int y, bool lastColumn) {
    // A null dirty area means the whole view is drawn.
    if (dirty.isNull()) return true;
    const QRect area(x, y, lastColumn ? 1 << 20 : kSheetColumnWidth + 1, kSheetRowHeight + 1);
    return area.intersects(dirty);
  };
  // The fonts are built once per drawing and shared by every cell.
  const SheetFonts fonts(doc.ladderColumnCount, printing, printing ? PrintStretch(painter) : 100);
  // Coordinates start at 0 for the first visible row and column. The loops stop at the grid's end:
  // at gridHeight rows, and at gridWidth + 2 columns, counting the two rails.
  for (int r = visible.firstRow, y = 0; r <= visible.lastRow && r < rows; ++r, y += kSheetRowHeight)
    for (int c = visible.firstColumn, x = 0; c <= visible.lastColumn && c < columns + 2; ++c, x += kSheetColumnWidth)
      if (touched(x, y, c == columns + 1)) DrawSheetCellWith(painter, fonts, doc, view, palette, c, r, x, y);
}

}  // namespace tavo::gui
