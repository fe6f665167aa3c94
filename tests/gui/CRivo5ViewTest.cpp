// The ladder view as a user drives it: keys and clicks move the cursor, the zoom scales
// the sheet without changing which cell a point on it hits.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

#include "editor/CellPainter.h"
#include "editor/CRivo5View.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {

class CRivo5ViewTest : public QObject {
  Q_OBJECT

  struct Fixture {
    CRivo5Doc doc;
    std::unique_ptr<CRivo5View> view;
    Fixture() {
      doc.ladderColumnCount = 8;
      doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
      doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");
      doc.RecomputeGridSize();
      view = std::make_unique<CRivo5View>(doc);
      view->resize(800, 600);
      view->show();
      QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    QPoint Cursor() const { return {view->ViewState().cursorColumn, view->ViewState().cursorRow}; }
  };

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void keysMoveTheCursorAndWrap() {
    Fixture f;
    QTest::keyClick(f.view.get(), Qt::Key_Right);
    QCOMPARE(f.Cursor(), QPoint(2, 1));
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.view.get(), Qt::Key_Down);
    QCOMPARE(f.Cursor(), QPoint(2, 5));
    QTest::keyClick(f.view.get(), Qt::Key_Left);
    QTest::keyClick(f.view.get(), Qt::Key_Left);
    QCOMPARE(f.Cursor(), QPoint(8, 4));  // from column 1 of row 5 to column C of row 4
  }

  void aClickPutsTheCursorOnTheCell() {
    Fixture f;
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(3 * 80 + 10, 2 * 64 + 10));
    QCOMPARE(f.Cursor(), QPoint(3, 3));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));  // the row numbers
    QCOMPARE(f.Cursor(), QPoint(3, 3));
  }

  void zoomNeverChangesWhatAPointOnACellHits() {
    Fixture f;
    for (int zoom = 50; zoom <= 200; zoom += 10) {
      f.view->SetZoomPercent(zoom);
      for (int column : {0, 1, 4, 9})
        for (int row : {0, 3}) {
          const double scale = zoom / 100.0;
          for (auto [dx, dy] : {std::pair{1, 1}, {40, 32}, {78, 62}}) {
            const QPoint p(static_cast<int>((column * 80 + dx) * scale), static_cast<int>((row * 64 + dy) * scale));
            if (!f.view->viewport()->rect().contains(p)) continue;  // scaled out of the window
            QCOMPARE(f.view->CellAt(p), (SheetCell{column, row}));
          }
        }
    }
    f.view->SetZoomPercent(100);
    QTest::keyClick(f.view.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(f.view->ZoomPercent(), 110);
    f.view->SetZoomPercent(500);
    QCOMPARE(f.view->ZoomPercent(), 200);
  }

  void paintsTheSheet() {
    Fixture f;
    const QImage image = f.view->viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(79, 30), f.view->palette().color(QPalette::WindowText));  // the left rail
    QCOMPARE(image.pixelColor(80 + 10, 26), f.view->palette().color(QPalette::HighlightedText));  // the cursor cell's wire
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::CRivo5ViewTest)
#include "CRivo5ViewTest.moc"
