// The cursor keys' rules: wraps at the row ends, Shift stopping at them, and the
// scrolling that keeps the cursor in view.
#include <QtTest>

#include "app/SheetGeometry.h"
#include "editor/CursorMove.h"

namespace tavo::gui {

class CursorMoveTest : public QObject {
  Q_OBJECT

 private slots:
  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("scroll");  // the scroll position after the move
    QTest::addColumn<bool>("moved");
    // The key is stored as an int in the data table and cast back to CursorKey in keys().
    const int left = static_cast<int>(CursorKey::Left), right = static_cast<int>(CursorKey::Right);
    const int up = static_cast<int>(CursorKey::Up), down = static_cast<int>(CursorKey::Down);
    const int home = static_cast<int>(CursorKey::Home), end = static_cast<int>(CursorKey::End);
    const int pageUp = static_cast<int>(CursorKey::PageUp), pageDown = static_cast<int>(CursorKey::PageDown);
    // 12 columns, 10,000 rows; a 400 x 640 client area shows 5 columns and 10 rows.
    QTest::newRow("left at the first cell") << left << false << QPoint(1, 1) << QPoint(1, 1) << QPoint(0, 0) << false;
    // Leaving column 1 wraps to column 12 of row 4 and scrolls to column 10, the same scroll
    // position that End gives.
    QTest::newRow("left wraps to the row above") << left << false << QPoint(1, 5) << QPoint(12, 4) << QPoint(10, 0) << true;
    // With Shift, the row end stops the cursor: nothing moves and moved is false.
    QTest::newRow("left with shift stops") << left << true << QPoint(1, 5) << QPoint(1, 5) << QPoint(0, 0) << false;
    // Reaching column 2 brings the scroll back to column 0.
    QTest::newRow("left to column 2 scrolls home") << left << false << QPoint(3, 5) << QPoint(2, 5) << QPoint(0, 0) << true;
    QTest::newRow("right to C - 1 scrolls to the end") << right << false << QPoint(10, 1) << QPoint(11, 1) << QPoint(10, 0) << true;
    // Column 5 lies past the five columns that fit in view, so the view scrolls one column.
    QTest::newRow("right past the last column of the view") << right << false << QPoint(4, 1) << QPoint(5, 1) << QPoint(1, 0) << true;
    QTest::newRow("right wraps to the next row") << right << false << QPoint(12, 3) << QPoint(1, 4) << QPoint(0, 0) << true;
    QTest::newRow("right with shift stops") << right << true << QPoint(12, 3) << QPoint(12, 3) << QPoint(0, 0) << false;
    QTest::newRow("right at the last cell") << right << false << QPoint(12, 10000) << QPoint(12, 10000) << QPoint(0, 0) << false;
    // Unlike Left at the first cell, Up at row 1 reports moved as true even though the place
    // stays.
    QTest::newRow("up at row 1") << up << false << QPoint(3, 1) << QPoint(3, 1) << QPoint(0, 0) << true;
    // Row 11 is below the ten visible rows, so the scroll row becomes 1.
    QTest::newRow("down off the view scrolls") << down << false << QPoint(3, 10) << QPoint(3, 11) << QPoint(0, 1) << true;
    QTest::newRow("down inside the view") << down << false << QPoint(3, 2) << QPoint(3, 3) << QPoint(0, 0) << true;
    // The row stays at 10,000, yet the scroll row becomes 1 and moved is true.
    QTest::newRow("down at the last row, out of view") << down << false << QPoint(3, 10000) << QPoint(3, 10000) << QPoint(0, 1) << true;
    QTest::newRow("home") << home << false << QPoint(7, 3) << QPoint(1, 3) << QPoint(0, 0) << true;
    QTest::newRow("end scrolls to the right end") << end << false << QPoint(2, 3) << QPoint(12, 3) << QPoint(10, 0) << true;
    // From row 5, Page Down lands on row 10 with the scroll row at 9, so row 10 is the first row
    // of the new page.
    QTest::newRow("page down lands on the page's first row") << pageDown << false << QPoint(3, 5) << QPoint(3, 10) << QPoint(0, 9) << true;
    QTest::newRow("page up at the top goes to row 1") << pageUp << false << QPoint(3, 5) << QPoint(3, 1) << QPoint(0, 0) << true;
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, scroll);
    QFETCH(bool, moved);
    // The visible cells and scroll sizes are computed for two columns more than the 12 the cursor
    // moves over.
    const int columns = 12, rows = 10000;
    const VisibleCells visible = GetVisibleCells(0, 0, 400, 640, columns + 2, rows);
    const CellScrollSizes sizes = SheetScrollSizes(columns + 2, rows, visible);
    // Every case starts unscrolled, at scroll column 0 and scroll row 0.
    const CursorMove m = MoveCursor(static_cast<CursorKey>(key), shift, CursorPlace{from.x(), from.y(), 0, 0},
                                    visible, sizes, columns, rows);
    // The column, the row, both scroll values and the moved flag must all match the row's
    // expectations.
    QCOMPARE(QPoint(m.place.column, m.place.row), to);
    QCOMPARE(QPoint(m.place.scrollColumn, m.place.scrollRow), scroll);
    QCOMPARE(m.moved, moved);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::CursorMoveTest)
#include "CursorMoveTest.moc"
