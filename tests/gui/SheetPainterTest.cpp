// The sheet drawn into an image: row numbers and rails, the cursor, the selection,
// the line comments, and nothing for an empty grid.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "app/SheetGeometry.h"
#include "editor/CellPainter.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {

namespace {

const SheetPalette kPalette;

int InkIn(const QImage& image, QRect area, const QColor& paper = Qt::white) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != paper) ++n;
  return n;
}

struct Sheet {
  CRivo5Doc doc;
  SheetViewState view;
  QImage image{80 * 11, 64 * 3, QImage::Format_RGB32};

  Sheet() {
    doc.ladderColumnCount = 8;
    doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");
    doc.WriteCell(kContactAOr, 1, 2, "P001", "", 0, "", "", "");
    doc.SetLineComment(1, "pump");
    doc.RecomputeGridSize();
  }
  void Draw() {
    image.fill(Qt::gray);
    QPainter p(&image);
    DrawSheet(p, doc, view, kPalette, GetVisibleCells(0, 0, image.width(), image.height(), doc.gridWidth + 2, doc.gridHeight),
              false);
  }
  static QRect Cell(int column, int row) { return QRect(column * 80, row * 64, 79, 63); }
};

}  // namespace

class SheetPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void railsRowNumbersAndLineComments() {
    Sheet s;
    s.Draw();
    QVERIFY(InkIn(s.image, QRect(10, 22, 40, 14)) > 0);   // "0000"
    QCOMPARE(s.image.pixelColor(79, 10), QColor(Qt::black));  // the left rail
    QCOMPARE(s.image.pixelColor(9 * 80 + 1, 40), QColor(Qt::black));  // the right rail after 8 columns
    QVERIFY(InkIn(s.image, QRect(9 * 80 + 5, 0, 60, 14)) > 0);  // "pump"
    QCOMPARE(InkIn(s.image, QRect(9 * 80 + 5, 64, 60, 14)), 0);  // row 2 has no comment
  }

  void cursorAndSelectionAreHighlighted() {
    Sheet s;
    s.Draw();
    QCOMPARE(s.image.pixelColor(80 + 40, 55), kPalette.highlight);  // the cursor at (1, 1)
    QCOMPARE(s.image.pixelColor(2 * 80 + 40, 55), QColor(Qt::white));
    s.view.anchorColumn = 3;
    s.view.anchorRow = 2;
    s.Draw();
    for (int column = 1; column <= 3; ++column)
      for (int row = 0; row <= 1; ++row) QCOMPARE(s.image.pixelColor(column * 80 + 40, row * 64 + 55), kPalette.highlight);
    QCOMPARE(s.image.pixelColor(4 * 80 + 40, 55), QColor(Qt::white));
  }

  void aCellAboveAnUpLineGetsItsDownLine() {
    Sheet s;
    s.view.cursorColumn = 5;  // away from the cells looked at
    s.Draw();
    QCOMPARE(s.image.pixelColor(80 + 79, 50), QColor(Qt::black));  // P000 above the OR contact
    QVERIFY(s.doc.FindCell(1, 1)->connectedBelow);
  }

  void aHighDensityImageGetsEveryUnitScaled() {
    // A screen of device pixel ratio 2: the painter works in sheet units and each unit
    // becomes 2 x 2 pixels, so a symbol lands where the geometry says, doubled.
    Sheet s;
    s.view.cursorColumn = 5;
    QImage image(s.image.width() * 2, s.image.height() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::gray);
    {
      QPainter p(&image);
      DrawSheet(p, s.doc, s.view, kPalette, GetVisibleCells(0, 0, s.image.width(), s.image.height(), 11, s.doc.gridHeight),
                false);
    }
    struct Probe {
      int x, y;  // sheet units
      QColor colour;
    };
    const Probe probes[] = {
        {80 + 33, 20, Qt::black},      // the contact's left bar (33..34)
        {80 + 34, 35, Qt::black},
        {80 + 35, 20, Qt::white},      // between the bars
        {80 + 10, 25, Qt::black},      // the wire (25..26)
        {80 + 10, 27, Qt::white},
        {79, 40, Qt::black},           // the left rail
        {5 * 80 + 40, 64 + 26, Qt::white},  // an empty cell
    };
    for (const Probe& probe : probes)
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          QVERIFY2(image.pixelColor(2 * probe.x + dx, 2 * probe.y + dy) == probe.colour,
                   qPrintable(QStringLiteral("unit (%1, %2) pixel (%3, %4)")
                                  .arg(probe.x)
                                  .arg(probe.y)
                                  .arg(2 * probe.x + dx)
                                  .arg(2 * probe.y + dy)));
  }

  void aDirtyAreaDrawsOnlyTheCellsItTouches() {
    Sheet s;
    s.image.fill(Qt::gray);
    QPainter p(&s.image);
    DrawSheet(p, s.doc, s.view, kPalette, GetVisibleCells(0, 0, s.image.width(), s.image.height(), 11, s.doc.gridHeight),
              false, QRect(2 * 80 + 10, 64 + 10, 20, 20));
    p.end();
    QCOMPARE(s.image.pixelColor(2 * 80 + 40, 64 + 32), QColor(Qt::white));  // the dirty cell
    QCOMPARE(s.image.pixelColor(80 + 40, 64 + 32), QColor(Qt::gray));        // its neighbours stay
    QCOMPARE(s.image.pixelColor(3 * 80 + 40, 64 + 32), QColor(Qt::gray));
    QCOMPARE(s.image.pixelColor(2 * 80 + 40, 32), QColor(Qt::gray));
  }

  void anEmptyGridDrawsNothing() {
    Sheet s;
    s.doc.gridWidth = 0;
    s.Draw();
    QCOMPARE(InkIn(s.image, s.image.rect(), QColor(Qt::gray)), 0);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::SheetPainterTest)
#include "SheetPainterTest.moc"
