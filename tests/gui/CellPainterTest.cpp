// Cells drawn into an image: the pixels of each kind's rectangles, the ON fill, the
// slash, the down-line and the texts, checked where the sheet's layout puts them.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "editor/CellPainter.h"
#include "model/CellKindTable.h"
#include "text/Sjis.h"

namespace tavo::gui {
namespace {

// Pixels are compared to these colours for exact equality, so each probed point must fall on a
// solid stroke or fill and not on a blended edge.
const QColor kInk = Qt::black;
const QColor kPaper = Qt::white;
const QColor kOn = QColor(0xFF, 0, 0);

// One cell's worth of image: the cell is drawn at the origin and the tests probe points from (0,0)
// to (79,63).
struct Drawn {
  // RGB32 has no alpha, so pixelColor gives opaque colours that compare equal to kInk, kPaper and
  // kOn.
  QImage image{80, 64, QImage::Format_RGB32};
  CCell cell;
};

// Builds a cell at column 1, row 1 and paints its symbol and then its texts into a fresh image, so
// texts lie over the symbol.
Drawn Draw(int kind, bool isOn = false, bool belowHasUpLine = false, const std::string& name = "",
           const std::string& comment = "") {
  Drawn d;
  d.cell = CCell(kind, 1, 1, name, comment);
  // Gray is none of the three painter colours, so any pixel the painter leaves untouched stays
  // gray and can be told apart from paper.
  d.image.fill(Qt::gray);
  QPainter p(&d.image);
  // The cell is passed by reference, and downLineMarksTheCell reads a flag back from it
  // afterwards.
  DrawSymbol(p, d.cell, 0, 0, {kInk, kPaper, kOn}, belowHasUpLine, isOn);
  DrawTexts(p, d.cell, 0, 0, kInk, 8, false);
  return d;
}

QColor At(const Drawn& d, int x, int y) { return d.image.pixelColor(x, y); }

// Counts every pixel that is not paper, so gray that was left untouched counts as ink too. QRect's
// right() and bottom() are inclusive: QRect(25, 4, 30, 10) scans x 25..54 and y 4..13.
int InkIn(const Drawn& d, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (d.image.pixelColor(x, y) != kPaper) ++n;
  return n;
}

}  // namespace

class CellPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  // Each row gives a cell kind, the points that must be ink and the points that must be paper. The
  // shared points are on the cell's middle line at y 26 (left, centre, right) and on its right
  // edge above (y 5) and below (y 50).
  void kindsDrawTheirRectangles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPoint>>("ink");
    QTest::addColumn<QList<QPoint>>("paper");
    const QPoint wireLeft(10, 26), wireRight(70, 26), upLine(79, 5), downLine(79, 50), gap(40, 26);
    QTest::newRow("2 wire") << 2 << QList<QPoint>{wireLeft, gap, wireRight} << QList<QPoint>{upLine, downLine, {40, 10}};
    QTest::newRow("3 wire down") << 3 << QList<QPoint>{gap, downLine} << QList<QPoint>{upLine};
    QTest::newRow("4 up-line") << 4 << QList<QPoint>{upLine, {78, 26}} << QList<QPoint>{wireLeft, downLine};
    // The contact's corners at (33,16) and (47,35) are ink, while its inside at the centre is
    // paper.
    QTest::newRow("7 contact A") << 7 << QList<QPoint>{wireLeft, {33, 16}, {47, 35}, wireRight}
                                 << QList<QPoint>{gap, {40, 30}, upLine};
    // Both ink points lie on the diagonal through the contact, and (40,30) below it stays paper.
    QTest::newRow("13 contact B: slash") << 13 << QList<QPoint>{{34, 20}, {40, 25}} << QList<QPoint>{{40, 30}};
    QTest::newRow("11 contact A, OR") << 11 << QList<QPoint>{upLine, {34, 20}} << QList<QPoint>{downLine};
    QTest::newRow("9 coil") << 9 << QList<QPoint>{{23, 16}, {24, 30}, {56, 30}, {27, 34}} << QList<QPoint>{gap, {40, 20}};
    // The box reaches x 1 and x 79 on the middle line, and its outline spans y 4 to 59, with x 78
    // still ink at y 30.
    QTest::newRow("12 large box") << 12 << QList<QPoint>{{1, 26}, {2, 4}, {3, 59}, {78, 30}, {79, 26}}
                                  << QList<QPoint>{{60, 26}, {40, 62}};
    // The top, middle and bottom pieces continue through the cell's bottom row (y 63) or its top
    // row (y 0).
    QTest::newRow("15 box top") << 15 << QList<QPoint>{{3, 63}, {78, 63}} << QList<QPoint>{{40, 2}};
    QTest::newRow("16 box middle") << 16 << QList<QPoint>{{3, 0}, {78, 63}} << QList<QPoint>{{1, 26}};
    QTest::newRow("17 box bottom") << 17 << QList<QPoint>{{3, 0}, {4, 59}} << QList<QPoint>{{40, 62}};
    QTest::newRow("18 edge: small box") << 18 << QList<QPoint>{{23, 16}, {56, 34}, {10, 26}} << QList<QPoint>{{30, 26}};
    // Kinds 14 and 24 put no ink at any probed point, so these rows list only paper points.
    QTest::newRow("14 empty") << 14 << QList<QPoint>{} << QList<QPoint>{wireLeft, gap, upLine, {40, 30}};
    QTest::newRow("24 no element") << 24 << QList<QPoint>{} << QList<QPoint>{wireLeft, gap};
  }
  void kindsDrawTheirRectangles() {
    QFETCH(int, kind);
    QFETCH(QList<QPoint>, ink);
    QFETCH(QList<QPoint>, paper);
    // Off, with no up-line below, and no name or comment.
    const Drawn d = Draw(kind);
    for (const QPoint& p : ink) QCOMPARE(At(d, p.x(), p.y()), kInk);
    for (const QPoint& p : paper) QCOMPARE(At(d, p.x(), p.y()), kPaper);
    QCOMPARE(At(d, 0, 0).isValid(), true);
    // Gray at (0,0) would mean the painter left the background unfilled. Rows with no ink points
    // depend on this check.
    QVERIFY(At(d, 0, 0) != QColor(Qt::gray));  // the whole cell is filled
  }

  void onFillAndOnLetters() {
    const Drawn off = Draw(kContactA);
    const Drawn on = Draw(kContactA, true);
    // (40,30) is inside the contact, below the name area, so it takes the ON colour only when isOn
    // is set.
    QCOMPARE(At(off, 40, 30), kPaper);
    QCOMPARE(At(on, 40, 30), kOn);
    QVERIFY2(At(on, 37, 18) == kInk, "the ON fill has an outline");
    QVERIFY2(At(Draw(kOrConnection, true), 40, 30) == kPaper, "a wire has no ON fill");
    // KEEP's "K" takes the ON colour; EDGE's "E" never does.
    auto colourIn = [](const Drawn& d, const QColor& c) {
      for (int y = 18; y < 34; ++y)
        for (int x = 37; x < 50; ++x)
          if (d.image.pixelColor(x, y) == c) return true;
      return false;
    };
    QVERIFY(colourIn(Draw(kKeepCoil, true), kOn));
    QVERIFY(!colourIn(Draw(kKeepCoil, false), kOn));
    QVERIFY(!colourIn(Draw(kEdgeCell, true), kOn));
  }

  void downLineMarksTheCell() {
    // The third argument tells the painter that the cell below has an up-line.
    Drawn d = Draw(kEmpty, false, true);
    // (79,50) is on the right edge below the middle line, and (79,20) is above it.
    QCOMPARE(At(d, 79, 50), kInk);
    QCOMPARE(At(d, 79, 20), kPaper);
    // The painter also records the connection on the cell itself.
    QVERIFY(d.cell.connectedBelow);
  }

  void textsStandWhereTheLayoutPutsThem() {
    const Drawn named = Draw(kContactA, false, false, "P000", "");
    // The rectangle spans x 25..54 and y 4..13, which is above the symbol.
    QVERIFY(InkIn(named, QRect(25, 4, 30, 10)) > 0);  // the name, centred on x 40
    // With no comment, nothing is drawn in the lower area at y 38..61.
    QCOMPARE(InkIn(named, QRect(5, 38, 60, 24)), 0);
    // 13 bytes of comment: 12 on the first line, one on the second.
    const Drawn commented = Draw(kContactA, false, false, "P000", "ABCDEFGHIJKLM");
    QVERIFY(InkIn(commented, QRect(5, 38, 70, 11)) > 0);
    // The second line starts at y 50. Its first 8 pixels hold the thirteenth byte.
    QVERIFY(InkIn(commented, QRect(5, 50, 8, 11)) > 0);
    QVERIFY2(InkIn(commented, QRect(20, 50, 55, 11)) == 0, "only one byte on the second line");
    const Drawn twelve = Draw(kContactA, false, false, "P000", "ABCDEFGHIJKL");
    QVERIFY2(InkIn(twelve, QRect(5, 50, 70, 12)) == 0, "12 bytes take one line");
    // A box writes its name and operands from the top left.
    Drawn box;
    box.cell = CCell(kFunctionBox, 1, 1, "ADD", "", 3, "N000", "5", "N001");
    box.image.fill(kPaper);
    QPainter p(&box.image);
    DrawTexts(p, box.cell, 0, 0, kInk, 8, false);
    // Ends painting before the pixels are read.
    p.end();
    // Lines at y 7, 19, 31 and 43, each 11 pixels high: the box name and then its three operands,
    // one line each.
    for (int line = 0; line < 4; ++line) QVERIFY(InkIn(box, QRect(5, 7 + 12 * line, 20, 11)) > 0);
  }
};

}  // namespace tavo::gui

// Creates the application object and runs each private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tavo::gui::CellPainterTest)
#include "CellPainterTest.moc"
