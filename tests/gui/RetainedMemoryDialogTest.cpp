// The retained memory dialog over a program's R and M cells: a bit written and read
// back, values through both number forms, what the field checks refuse before any
// cell changes, and the two clears with their questions.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "editor/RetainedMemoryDialog.h"
#include "runtime/CCompSeq.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

// Each test builds its own Fixture, so the program, the scripted UI and the dialog start fresh.
// Widgets are found by object names that are their control ids written in decimal.
class RetainedMemoryDialogTest : public QObject {
  Q_OBJECT

  struct Fixture {
    // The program is declared before the dialog, and members are built in declaration order, so
    // the dialog's reference binds to a program that already exists and outlives it.
    std::unique_ptr<CCompSeq> program = std::make_unique<CCompSeq>();
    ScriptedUi ui;
    RetainedMemoryDialog dialog{*program, ui};
    // The dialog is shown before any test step, so typing, clicking and the focus checks act on a
    // visible window.
    Fixture() { dialog.show(); }
    // findChild returns nullptr when no child carries that name; the tests rely on every id they
    // pass naming an existing widget of that type.
    QLineEdit* Field(int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }
    QRadioButton* Radio(int id) { return dialog.findChild<QRadioButton*>(QString::number(id)); }
    // On a missing button, QVERIFY records the failure and returns from Click only, so the calling
    // test carries on.
    void Click(int id) {
      auto* button = dialog.findChild<QPushButton*>(QString::number(id));
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clearing first makes the typed text replace the old text. Because the text goes in key by
    // key, the field's own rules (length limit, upper case) apply. setText, used elsewhere,
    // bypasses those rules the way a paste could.
    void Type(int id, const QString& text) {
      Field(id)->clear();
      QTest::keyClicks(Field(id), text);
    }
    // -1 none, 0 OFF, 1 ON.
    int State() { return Radio(1245)->isChecked() ? 0 : Radio(1016)->isChecked() ? 1 : -1; }
  };

  // The values are the widget object names the Fixture helpers look up; kOff and kOn are the same
  // ids that State tests.
  static constexpr int kBitAddress = 1017, kOff = 1245, kOn = 1016, kReadBit = 1124, kWriteBit = 1244,
                       kClearBits = 1236, kDataAddress = 1227, kHex = 1246, kDecimal = 1249, kReadData = 1247,
                       kWriteHex = 1248, kWriteDecimal = 1250, kClearData = 1237;

 private slots:
  // The fresh dialog differs per field: the hex field starts empty while the decimal field starts
  // at "0". Button "2" is checked for its label only.
  void opensWithEmptyFieldsAndNoState() {
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QString("保持メモリ設定"));
    for (int id : {kBitAddress, kDataAddress, kHex}) QVERIFY(f.Field(id)->text().isEmpty());
    QCOMPARE(f.Field(kDecimal)->text(), QString("0"));
    QCOMPARE(f.State(), -1);
    QCOMPARE(f.dialog.findChild<QPushButton*>("2")->text(), QString("閉じる"));
  }

  // The bit address keeps three characters and the hex value keeps eight. For example, "abcd"
  // becomes "ABC": the D is dropped and the rest is upper-cased.
  void typingKeepsToTheLimitsInUpperCase() {
    Fixture f;
    f.Type(kBitAddress, "abcd");
    QCOMPARE(f.Field(kBitAddress)->text(), QString("ABC"));
    f.Type(kHex, "123456789a");
    QCOMPARE(f.Field(kHex)->text(), QString("12345678"));
    // A paste in the middle keeps what was there and cuts what does not fit.
    f.Field(kDataAddress)->setText("");
    QTest::keyClicks(f.Field(kDataAddress), "f0");
    // "f0" was typed as "F0". With the cursor between F and 0, typing "ab" inserts A to give
    // "FA0", which is full at three, so the B is dropped.
    f.Field(kDataAddress)->setCursorPosition(1);
    QTest::keyClicks(f.Field(kDataAddress), "ab");
    QCOMPARE(f.Field(kDataAddress)->text(), QString("FA0"));
  }

  // Writing needs both an address and a chosen state. The neighbouring addresses are checked so
  // that only the one cell is seen to change.
  void aBitWrittenOnIsReadBackOn() {
    Fixture f;
    f.Type(kBitAddress, "1a");
    QCOMPARE(f.Field(kBitAddress)->text(), QString("1A"));
    f.Click(kWriteBit);  // no state chosen: nothing written
    QCOMPARE(f.program->GetRetainedBit(0x1A), 0);
    QTest::mouseClick(f.Radio(kOn), Qt::LeftButton);
    f.Click(kWriteBit);
    QCOMPARE(f.program->GetRetainedBit(0x1A), 1);
    QCOMPARE(f.program->GetRetainedBit(0x19), 0);
    QCOMPARE(f.program->GetRetainedBit(0x1B), 0);
    QCOMPARE(f.program->memory.Get(0x501A), 1);  // R01A's own cell

    // A second fixture starts with no state chosen, so the ON that follows can come only from the
    // read.
    Fixture reread;
    reread.program->SetRetainedBit(0x1A, 1);
    // The leading zero is accepted: "01A" reads the same cell as "1A".
    reread.Type(kBitAddress, "01A");
    reread.Click(kReadBit);
    QCOMPARE(reread.State(), 1);
    // Cell 0x1B was never set and holds 0, so reading it switches the radios to OFF.
    reread.Type(kBitAddress, "1B");
    reread.Click(kReadBit);
    QCOMPARE(reread.State(), 0);
  }

  // A read that finds 2 changes no radio: the state stays unset, and once OFF is chosen it stays
  // OFF. The cell itself keeps the 2.
  void aCellHoldingNeitherZeroNorOneLeavesTheState() {
    Fixture f;
    f.program->SetRetainedBit(3, 2);
    f.Type(kBitAddress, "3");
    f.Click(kReadBit);
    QCOMPARE(f.State(), -1);
    QTest::mouseClick(f.Radio(kOff), Qt::LeftButton);
    f.Click(kReadBit);
    QCOMPARE(f.State(), 0);
    QCOMPARE(f.program->GetRetainedBit(3), 2);
  }

  // After a write, the field that was typed into keeps its text as typed (case and a trailing "G"
  // included). The other field shows the value: lower-case %x for hex, unsigned for decimal.
  void dataWrittenInEitherFormShowsInBoth_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("hexShown");
    QTest::addColumn<QString>("decimalShown");
    // 4294967295 is 0xFFFFFFFF, which the int cell holds as -1.
    QTest::newRow("decimal max is -1") << int(kWriteDecimal) << "4294967295" << -1 << "ffffffff" << "4294967295";
    QTest::newRow("decimal 26") << int(kWriteDecimal) << "26" << 26 << "1a" << "26";
    QTest::newRow("decimal 0") << int(kWriteDecimal) << "0" << 0 << "0" << "0";
    QTest::newRow("hex all ones") << int(kWriteHex) << "ffffffff" << -1 << "FFFFFFFF" << "4294967295";
    // 0x80000000 has only the sign bit set: 2147483648 unsigned, the lowest int as a cell.
    QTest::newRow("hex sign bit") << int(kWriteHex) << "80000000" << int(0x80000000u) << "80000000" << "2147483648";
    // Hex parsing stops at the first non-hex character, so "1AG" is read as 0x1A, which is 26.
    QTest::newRow("hex leading digits") << int(kWriteHex) << "1AG" << 0x1A << "1AG" << "26";
    QTest::newRow("hex empty is 0") << int(kWriteHex) << "" << 0 << "" << "0";
  }
  // The cell is seeded with 12345 so that even a write of 0 is seen to change it.
  void dataWrittenInEitherFormShowsInBoth() {
    QFETCH(int, button);
    QFETCH(QString, typed);
    QFETCH(int, cell);
    QFETCH(QString, hexShown);
    QFETCH(QString, decimalShown);
    Fixture f;
    f.program->SetRetainedData(0xABC, 12345);
    f.Type(kDataAddress, "abc");
    f.Type(button == kWriteHex ? kHex : kDecimal, typed);
    f.Click(button);
    QCOMPARE(f.program->GetRetainedData(0xABC), cell);
    QCOMPARE(f.Field(kHex)->text(), hexShown);
    QCOMPARE(f.Field(kDecimal)->text(), decimalShown);
    // Valid input shows no message at all.
    QVERIFY(f.ui.shown.empty());
    // Read back: always the "%x" form and the unsigned decimal.
    f.Field(kHex)->clear();
    f.Field(kDecimal)->setText("0");
    f.Click(kReadData);
    // The cast makes -1 print as ffffffff rather than with a minus sign.
    QCOMPARE(f.Field(kHex)->text(), QString::number(static_cast<std::uint32_t>(cell), 16));
    QCOMPARE(f.Field(kDecimal)->text(), QString::number(static_cast<std::uint32_t>(cell)));
  }

  // Texts are set directly rather than typed, so they can break the limits the keyboard enforces.
  // A limit of 0 marks rows whose message argument is not checked.
  void aBrokenFieldRefusesBeforeAnythingIsWritten_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("limit");
    QTest::newRow("hex of 9") << int(kHex) << "123456789" << 61716 << 8;
    QTest::newRow("M address of 4") << int(kDataAddress) << "0001" << 61716 << 3;
    QTest::newRow("R address of 4") << int(kBitAddress) << "0001" << 61716 << 3;
    QTest::newRow("decimal negative") << int(kDecimal) << "-1" << 61719 << 0;
    QTest::newRow("decimal letters") << int(kDecimal) << "12a" << 61719 << 0;
    QTest::newRow("decimal empty") << int(kDecimal) << "" << 61719 << 0;
    // 4294967296 is 2^32, one more than the largest 32-bit unsigned value.
    QTest::newRow("decimal beyond 32 bits") << int(kDecimal) << "4294967296" << 61719 << 0;
  }
  // Every button in the list refuses when any one field is broken, even a field it does not itself
  // use. Each button gets a fresh fixture, with M cell 1 seeded to 7 and all other fields valid.
  void aBrokenFieldRefusesBeforeAnythingIsWritten() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, message);
    QFETCH(int, limit);
    for (int button : {kWriteHex, kWriteDecimal, kWriteBit, kReadData}) {
      Fixture f;
      f.program->SetRetainedData(1, 7);
      f.Field(kDataAddress)->setText("1");
      f.Field(kHex)->setText("5");
      f.Field(kDecimal)->setText("5");
      f.Field(kBitAddress)->setText("1");
      QTest::mouseClick(f.Radio(kOn), Qt::LeftButton);
      f.Field(field)->setText(text);  // as a paste could leave it
      f.Click(button);
      // Exactly one message is shown. Where a limit is given, its argument is that limit as a
      // 64-bit integer.
      QCOMPARE(f.ui.shown, std::vector<int>{message});
      if (limit != 0) QCOMPARE(f.ui.shownArgs.front(), MessageArgs{std::int64_t{limit}});
      QCOMPARE(f.program->GetRetainedData(1), 7);
      QCOMPARE(f.program->GetRetainedBit(1), 0);
      QCOMPARE(f.Field(field)->text(), text);
      // The refused read leaves the hex field as it was, instead of overwriting it with the cell's
      // value.
      QCOMPARE(f.Field(kHex)->text(), field == kHex ? text : QString("5"));
      // Focus is moved to the broken field.
      QCOMPARE(f.dialog.focusWidget(), static_cast<QWidget*>(f.Field(field)));
    }
  }

  void clearingAsksThenShowsTheClearedCell() {
    Fixture f;
    // Three addresses are seeded with bit 1 and data -5: the lowest (0), one in the middle (0x1A)
    // and the highest (0xFFF).
    for (std::uint32_t n : {0u, 0x1Au, 0xFFFu}) {
      f.program->SetRetainedBit(n, 1);
      f.program->SetRetainedData(n, -5);
    }
    f.Type(kBitAddress, "1A");
    f.Click(kReadBit);
    QCOMPARE(f.State(), 1);
    f.Type(kDataAddress, "FFF");
    f.Click(kReadData);
    // -5 read as a 32-bit unsigned value is 0xFFFFFFFB.
    QCOMPARE(f.Field(kHex)->text(), QString("fffffffb"));

    f.ui.answers = {PromptAnswer::No, PromptAnswer::No};
    f.Click(kClearBits);
    f.Click(kClearData);
    // Each clear asks its own question, and a No leaves every cell and the shown state as they
    // were.
    QCOMPARE(f.ui.shown, (std::vector<int>{43000, 43001}));
    QCOMPARE(f.program->GetRetainedBit(0), 1);
    QCOMPARE(f.program->GetRetainedData(0), -5);
    QCOMPARE(f.State(), 1);

    f.Click(kClearBits);  // Yes
    // After the bit clear, the radios show OFF for the address last read.
    QCOMPARE(f.State(), 0);
    QCOMPARE(f.program->GetRetainedBit(0xFFF), 0);
    QCOMPARE(f.program->GetRetainedData(0xFFF), -5);  // M untouched
    f.Click(kClearData);
    // The data clear resets both fields to 0.
    QCOMPARE(f.Field(kHex)->text(), QString("0"));
    QCOMPARE(f.Field(kDecimal)->text(), QString("0"));
    for (std::uint32_t n : {0u, 0x1Au, 0xFFFu}) QCOMPARE(f.program->GetRetainedData(n), 0);
  }

  // Clearing redisplays the address that the last read took. Here the field goes back from the
  // typed "2" to "5", and 5 now reads OFF.
  void clearReadsTheAddressLastTakenNotTheOneTyped() {
    Fixture f;
    f.program->SetRetainedBit(2, 1);
    f.program->SetRetainedBit(5, 1);
    f.Type(kBitAddress, "5");
    f.Click(kReadBit);
    f.Type(kBitAddress, "2");  // typed, not taken
    f.Click(kClearBits);
    QCOMPARE(f.Field(kBitAddress)->text(), QString("5"));
    QCOMPARE(f.State(), 0);
  }

  // A decimal write to M 0x10 is done first so that the image shows filled fields. Only the
  // success of the save is checked.
  void screenshot() {
    Fixture f;
    f.Type(kBitAddress, "1A");
    QTest::mouseClick(f.Radio(kOn), Qt::LeftButton);
    f.Type(kDataAddress, "10");
    f.Type(kDecimal, "4294967295");
    f.Click(kWriteDecimal);
    const QString path = QDir::temp().filePath("tavo-retained-memory-dialog.png");
    QVERIFY(f.dialog.grab().save(path));
  }
};

}  // namespace tavo::gui

// QTEST_MAIN provides main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tavo::gui::RetainedMemoryDialogTest)
#include "RetainedMemoryDialogTest.moc"
