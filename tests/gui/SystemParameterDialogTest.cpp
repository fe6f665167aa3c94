// The system parameter dialog: the up-down steps and their limits, the typing rules of
// the axis names, and what OK refuses and stores.
#include <QtTest>

#include "editor/SystemParameterDialog.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

class SystemParameterDialogTest : public QObject {
  Q_OBJECT

  static StepSpin* Spin(QDialog& d, int id) { return d.findChild<StepSpin*>(QString::number(id)); }
  // Name fields are numbered eight per unit from 1053, one slot per possible axis. For example,
  // unit 5 axis 1 is 1053 + 32 + 0 = 1085. Both helpers look children up by object name and return
  // null when no widget has that name.
  static QLineEdit* Name(QDialog& d, int unit, int axis) {
    return d.findChild<QLineEdit*>(QString::number(1053 + (unit - 1) * 8 + (axis - 1)));
  }

 private slots:
  // Default parameters leave the 1017 spin at 0 and the dependent controls disabled. Each step up
  // enables the next level, one name field at a time. Once above 0, the 1017 spin cannot step back
  // below 1.
  void aNewProjectStartsWithNothingInUse() {
    SystemParameters p;
    ScriptedUi ui;
    SystemParameterDialog d(p, ui);
    QCOMPARE(Spin(d, 1017)->value(), 0);
    QVERIFY(!Spin(d, 1018)->isEnabled());
    QVERIFY(!Name(d, 1, 1)->isEnabled());
    Spin(d, 1017)->stepBy(1);
    QCOMPARE(Spin(d, 1017)->value(), 1);
    QVERIFY(Spin(d, 1018)->isEnabled());
    Spin(d, 1018)->stepBy(1);
    QVERIFY(Name(d, 1, 1)->isEnabled());
    QVERIFY(!Name(d, 1, 2)->isEnabled());
    Spin(d, 1017)->stepBy(-1);  // below 1: refused
    QCOMPARE(Spin(d, 1017)->value(), 1);
  }

  // The dialog starts at 8 + 8 + 8 + 7 = 31 axes. Adding unit 5 with one axis reaches 32, and from
  // then on any step that would pass 32 is refused.
  void thirtyTwoAxesAreTheLimit() {
    SystemParameters p;
    p.unitCount = 4;
    p.axesPerUnit = {8, 8, 8, 7, 0, 0, 0, 0};
    const char* letters[] = {"A", "B", "C", "D", "E", "U", "V", "W"};
    // Indexes 0 to 30 take the eight letters in turn, one name for each axis in use.
    for (int i = 0; i < 31; ++i) p.axisNames[static_cast<size_t>(i)] = letters[i % 8];
    ScriptedUi ui;
    SystemParameterDialog d(p, ui);
    QCOMPARE(d.TotalAxes(), 31);
    Spin(d, 1017)->stepBy(1);
    QCOMPARE(Spin(d, 1017)->value(), 5);
    Spin(d, 1022)->stepBy(1);
    QCOMPARE(d.TotalAxes(), 32);
    Spin(d, 1021)->stepBy(1);  // unit 4 to 8 axes: 33
    QCOMPARE(Spin(d, 1021)->value(), 7);
    Spin(d, 1018)->stepBy(1);  // 9 axes
    QCOMPARE(Spin(d, 1018)->value(), 8);
    // Unit 5 leaves and comes back with its count and name.
    Name(d, 5, 1)->setText("X");
    // Dropping unit 5 takes its axis out of the total and disables its name field. Adding the unit
    // back restores both its count and the text "X".
    Spin(d, 1017)->stepBy(-1);
    QCOMPARE(d.TotalAxes(), 31);
    QVERIFY(!Name(d, 5, 1)->isEnabled());
    Spin(d, 1017)->stepBy(1);
    QCOMPARE(d.TotalAxes(), 32);
    QVERIFY(Name(d, 5, 1)->isEnabled());
    QCOMPARE(Name(d, 5, 1)->text(), QString("X"));
  }

  void axisNamesTakeLettersInUpperCase() {
    SystemParameters p;
    p.unitCount = 1;
    p.axesPerUnit = {3, 0, 0, 0, 0, 0, 0, 0};
    p.axisNames[0] = "Y";
    ScriptedUi ui;
    SystemParameterDialog d(p, ui);
    d.show();
    // The dialog is shown so that key clicks reach the fields.
    QLineEdit* second = Name(d, 1, 2);
    // Only the letter survives, upper-cased; the digit and the other letter are dropped.
    QTest::keyClicks(second, "f1x");
    QCOMPARE(second->text(), QString("X"));
    QTest::keyClicks(second, "z");
    QCOMPARE(second->text(), QString("XZ"));
    // Two backspaces empty the second field again, so it takes no part in the duplicate checks
    // below.
    QTest::keyClick(second, Qt::Key_Backspace);
    QTest::keyClick(second, Qt::Key_Backspace);
    QTest::keyClicks(Name(d, 1, 3), "y");  // a first letter may repeat; only OK refuses it
    QCOMPARE(Name(d, 1, 3)->text(), QString("Y"));
    QTest::keyClicks(Name(d, 1, 1), "a");  // "YA"
    QTest::keyClicks(Name(d, 1, 3), "a");  // "YA" again: refused
    QCOMPARE(Name(d, 1, 3)->text(), QString("Y"));
  }

  // Each refused accept shows one message and moves focus to the offending field. Message 41482 is
  // shown for an empty name and 41483 for a name already used. Only distinct, filled names let the
  // dialog accept.
  void okRefusesEmptyAndTwiceUsedNamesThenStores() {
    SystemParameters p;
    p.unitCount = 1;
    p.axesPerUnit = {2, 0, 0, 0, 0, 0, 0, 0};
    p.axisNames[0] = "X";
    ScriptedUi ui;
    SystemParameterDialog d(p, ui);
    d.show();
    d.accept();
    QCOMPARE(ui.shown, std::vector<int>{41482});
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(Name(d, 1, 2)));
    Name(d, 1, 2)->setText("X");
    d.accept();
    QCOMPARE(ui.shown.back(), 41483);
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(Name(d, 1, 2)));
    Name(d, 1, 2)->setText("Y");
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The values are written into the `p` passed to the constructor, and the axis counts are kept
    // as well.
    QCOMPARE(p.axisNames[1], std::string("Y"));
    QCOMPARE(p.axesPerUnit[0], 2);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::SystemParameterDialogTest)
#include "SystemParameterDialogTest.moc"
