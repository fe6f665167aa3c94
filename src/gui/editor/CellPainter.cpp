/*
 * Draws one ladder cell in sheet units. DrawSymbol paints the 80 x 64 background and then the
 * building blocks of the cell's kind from fixed box tables; DrawTexts writes the name, the comment
 * or a function box's operands on top. KindInfo(cell.kind) says which parts a kind draws, and
 * kPartBoxes gives their order and rectangles. Fonts come from a CellFonts made once per drawing,
 * while the shorter overloads build one per call. Cell texts are Shift-JIS bytes, converted
 * through SjisToUtf8 before drawing.
 */
#include "editor/CellPainter.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>

#include "model/CellKindTable.h"
#include "text/Sjis.h"

namespace tavo::gui {
namespace {

// A half-open box in sheet units, relative to the cell's top-left corner. For example, {0, 25, 33,
// 27} is 33 wide and 2 high.
struct Box {
  int left, top, right, bottom;  // right and bottom outside
};
using Boxes = std::initializer_list<Box>;

constexpr Boxes kContact = {{0, 25, 33, 27}, {33, 16, 35, 36}, {46, 16, 48, 36}, {48, 25, 80, 27}};
constexpr Boxes kCoil = {{0, 25, 23, 27},  {23, 16, 28, 18}, {23, 18, 25, 35}, {23, 33, 28, 35},
                         {52, 16, 57, 18}, {55, 18, 57, 35}, {52, 33, 57, 35}, {57, 25, 80, 27}};
constexpr Boxes kSmallBox = {{0, 25, 23, 27}, {23, 16, 57, 18}, {23, 18, 25, 35},
                             {23, 33, 57, 35}, {55, 18, 57, 35}, {57, 25, 80, 27}};
constexpr Boxes kLargeBox = {{0, 25, 2, 27},  {2, 4, 5, 6},    {2, 6, 4, 60},    {2, 58, 5, 60},
                             {76, 4, 79, 6},  {77, 6, 79, 60}, {76, 58, 79, 60}, {79, 25, 80, 27}};
// The sides of the top, middle and bottom pieces run to y 64 or from y 0, so a box spanning
// several rows joins across cell borders.
constexpr Boxes kBoxTop = {{0, 25, 2, 27}, {2, 4, 5, 6}, {2, 6, 4, 64}, {79, 25, 80, 27}, {76, 4, 79, 6}, {77, 6, 79, 64}};
constexpr Boxes kBoxMiddle = {{2, 0, 4, 64}, {77, 0, 79, 64}};
constexpr Boxes kBoxBottom = {{0, 25, 2, 27}, {2, 0, 4, 60}, {2, 58, 5, 60}, {79, 25, 80, 27}, {77, 0, 79, 60}, {76, 58, 79, 60}};
constexpr Boxes kWire = {{0, 25, 80, 27}};
constexpr Boxes kUpLine = {{78, 0, 80, 27}};
constexpr Boxes kDownLine = {{78, 26, 80, 64}};
// The ON fill sits between the contact's two bars, which end at x 35 and begin at x 46.
constexpr Box kOnFill = {37, 18, 44, 34};

// The parts in the order they are drawn; the ON fill comes first, separately.
struct PartBoxes {
  DrawPart part;
  Boxes boxes;
};
// Parts are drawn in this order, so later ones such as the up- and down-lines paint over earlier
// ones where they overlap.
constexpr std::array<PartBoxes, 10> kPartBoxes = {{{kDrawWire, kWire},
                                                  {kDrawContact, kContact},
                                                  {kDrawCoil, kCoil},
                                                  {kDrawSmallBox, kSmallBox},
                                                  {kDrawLargeBox, kLargeBox},
                                                  {kDrawBoxTop, kBoxTop},
                                                  {kDrawBoxMiddle, kBoxMiddle},
                                                  {kDrawBoxBottom, kBoxBottom},
                                                  {kDrawUpLine, kUpLine},
                                                  {kDrawDownLine, kDownLine}}};

// Converts a box to a QRect at the cell origin (x, y). For example, kOnFill at (160, 64) gives
// QRect(197, 82, 7, 16).
QRect Area(int x, int y, const Box& b) { return QRect(x + b.left, y + b.top, b.right - b.left, b.bottom - b.top); }

// A rectangle with a one-unit outline in the pen's colour and the inside in the brush's;
// every building block is at most 3 units thick, so its outline covers it whole.
void Rectangle(QPainter& p, int x, int y, const Box& b, const QColor& outline, const QColor& inside) {
  const QRect r = Area(x, y, b);
  p.fillRect(r, outline);
  // kOnFill, which is 7 x 16, gets a 5 x 14 inside in the ON colour, inside a one-unit outline.
  if (r.width() > 2 && r.height() > 2) p.fillRect(r.adjusted(1, 1, -1, -1), inside);
}

// Text placed by its top-left corner, as the sheet's layout gives positions.
void TextAt(QPainter& p, int x, int y, const QString& text) {
  // The rectangle only anchors the top-left corner; TextDontClip lets text run past its 4000 x 400
  // size.
  p.drawText(QRect(x, y, 4000, 400), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QString FromSjis(std::string_view bytes) { return QString::fromStdString(SjisToUtf8(std::string(bytes))); }

QFont GothicFont(const char* face, int pixelHeight, int weight, int stretch = 100) {
  QFont f(QString::fromUtf8(face));
  f.setPixelSize(pixelHeight);
  f.setStretch(stretch);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setFixedPitch(true);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

// Comment print heights by column count: 12 gives 11, 16 gives 10, and anything else gives 13,
// including -1 for a selected cell.
int CommentPrintHeight(int sizeHint) {
  switch (sizeHint) {
    case 12: return 11;
    case 16: return 10;
    default: return 13;
  }
}

}  // namespace

// Both the half-width and the full-width spelling of the face are mapped, because the text font
// asks for one and the symbol fonts for the other.
void InstallFontSubstitutes() {
  const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
  QFont::insertSubstitutions(QStringLiteral("MS ゴシック"), gothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
}

QFont SymbolBoldFont() { return GothicFont("MS ゴシック", 14, 700); }
QFont SymbolSmallFont() { return GothicFont("MS ゴシック", 12, 400); }
QFont TextFont(bool printing) { return GothicFont("ＭＳ ゴシック", printing ? 18 : 12, 400); }

CellFonts::CellFonts(bool printing, int stretch)
    : printing(printing),
      stretch(stretch),
      symbolBold(SymbolBoldFont()),
      symbolSmall(SymbolSmallFont()),
      text(TextFont(printing)) {
  // The member fonts are built at stretch 100 and then reset, so every font of one drawing shares
  // the given stretch.
  for (QFont* font : {&symbolBold, &symbolSmall, &text}) font->setStretch(stretch);
}

void DrawSymbol(QPainter& painter, CCell& cell, int x, int y, const SymbolColours& colours, bool belowHasUpLine,
                bool isOn) {
  // Builds fresh screen fonts (printing false, stretch 100) on every call.
  DrawSymbol(painter, cell, x, y, colours, belowHasUpLine, isOn, CellFonts(false));
}

void DrawTexts(QPainter& painter, const CCell& cell, int x, int y, const QColor& textColour, int sizeHint,
               bool printing) {
  DrawTexts(painter, cell, x, y, textColour, sizeHint, CellFonts(printing));
}

void DrawSymbol(QPainter& painter, CCell& cell, int x, int y, const SymbolColours& colours, bool belowHasUpLine,
                bool isOn, const CellFonts& fonts) {
  // save and restore leave the caller's pen and font as they were.
  painter.save();
  painter.fillRect(QRect(x, y, 80, 64), colours.background);
  const CellKindInfo& info = KindInfo(cell.kind);
  // The fill is drawn only when the kind has an ON fill and the cell is on, and always before any
  // part.
  if (info.Draws(kDrawOnFill) && isOn) Rectangle(painter, x, y, kOnFill, colours.foreground, colours.on);
  for (const auto& [part, boxes] : kPartBoxes) {
    if (!info.Draws(part)) continue;
    for (const Box& b : boxes) Rectangle(painter, x, y, b, colours.foreground, Qt::black);
  }
  painter.setPen(QPen(colours.foreground, 1));
  if (info.Draws(kDrawSlash)) painter.drawLine(x + 28, y + 34, x + 52, y + 16);
  if (!info.letters.empty()) {
    painter.setFont(fonts.symbolBold);
    // Letters switch to the ON colour only for kinds that ask for it, and only while the cell is
    // on.
    painter.setPen(info.Draws(kDrawLettersOn) && isOn ? colours.on : colours.foreground);
    TextAt(painter, x + info.letterX, y + info.letterY, QString::fromLatin1(info.letters.data(),
                                                                          static_cast<int>(info.letters.size())));
  }
  if (info.Draws(kDrawLabelName)) {
    painter.setPen(colours.foreground);
    painter.setFont(fonts.symbolBold);
    TextAt(painter, x + 2, y + 5, QStringLiteral("LABEL"));
    painter.setFont(fonts.symbolSmall);
    TextAt(painter, x, y + 25, QStringLiteral("-") + FromSjis(cell.name));
  }
  // Drawing records connectedBelow on the cell, which is why DrawSymbol takes the cell non-const.
  if (belowHasUpLine) {
    for (const Box& b : kDownLine) Rectangle(painter, x, y, b, colours.foreground, Qt::black);
    cell.connectedBelow = true;
  }
  painter.restore();
}

void DrawTexts(QPainter& painter, const CCell& cell, int x, int y, const QColor& textColour, int sizeHint,
               const CellFonts& fonts) {
  // Labels draw their name in DrawSymbol, so there are no texts for them here.
  if (cell.kind == kLabel) return;
  const bool printing = fonts.printing;
  painter.save();
  const QFont& text = fonts.text;
  painter.setFont(text);
  painter.setPen(textColour);
  const int lineHeight = text.pixelSize();
  // Printed with 16 columns and an 18-unit line height, the name is at y 7, the first operand at
  // 25, and operands 2 and 3 at 35 and 45 in the smaller font.
  if (cell.kind == kFunctionBox) {
    TextAt(painter, x + 5, y + 7, FromSjis(cell.name));
    TextAt(painter, x + 5, y + 7 + lineHeight, FromSjis(cell.operands[0]));
    int operandHeight = lineHeight;
    if (printing) {
      const int h = sizeHint == 12 ? 12 : CommentPrintHeight(sizeHint);
      painter.setFont(GothicFont("MS ゴシック", h, 400, fonts.stretch));
      operandHeight = h;
    }
    TextAt(painter, x + 5, y + 7 + lineHeight + operandHeight, FromSjis(cell.operands[1]));
    TextAt(painter, x + 5, y + 7 + lineHeight + 2 * operandHeight, FromSjis(cell.operands[2]));
    painter.restore();
    return;
  }
  // Keep coils draw the name lower (y 7 rather than 4) and the comment higher (y 34 rather than
  // 38). Printed names always sit at y 0.
  const bool keep = cell.kind == kKeepCoil || cell.kind == kKeepNotCoil;
  const QString name = FromSjis(cell.name);
  const int width = painter.fontMetrics().horizontalAdvance(name);
  // The name is centred on x + 40, the cell's middle, so a name 30 units wide starts at x + 25.
  TextAt(painter, x + 40 - width / 2, y + (printing ? 0 : keep ? 7 : 4), name);
  if (!cell.comment.empty()) {
    int commentHeight = lineHeight;
    if (printing) {
      commentHeight = CommentPrintHeight(sizeHint);
      painter.setFont(GothicFont("MS ゴシック", commentHeight, 400, fonts.stretch));
    }
    const int cy = keep ? 34 : 38;
    // Cut at 12 bytes of the Shift-JIS text, wherever that falls.
    const std::string_view comment = cell.comment;
    TextAt(painter, x + 5, y + cy, FromSjis(comment.substr(0, 12)));
    // The second line takes every byte after the twelfth, with no limit.
    if (comment.size() > 12) TextAt(painter, x + 5, y + cy + commentHeight, FromSjis(comment.substr(12)));
  }
  painter.restore();
}

}  // namespace tavo::gui
