#pragma once
// One ladder cell drawn on any QPainter: the screen, an image for the tests, a printer.
// Coordinates are sheet units; the caller's transform scales them (zoom, print scale).
#include <QColor>
#include <QPainter>

#include "model/CCell.h"

namespace tavo::gui {

// The faces the sheet names are not on Linux: they stand for IPAGothic, else Noto Sans
// Mono CJK JP. Called once at start-up, before anything is drawn.
void InstallFontSubstitutes();

// The drawing fonts, with the names the sheet asks for.
QFont SymbolBoldFont();   // "E", "K", "END", "LABEL"
QFont SymbolSmallFont();  // the name line of a label
QFont TextFont(bool printing);

// The fonts of one drawing, made once: making a font for every cell costs more than
// drawing the cell. `stretch` (percent) widens or narrows every glyph: on paper the
// sheet is stretched more one way than the other, and the letters keep their shape.
struct CellFonts {
  explicit CellFonts(bool printing, int stretch = 100);
  bool printing;
  int stretch;
  QFont symbolBold;
  QFont symbolSmall;
  QFont text;
};

struct SymbolColours {
  QColor foreground;
  QColor background;
  QColor on;  // the ON colour the user chose
};

// Fills the 80 x 64 cell at (x, y) and draws its symbol, the ON fill when `isOn`, and
// the down-line when the cell below has an up-line (which marks `cell.connectedBelow`).
void DrawSymbol(QPainter& painter, CCell& cell, int x, int y, const SymbolColours& colours, bool belowHasUpLine,
                bool isOn, const CellFonts& fonts);
void DrawSymbol(QPainter& painter, CCell& cell, int x, int y, const SymbolColours& colours, bool belowHasUpLine,
                bool isOn);

// The name, the comment in two lines of 12 bytes, and a box's instruction and operands.
// `sizeHint` is the project's ladder column count, -1 for a selected cell.
void DrawTexts(QPainter& painter, const CCell& cell, int x, int y, const QColor& textColour, int sizeHint,
               const CellFonts& fonts);
void DrawTexts(QPainter& painter, const CCell& cell, int x, int y, const QColor& textColour, int sizeHint,
               bool printing);

}  // namespace tavo::gui
