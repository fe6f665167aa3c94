// The ladder view as a user drives it: keys and the mouse move the cursor and the
// selection, the view repaints only what a change needs, the zoom scales the sheet
// without changing which cell a point on it hits, and the status texts follow.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <functional>
#include <vector>

#include "editor/CellPainter.h"
#include "editor/CRivo5View.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {

namespace {

// Records what each paint was asked to repaint.
class RecordingView : public CRivo5View {
 public:
  using CRivo5View::CRivo5View;
  // Collects every region painted since the last Settle.
  QRegion painted;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Adds the requested region, then paints as usual so grabbed images stay right.
    painted += event->region();
    CRivo5View::paintEvent(event);
  }
};

// Builds a sheet with a contact at ladder cell (1, 1) and an output coil at (8, 1), on eight
// ladder columns, in a shown 800 by 600 view.
struct Fixture {
  CRivo5Doc doc;
  std::unique_ptr<RecordingView> view;
  // A negative gridWidth keeps the width computed from the cells; 0 makes a grid of no columns.
  explicit Fixture(int gridWidth = -1) {
    doc.ladderColumnCount = 8;
    doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");
    doc.RecomputeGridSize();
    if (gridWidth >= 0) doc.gridWidth = gridWidth;
    view = std::make_unique<RecordingView>(doc);
    view->resize(800, 600);
    view->show();
    // Waiting until the window is exposed lets the first paint happen before Settle discards it,
    // so Painted reports only what a test causes.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    Settle();
  }
  // The cursor as (column, row) in ladder numbering. The anchor is (0, 0) when nothing is
  // selected, as the Home and click tests show.
  QPoint Cursor() const { return {view->ViewState().cursorColumn, view->ViewState().cursorRow}; }
  QPoint Anchor() const { return {view->ViewState().anchorColumn, view->ViewState().anchorRow}; }
  QWidget* Area() const { return view->viewport(); }
  // Lets every pending paint happen, then forgets what was painted.
  void Settle() {
    QApplication::processEvents();
    view->painted = QRegion();
  }
  QRegion Painted() {
    QApplication::processEvents();
    return view->painted;
  }
  // The centre of a sheet cell in viewport pixels, at 100 %.
  static QPoint Centre(int column, int sheetRow) { return {column * 80 + 40, sheetRow * 64 + 32}; }
  // A move with the left button held, wherever the point is.
  void Drag(QPoint to) {
    // Button is NoButton while buttons holds LeftButton, as for any move with the button down.
    // sendEvent delivers it even for points outside the viewport, which the edge-scrolling test
    // needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(Area()->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
  }
};

}  // namespace

class CRivo5ViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void keysMoveTheCursorAndWrap() {
    Fixture f;
    // The cursor starts at (1, 1).
    QTest::keyClick(f.view.get(), Qt::Key_Right);
    QCOMPARE(f.Cursor(), QPoint(2, 1));
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.view.get(), Qt::Key_Down);
    QCOMPARE(f.Cursor(), QPoint(2, 5));
    QTest::keyClick(f.view.get(), Qt::Key_Left);
    QTest::keyClick(f.view.get(), Qt::Key_Left);
    QCOMPARE(f.Cursor(), QPoint(8, 4));  // from column 1 of row 5 to column C of row 4
  }

  void homeEndAndPageKeys() {
    Fixture f;
    // Rows per page, taken from the scroll sizes.
    const int page = f.view->ScrollSizes().rows.page;
    QVERIFY(page > 1);
    QTest::keyClick(f.view.get(), Qt::Key_Right);
    QTest::keyClick(f.view.get(), Qt::Key_PageDown);
    // FirstRow counts sheet rows from 0, while the cursor row is a ladder row, so one page down
    // shows sheet row page, which is ladder row page + 1.
    QCOMPARE(f.view->FirstRow(), page);
    QCOMPARE(f.Cursor(), QPoint(2, page + 1));  // on the first row shown
    QTest::keyClick(f.view.get(), Qt::Key_PageDown);
    QTest::keyClick(f.view.get(), Qt::Key_PageUp);
    QCOMPARE(f.view->FirstRow(), page);
    QCOMPARE(f.Cursor(), QPoint(2, page + 1));

    QTest::keyClick(f.view.get(), Qt::Key_End);
    // End goes to column 8 and scrolls so the last sheet column, total - 1, is in view.
    QCOMPARE(f.Cursor(), QPoint(8, page + 1));
    QVERIFY(f.view->FirstColumn() > 0);  // 11 columns do not fit in 800 pixels
    QCOMPARE(f.view->Visible().lastColumn, f.view->ScrollSizes().columns.total - 1);
    QTest::keyClick(f.view.get(), Qt::Key_Home);
    QCOMPARE(f.Cursor(), QPoint(1, page + 1));
    QCOMPARE(f.view->FirstColumn(), 0);
  }

  void shiftGrowsTheSelectionFromWhereTheCursorWas() {
    Fixture f;
    QTest::keyClick(f.view.get(), Qt::Key_Down);
    QTest::keyClick(f.view.get(), Qt::Key_Right);  // (2, 2)
    QTest::keyClick(f.view.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.Anchor(), QPoint(2, 2));
    QCOMPARE(f.Cursor(), QPoint(3, 2));
    QTest::keyClick(f.view.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(f.view.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(f.Anchor(), QPoint(2, 2));  // the anchor stays while Shift is held
    QCOMPARE(f.Cursor(), QPoint(8, 3));
    QTest::keyClick(f.view.get(), Qt::Key_Home);
    // Moving without Shift drops the selection, leaving the (0, 0) anchor.
    QCOMPARE(f.Anchor(), QPoint(0, 0));
    QCOMPARE(f.Cursor(), QPoint(1, 3));
  }

  void aClickPutsTheCursorOnTheCellAndLeavesNoSelection() {
    Fixture f;
    // Point (250, 138) lies in column 3 and sheet row 2, which is ladder row 3.
    QTest::mouseClick(f.Area(), Qt::LeftButton, {}, QPoint(3 * 80 + 10, 2 * 64 + 10));
    QCOMPARE(f.Cursor(), QPoint(3, 3));
    QCOMPARE(f.Anchor(), QPoint(0, 0));
    QTest::mouseClick(f.Area(), Qt::LeftButton, {}, QPoint(20, 20));  // the row numbers
    QTest::mouseClick(f.Area(), Qt::LeftButton, {}, Fixture::Centre(9, 0));  // the right column
    // Neither click moved the cursor.
    QCOMPARE(f.Cursor(), QPoint(3, 3));
  }

  void draggingSelectsFromThePressedCell() {
    Fixture f;
    // The press alone sets the anchor to the pressed cell; sheet row 0 is ladder row 1.
    QTest::mousePress(f.Area(), Qt::LeftButton, {}, Fixture::Centre(2, 0));
    QCOMPARE(f.Anchor(), QPoint(2, 1));
    f.Drag(Fixture::Centre(4, 2));
    QCOMPARE(f.Cursor(), QPoint(4, 3));
    f.Drag(Fixture::Centre(0, 1));  // over the row numbers: not a ladder cell, nothing moves
    QCOMPARE(f.Cursor(), QPoint(4, 3));
    QTest::mouseRelease(f.Area(), Qt::LeftButton, {}, Fixture::Centre(4, 2));
    QCOMPARE(f.Anchor(), QPoint(2, 1));  // a dragged selection stays
    QCOMPARE(f.Cursor(), QPoint(4, 3));
    // Cell (3, 2) lies between the anchor (2, 1) and the cursor (4, 3).
    QVERIFY(f.view->ViewState().Selected(3, 2));
  }

  void draggingOutsideStepsAndScrollsOneCellAtATime() {
    Fixture f;
    QTest::mousePress(f.Area(), Qt::LeftButton, {}, Fixture::Centre(1, 0));
    const int width = f.Area()->width();
    const int height = f.Area()->height();

    f.Drag(QPoint(-5, 10));  // left of column 1: stays, the view is at its left end
    QCOMPARE(f.Cursor(), QPoint(1, 1));
    QCOMPARE(f.view->FirstColumn(), 0);
    f.Drag(QPoint(10, -5));  // above row 1: stays
    QCOMPARE(f.Cursor(), QPoint(1, 1));

    // Each move right of the viewport steps one column and scrolls when needed, so seven moves
    // take the cursor from column 1 to column 8.
    for (int column = 2; column <= 8; ++column) {
      f.Drag(QPoint(width + 5, 10));
      QCOMPARE(f.Cursor(), QPoint(column, 1));
      QVERIFY(f.view->Visible().Holds(column, 0));
    }
    f.Drag(QPoint(width + 5, 10));  // past column C: stays at C
    QCOMPARE(f.Cursor(), QPoint(8, 1));
    QVERIFY(f.view->FirstColumn() > 0);

    const int lastShown = f.view->Visible().lastRow;
    // Each move below the viewport steps one row: lastShown + 3 moves take the cursor from row 1
    // to row lastShown + 4, scrolling down on the way.
    for (int i = 0; i < lastShown + 3; ++i) f.Drag(QPoint(10, height + 5));
    QCOMPARE(f.Cursor(), QPoint(8, lastShown + 4));
    QVERIFY(f.view->FirstRow() > 0);
    // Holds takes a sheet row, hence the cursor row minus one.
    QVERIFY(f.view->Visible().Holds(8, f.Cursor().y() - 1));
    f.Drag(QPoint(-5, 10));
    // A move left of the viewport steps back one column only, not to column 1.
    QCOMPARE(f.Cursor(), QPoint(7, lastShown + 4));

    QTest::mouseRelease(f.Area(), Qt::LeftButton, {}, QPoint(10, height + 5));
    QCOMPARE(f.Anchor(), QPoint(1, 1));
  }

  void doubleClickAndEnterAskToEditTheCell() {
    Fixture f;
    QSignalSpy edit(f.view.get(), &CRivo5View::editCellRequested);
    // Centre(5, 3) is sheet row 3, so the double click also moves the cursor to ladder row 4.
    QTest::mouseDClick(f.Area(), Qt::LeftButton, {}, Fixture::Centre(5, 3));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(f.Cursor(), QPoint(5, 4));
    // Return on that cell sends the request again.
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    QCOMPARE(edit.count(), 2);
  }

  void hintsRepaintWhatTheyName() {
    struct Case {
      const char* name;
      std::function<void(Fixture&)> change;
      UpdateHint hint;
      std::vector<QPoint> repainted;  // sheet cells that must be repainted
      std::vector<QPoint> untouched;  // and cells that must not be
    };
    // Builds a change that only moves the cursor.
    const auto moveTo = [](int column, int row) {
      return [column, row](Fixture& f) { f.view->SetCursor(column, row); };
    };
    // The cells listed are sheet cells, one row above ladder rows: the starting cursor at ladder
    // (1, 1) is sheet cell (1, 0). A value that names no hint is handled as a full repaint.
    const std::vector<Case> cases = {
        {"cursor moved: old and new cell", moveTo(2, 3), UpdateHint::Cursor, {{1, 0}, {2, 2}}, {{2, 0}, {1, 2}, {0, 0}, {5, 5}}},
        {"cursor not moved: nothing", moveTo(1, 1), UpdateHint::Cursor, {}, {{1, 0}}},
        {"selection started: everything",
         [](Fixture& f) {
           f.view->SetAnchor(1, 1);
           f.view->SetCursor(2, 1);
         },
         UpdateHint::Cursor, {{0, 0}, {5, 5}}, {}},
        {"cell changed: it and the one above", moveTo(1, 1), UpdateHint::CursorCell, {{1, 0}}, {{1, 1}, {2, 0}}},
        {"cell changed below row 1", [](Fixture& f) { f.view->SetCursor(3, 4); }, UpdateHint::CursorCell,
         {{3, 3}, {3, 2}}, {{3, 1}, {3, 4}, {2, 3}}},
        {"repaint", moveTo(1, 1), UpdateHint::Repaint, {{0, 0}, {5, 5}, {9, 3}}, {}},
        {"unknown hint is full", moveTo(1, 1), static_cast<UpdateHint>(3), {{0, 0}, {5, 5}}, {}},
    };
    // Each case uses a fresh fixture, so no paints from one case reach the next.
    for (const Case& c : cases) {
      Fixture f;
      c.change(f);
      f.view->OnUpdate(c.hint);
      // Painted lets the queued paints run and returns their union, which each case tests at cell
      // centres.
      const QRegion painted = f.Painted();
      for (QPoint cell : c.repainted)
        QVERIFY2(painted.contains(Fixture::Centre(cell.x(), cell.y())), c.name);
      for (QPoint cell : c.untouched)
        QVERIFY2(!painted.contains(Fixture::Centre(cell.x(), cell.y())), c.name);
    }
  }

  void aFullUpdateRecomputesTheScrollSizes() {
    Fixture f;
    // The sheet has three columns more than the grid width.
    QCOMPARE(f.view->ScrollSizes().columns.total, 8 + 3);
    f.doc.ladderColumnCount = 16;
    f.doc.RecomputeGridSize();
    QCOMPARE(f.doc.gridWidth, 16);
    // Repaint keeps the old scroll sizes; only a Full update reads the new grid width.
    f.doc.UpdateAllViews(UpdateHint::Repaint);
    QCOMPARE(f.view->ScrollSizes().columns.total, 8 + 3);
    f.doc.UpdateAllViews(UpdateHint::Full);
    QCOMPARE(f.view->ScrollSizes().columns.total, 16 + 3);
    // The scroll maximum is the total minus the columns one page shows.
    QCOMPARE(f.view->horizontalScrollBar()->maximum(), 16 + 3 - f.view->ScrollSizes().columns.page);
  }

  void aSheetThatFitsHasNoHorizontalScrolling() {
    Fixture f;
    f.view->resize(1200, 600);  // 11 columns of 80 fit
    QApplication::processEvents();
    QCOMPARE(f.view->horizontalScrollBar()->maximum(), 0);
    QTest::keyClick(f.view.get(), Qt::Key_End);
    // With every column in view, scrolling by columns has no effect and End leaves the view
    // unscrolled.
    f.view->ScrollColumns(3);
    QCOMPARE(f.view->FirstColumn(), 0);
    QCOMPARE(f.Cursor(), QPoint(8, 1));
  }

  void onColourTable() {
    struct Case {
      int id;
      QColor colour;
    };
    // Each id selects the colour an on contact is drawn in.
    const Case cases[] = {{32896, QColor(0, 0, 0)},     {32897, QColor(255, 0, 0)},   {32898, QColor(0, 255, 0)},
                          {32899, QColor(255, 255, 0)}, {32900, QColor(0, 0, 255)},   {32901, QColor(255, 0, 255)},
                          {32902, QColor(0, 255, 255)}};
    Fixture f;
    // The view starts with the second id of the table selected.
    QCOMPARE(f.view->OnColour(), 32897);
    f.view->SetCursor(3, 3);  // the contact at (1, 1) drawn plainly
    // Only "P000" reports on, so only the contact at (1, 1) takes the on colour.
    f.view->SetOnState([](const std::string& name) { return name == "P000"; });
    for (const Case& c : cases) {
      f.view->SetOnColour(c.id);
      QCOMPARE(f.view->OnColour(), c.id);
      const QImage image = f.Area()->grab().toImage();
      QCOMPARE(image.pixelColor(80 + 40, 20), c.colour);  // inside the contact
      // Left of the contact's bar the cell keeps the base colour, whatever the on colour.
      QCOMPARE(image.pixelColor(80 + 20, 20), f.view->palette().color(QPalette::Base));
    }
    // Both ids lie just outside the table and are ignored, leaving the last id set.
    f.view->SetOnColour(32903);
    f.view->SetOnColour(32895);
    QCOMPARE(f.view->OnColour(), 32902);
  }

  void statusTextsFollowTheCursorAndTheRun() {
    Fixture f;
    QSignalSpy status(f.view.get(), &CRivo5View::statusChanged);
    // The row text shows the cursor's ladder row minus one and the column as it is, so cursor (1,
    // 1) reads row 0, column 1.
    QCOMPARE(f.view->RowColumnText(), QStringLiteral("0 行、1 列"));
    QCOMPARE(f.view->EditStateText(), QStringLiteral("編集可能"));
    QTest::keyClick(f.view.get(), Qt::Key_Down);
    QTest::keyClick(f.view.get(), Qt::Key_Right);
    // One signal per move, each carrying the edit state first and the position second; cursor (2,
    // 2) reads row 1, column 2.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("編集可能"));
    QCOMPARE(status.last().at(1).toString(), QStringLiteral("1 行、2 列"));
    // While the document runs, the edit state reads not editable after the next update.
    f.doc.running = 1;
    f.view->OnUpdate(UpdateHint::Repaint);
    QCOMPARE(status.count(), 3);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("編集不可"));
    f.view->OnUpdate(UpdateHint::Repaint);
    QCOMPARE(status.count(), 3);  // nothing new to show
  }

  void zoomNeverChangesWhatAPointOnACellHits() {
    Fixture f;
    // Starting from rows 0 and 5 checks that the scroll offset is added after the scaling.
    for (int firstRow : {0, 5}) {
      f.view->ScrollToRow(firstRow);
      for (int zoom = 50; zoom <= 200; zoom += 10) {
        f.view->SetZoomPercent(zoom);
        for (int column : {0, 1, 4, 9})
          for (int row : {0, 3}) {
            const double scale = zoom / 100.0;
            for (auto [dx, dy] : {std::pair{1, 1}, {40, 32}, {78, 62}}) {
              // Offsets of 1, the middle and 78/62 probe near both edges and the centre of an 80
              // by 64 cell, truncated to whole pixels. Example: at 150 %, column 4, sheet row 3
              // and offset (78, 62) give (597, 381), which must hit column 4, row firstRow + 3.
              const QPoint p(static_cast<int>((column * 80 + dx) * scale), static_cast<int>((row * 64 + dy) * scale));
              if (!f.Area()->rect().contains(p)) continue;  // scaled out of the window
              QCOMPARE(f.view->CellAt(p), (SheetCell{column, firstRow + row}));
            }
          }
      }
    }
    f.view->SetZoomPercent(100);
    // Ctrl with Plus or Minus steps the zoom by 10 percent.
    QTest::keyClick(f.view.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(f.view->ZoomPercent(), 110);
    QTest::keyClick(f.view.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(f.view.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(f.view->ZoomPercent(), 90);
    // A Ctrl wheel notch of 120 upward zooms in one step, from 90 to 100.
    QWheelEvent wheel(QPointF(10, 10), QPointF(f.Area()->mapToGlobal(QPoint(10, 10))), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.Area(), &wheel);
    QCOMPARE(f.view->ZoomPercent(), 100);
    f.view->SetZoomPercent(500);
    // The zoom is clamped to 50..200 percent.
    QCOMPARE(f.view->ZoomPercent(), 200);
    f.view->SetZoomPercent(10);
    QCOMPARE(f.view->ZoomPercent(), 50);
  }

  void zoomScalesThePaintAndThePage() {
    Fixture f;
    f.view->SetCursor(3, 3);
    const int page100 = f.view->ScrollSizes().rows.page;
    f.view->SetZoomPercent(200);
    // Doubled cells leave fewer rows per page.
    QVERIFY(f.view->ScrollSizes().rows.page < page100);
    const QImage image = f.Area()->grab().toImage();
    // The left rail at x 78..79 of column 0 lands at 156..159; the contact's left bar
    // (x 33..34 of column 1) at 226..229.
    QCOMPARE(image.pixelColor(157, 40), f.view->palette().color(QPalette::WindowText));
    QCOMPARE(image.pixelColor(227, 40), f.view->palette().color(QPalette::WindowText));
    QCOMPARE(image.pixelColor(222, 40), f.view->palette().color(QPalette::Base));
  }

  void aHighDensityScreenScalesTheZoomedSheet() {
    // Device pixel ratio 2 at 150 %: every sheet unit is 3 x 3 pixels.
    Fixture f;
    f.view->SetCursor(3, 3);
    f.view->SetZoomPercent(150);
    // render fills a buffer twice the viewport's size, marked with ratio 2, so it draws at device
    // resolution.
    QImage image(f.Area()->size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    f.Area()->render(&image);
    const QColor ink = f.view->palette().color(QPalette::WindowText);
    const QColor paper = f.view->palette().color(QPalette::Base);
    // Sampling the diagonal of each 3 by 3 block checks each pixel row and pixel column of the
    // unit once.
    for (int d = 0; d < 3; ++d) {
      QCOMPARE(image.pixelColor(3 * 78 + d, 3 * 40 + d), ink);        // the left rail, units 78..79
      QCOMPARE(image.pixelColor(3 * (80 + 33) + d, 3 * 20 + d), ink);  // the contact's left bar, 33..34
      QCOMPARE(image.pixelColor(3 * (80 + 40) + d, 3 * 20 + d), paper);
    }
  }

  void paintsTheSheet() {
    Fixture f;
    // At 100 % one sheet unit is one pixel, and the cursor still sits on the contact's cell (1,
    // 1).
    const QImage image = f.Area()->grab().toImage();
    QCOMPARE(image.pixelColor(79, 30), f.view->palette().color(QPalette::WindowText));  // the left rail
    QCOMPARE(image.pixelColor(80 + 10, 26), f.view->palette().color(QPalette::HighlightedText));  // the cursor cell's wire
  }

  void aGridOfNoColumnsDrawsNothing() {
    // The grid width is forced to 0 after the cells are written.
    Fixture f(0);
    // A full update takes the zero width into the scroll sizes before the keys and the click.
    f.view->OnUpdate(UpdateHint::Full);
    for (auto key : {Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Left}) QTest::keyClick(f.view.get(), key);
    QTest::mouseClick(f.Area(), Qt::LeftButton, {}, Fixture::Centre(1, 0));
    const QImage image = f.Area()->grab().toImage();
    const QColor paper = f.view->palette().color(QPalette::Base);
    // Every third pixel in both directions must be the base colour, so nothing of the sheet, row
    // numbers included, is drawn.
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) QCOMPARE(image.pixelColor(x, y), paper);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::CRivo5ViewTest)
#include "CRivo5ViewTest.moc"
