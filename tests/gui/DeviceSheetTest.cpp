// The I/O board sheet over the eight board records: what a page shows when first
// opened, the checks that keep the sheet on a page, what OK, Cancel and Reset write,
// and the two commands of a project with its file saved and opened again.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/CommandCatalogue.h"
#include "app/MainFrame.h"
#include "app/ProjectDocument.h"
#include "app/TavoApp.h"
#include "editor/CellPainter.h"
#include "editor/DeviceSheet.h"
#include "model/CRivo5Doc.h"
#include "model/NewProject.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

using Boards = std::array<BoardSetting, kBoardCount>;

class DeviceSheetTest : public QObject {
  Q_OBJECT

  // The ids of one group of a page: "入力", "出力", start contact, count, register start.
  struct GroupIds {
    // Control ids are looked up within one page, so the same number can name different controls on
    // different pages: 1017 is group 3 "出力" on DIO5 but the start contact on DIO1.
    int input, output, start, count, registerStart;
  };
  static GroupIds Dio5Group3() { return {1174, 1017, 1171, 1172, 1173}; }
  static GroupIds Dio1Group1() { return {1016, 1014, 1017, 1018, 1125}; }
  static GroupIds Dio2Group2() { return {1131, 1016, 1132, 1133, 1134}; }

  template <typename T>
  static T* Control(CDeviceSheet& sheet, int board, int id) {
    T* control = sheet.Page(board)->findChild<T*>(QString::number(id));
    if (!control) qFatal("no control %d on page %d", id, board + 1);
    return control;
  }
  static QLineEdit* Field(CDeviceSheet& sheet, int board, int id) { return Control<QLineEdit>(sheet, board, id); }
  static QRadioButton* Radio(CDeviceSheet& sheet, int board, int id) { return Control<QRadioButton>(sheet, board, id); }
  // Buttons are searched over the whole sheet: id 1 is OK, 2 is Cancel and 12321 is Reset.
  static void Click(CDeviceSheet& sheet, int id) {
    QTest::mouseClick(sheet.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
  }

  // Board k gets the name DEVk+1. BoardGroup holds direction, start contact, contact count and
  // register start, so group 1 is an input at 100+k with 16 contacts and register 0x1A, and group
  // 2 is an output.
  static Boards SampleBoards() {
    Boards boards{};
    for (int k = 0; k < kBoardCount; ++k) {
      BoardSetting& b = boards[static_cast<std::size_t>(k)];
      b.deviceName = "DEV" + std::to_string(k + 1);
      b.groups[0] = {1, 100 + k, 16, 0x1A};
      b.groups[1] = {2, 0, 8, 0};
      b.groups[2] = {0, 1000, 0, 0x12C};  // wider than the fields take by typing
      b.groups[3] = {0, 50, 0, 0xFF};
    }
    // Only board 0 carries the mark. resetClearsThePageAndItsRecordAtOnce expects Reset to keep
    // it.
    boards[0].compiledMark = 1;
    return boards;
  }

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void everyPageShowsItsRecordWhenFirstShown() {
    Boards boards = SampleBoards();
    ScriptedUi ui;
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    QCOMPARE(sheet.windowTitle(), QString("入出力設定"));
    QCOMPARE(sheet.findChild<QPushButton*>("2")->text(), QString("キャンセル"));
    QCOMPARE(sheet.findChild<QPushButton*>("12321")->text(), QString("リセット"));
    QVERIFY(sheet.findChild<QPushButton*>("12321")->isEnabled());
    QCOMPARE(sheet.focusWidget(), Field(sheet, 0, 1229));  // typing starts in DIO1's device name
    // The design's ids of group 4 (start contact) and the device name, page by page.
    const int group4Start[kBoardCount] = {1028, 1140, 1144, 1159, 1176, 1192, 1208, 1224};
    const int deviceName[kBoardCount] = {1229, 1230, 1231, 1232, 1233, 1234, 1235, 1227};
    for (int k = 0; k < kBoardCount; ++k) {
      QCOMPARE(sheet.Tabs()->tabText(k), QString("DIO%1").arg(k + 1));
      // Only the first page counts as shown when the sheet opens. Each other page becomes shown
      // once its tab is selected.
      QCOMPARE(sheet.Page(k)->Shown(), k == 0);
      sheet.Tabs()->setCurrentIndex(k);
      QCOMPARE(sheet.Tabs()->currentIndex(), k);
      QVERIFY(sheet.Page(k)->Shown());
      // Every page shows group 4's start contact of 50, so each page read its own record.
      QCOMPARE(Field(sheet, k, group4Start[k])->text(), QString("50"));
      QCOMPARE(Field(sheet, k, deviceName[k])->text(), QString("DEV%1").arg(k + 1));
    }
    // Every group that has a direction also has a device name, so switching through all eight
    // pages raises no message.
    QVERIFY(ui.shown.empty());
    // Board 1's first two groups: input and output, the numbers, "%X".
    const GroupIds g = Dio1Group1();
    QVERIFY(Radio(sheet, 0, g.input)->isChecked());
    QVERIFY(!Radio(sheet, 0, g.output)->isChecked());
    QCOMPARE(Field(sheet, 0, g.start)->text(), QString("100"));
    QCOMPARE(Field(sheet, 0, g.count)->text(), QString("16"));
    // The register start 0x1A is shown as upper-case hexadecimal with no prefix.
    QCOMPARE(Field(sheet, 0, g.registerStart)->text(), QString("1A"));
    QVERIFY(Radio(sheet, 0, 1015)->isChecked());   // group 2 "出力"
    QVERIFY(!Radio(sheet, 0, 1022)->isChecked());  // group 3: neither
    QVERIFY(!Radio(sheet, 0, 1023)->isChecked());
    QCOMPARE(Field(sheet, 0, 1128)->text(), QString("FF"));
    // 1000 is shown whole, although typing keeps a field to three digits.
    QCOMPARE(Field(sheet, 0, 1024)->text(), QString("1000"));
    QCOMPARE(Field(sheet, 0, 1127)->text(), QString("12C"));
  }

  void anOutputWithoutDeviceNameKeepsTheSheetOnItsPage() {
    // All boards are empty, so no page has a name.
    Boards boards{};
    ScriptedUi ui;
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    // A board with nothing selected and no name is left freely.
    sheet.Tabs()->setCurrentIndex(4);
    QCOMPARE(sheet.Tabs()->currentIndex(), 4);
    QTest::mouseClick(Radio(sheet, 4, Dio5Group3().output), Qt::LeftButton);
    // Both the page after and the first page are refused, and the sheet stays on DIO5.
    for (int other : {5, 0}) {
      sheet.Tabs()->setCurrentIndex(other);
      QCOMPARE(sheet.Tabs()->currentIndex(), 4);
    }
    // The refused switch never showed page 6.
    QVERIFY(!sheet.Page(5)->Shown());
    sheet.accept();
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    // One message for each refused tab switch and one for the refused OK.
    QCOMPARE(ui.shown, (std::vector<int>{41489, 41489, 41489}));
    QCOMPARE(sheet.focusWidget(), static_cast<QWidget*>(sheet.Page(4)->DeviceName()));
    // Refused moves write nothing into the record.
    QCOMPARE(boards[4], BoardSetting{});
    sheet.Page(4)->DeviceName()->setText("PIO-16/16");
    sheet.Tabs()->setCurrentIndex(5);
    QCOMPARE(sheet.Tabs()->currentIndex(), 5);
    sheet.accept();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(boards[4].deviceName, std::string("PIO-16/16"));
    // The "出力" radio stores direction 2.
    QCOMPARE(boards[4].groups[2].direction, 2);
    // Page 6 was shown but not edited, so its record is written back with the same default values.
    QCOMPARE(boards[5], BoardSetting{});  // shown and left as it was
  }

  void aNumberFieldWithoutAnIntegerKeepsThePage_data() {
    QTest::addColumn<int>("field");
    QTest::newRow("start contact") << Dio2Group2().start;
    QTest::newRow("contact count") << Dio2Group2().count;
  }
  void aNumberFieldWithoutAnIntegerKeepsThePage() {
    QFETCH(int, field);
    Boards boards{};
    ScriptedUi ui;
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(1);
    // An empty start or count field is not an integer, so leaving the page is refused with one
    // message and focus goes back to the field.
    Field(sheet, 1, field)->clear();
    sheet.Tabs()->setCurrentIndex(2);
    QCOMPARE(sheet.Tabs()->currentIndex(), 1);
    QCOMPARE(ui.shown, std::vector<int>{61712});
    QCOMPARE(sheet.focusWidget(), static_cast<QWidget*>(Field(sheet, 1, field)));
    // Typing keeps to three digits.
    QTest::keyClicks(Field(sheet, 1, field), "1x2345");
    QCOMPARE(Field(sheet, 1, field)->text(), QString("123"));
    sheet.accept();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    // Page 2's group 2 is board index 1, group index 1.
    QCOMPARE(field == Dio2Group2().start ? boards[1].groups[1].startContact : boards[1].groups[1].contactCount, 123);
  }

  void aRegisterStartTypedInLowerCaseIsStoredAsHexadecimal() {
    Boards boards{};
    ScriptedUi ui;
    {
      CDeviceSheet sheet(boards, ui);
      sheet.show();
      QLineEdit* start = Field(sheet, 0, Dio1Group1().registerStart);
      start->clear();
      // The register start takes two hexadecimal digits, and lower case is raised: "1a7" becomes
      // "1A".
      QTest::keyClicks(start, "1a7");
      QCOMPARE(start->text(), QString("1A"));
      sheet.accept();
    }
    // 0x1A is 26.
    QCOMPARE(boards[0].groups[0].registerStart, 26);
    // This sheet is never shown, yet its first page already holds the record's values.
    CDeviceSheet again(boards, ui);
    QCOMPARE(Field(again, 0, Dio1Group1().registerStart)->text(), QString("1A"));
    QVERIFY(ui.shown.empty());
  }

  void okWritesShownPagesOnlyAndCancelWritesNothing() {
    const Boards before = SampleBoards();
    Boards boards = before;
    ScriptedUi ui;
    {
      CDeviceSheet sheet(boards, ui);
      sheet.show();
      sheet.Tabs()->setCurrentIndex(1);
      Field(sheet, 1, Dio2Group2().count)->setText("32");
      sheet.Page(0)->DeviceName()->setText("CHANGED");
      // Cancel writes nothing, even for the page that was edited.
      sheet.reject();
      QVERIFY(!sheet.ChangedRecords());
    }
    QCOMPARE(boards, before);
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(1);
    Field(sheet, 1, Dio2Group2().count)->setText("32");
    QTest::mouseClick(Radio(sheet, 1, Dio2Group2().input), Qt::LeftButton);
    Click(sheet, 1);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QVERIFY(sheet.ChangedRecords());
    // Group 2 became an input (1) with 32 contacts. Its other numbers stay 0.
    QCOMPARE(boards[1].groups[1], (BoardGroup{1, 0, 32, 0}));
    // Page 1 was shown at open and written back unchanged, and the values wider than typing allows
    // (1000, 0x12C) survive the write.
    QCOMPARE(boards[0], before[0]);  // shown, unchanged, its wide numbers too
    for (int k = 2; k < kBoardCount; ++k) QCOMPARE(boards[static_cast<std::size_t>(k)], before[static_cast<std::size_t>(k)]);
  }

  void resetClearsThePageAndItsRecordAtOnce() {
    const Boards before = SampleBoards();
    Boards boards = before;
    ScriptedUi ui;
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    // Reset writes the cleared record at once, without waiting for OK.
    Click(sheet, 12321);
    BoardSetting cleared;
    // Reset clears everything in the record except compiledMark.
    cleared.compiledMark = 1;  // the document's own, not the board's
    QCOMPARE(boards[0], cleared);
    QCOMPARE(boards[1], before[1]);
    const GroupIds g = Dio1Group1();
    QVERIFY(sheet.Page(0)->DeviceName()->text().isEmpty());
    QVERIFY(!Radio(sheet, 0, g.input)->isChecked());
    QVERIFY(!Radio(sheet, 0, 1015)->isChecked());
    QCOMPARE(Field(sheet, 0, g.start)->text(), QString("0"));
    QCOMPARE(Field(sheet, 0, g.count)->text(), QString("0"));
    QCOMPARE(Field(sheet, 0, g.registerStart)->text(), QString("0"));
    // The cleared page may be left: no direction, so no name needed.
    sheet.Tabs()->setCurrentIndex(3);
    QCOMPARE(sheet.Tabs()->currentIndex(), 3);
    // Cancel does not undo the reset record, and ChangedRecords still reports the change.
    sheet.reject();
    QVERIFY(sheet.ChangedRecords());
    QCOMPARE(boards[0], cleared);
    QVERIFY(ui.shown.empty());
  }

  void screenshot() {
    Boards boards = SampleBoards();
    ScriptedUi ui;
    CDeviceSheet sheet(boards, ui);
    sheet.show();
    // Only checks that a grab of the sheet could be saved to the temporary folder.
    QVERIFY(sheet.grab().save(QDir::temp().filePath("tavo-device-sheet.png")));
  }

  // Through the program: the menu commands of a project, saved and opened again.
  void theCommandsOpenTheDialogsAndTheBoardsSurviveTheFile() {
    // The temporary folder serves as the definition folder and the home of the settings file.
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    // The definition files next to the test executable are copied in, and the test stops if any
    // copy fails.
    for (const char* name : {"RegPC.def", "FunPC.def", "CmtPC.CMT"}) {
      QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/" + name, dir.filePath(name)));
    }
    std::ofstream(dir.filePath("tavo.def").toStdString(), std::ios::binary) << "TAVO settings\r\n0\tauto\r\n0\tmin\r\n";
    QString path;
    {
      CRivo5Doc doc;
      doc.definitionFolder = home;
      ScriptedUi prompt;
      NewProjectValues values;
      values.name = "boards";
      QVERIFY(doc.OnNewDocument(values, prompt));
      QVERIFY(doc.OnSaveDocument(doc.pathName, prompt));
      path = QString::fromStdString(doc.pathName);
    }
    // An INI file in the temporary folder stands in for the settings store.
    QSettings registry(dir.filePath("registry.ini"), QSettings::IniFormat);
    ScriptedUi ui;
    TavoApp app(ui, registry, home);
    app.Start({path});
    MainFrame& frame = app.Frame();
    CRivo5Doc& doc = frame.ActiveFrame()->Project().Doc();
    // The state is set to Compiled so the test can see it drop to OutOfDate after the board edit.
    doc.compiledState = CompiledState::Compiled;

    // The scripted dialog fills page 7's group 4 and presses OK. keyClicks "c0" into the emptied
    // register field stores 0xC0.
    ui.onDialog = [](QDialog& dialog) {
      auto& sheet = dynamic_cast<CDeviceSheet&>(dialog);
      sheet.Tabs()->setCurrentIndex(6);
      sheet.Page(6)->DeviceName()->setText("ボード７");
      QTest::mouseClick(Radio(sheet, 6, 1207), Qt::LeftButton);  // group 4 "入力"
      Field(sheet, 6, 1208)->setText("50");
      Field(sheet, 6, 1210)->setText("");
      QTest::keyClicks(Field(sheet, 6, 1210), "c0");
      sheet.accept();
      return sheet.result();
    };
    frame.Dispatch(cmd::kBoardSettings);
    QCOMPARE(ui.dialogTitles, std::vector<QString>{"入出力設定"});
    // Accepting changed records marks the document as changed and its compiled program as out of
    // date.
    QCOMPARE(doc.changed, 1);
    QCOMPARE(doc.compiledState, CompiledState::OutOfDate);
    QCOMPARE(doc.compiledProgram.boardSettings[6].groups[3], (BoardGroup{1, 50, 0, 0xC0}));

    // While the program runs the boards are locked; the retained cells are not.
    doc.running = 1;
    // While the program runs, the board command is reported as disabled but retained memory is
    // not.
    QVERIFY(!frame.IsCommandEnabled(cmd::kBoardSettings));
    QVERIFY(frame.IsCommandEnabled(cmd::kRetainedMemory));
    // Running the command directly skips the enabled check. It shows message 910 and opens no
    // dialog, so the title count stays at 1.
    frame.ActiveFrame()->Project().Commands().Find(cmd::kBoardSettings)->run();  // as a key would
    QCOMPARE(ui.shown, std::vector<int>{910});
    QCOMPARE(ui.dialogTitles.size(), std::size_t{1});
    // With no script, the retained memory dialog closes without changes.
    ui.onDialog = {};
    frame.Dispatch(cmd::kRetainedMemory);
    QCOMPARE(ui.dialogTitles.back(), QString("保持メモリ設定"));
    doc.running = 0;

    // Saves with the edited boards so the reopened document can be compared with them.
    frame.Dispatch(cmd::kFileSave);
    CRivo5Doc reopened;
    reopened.definitionFolder = home;
    ScriptedUi prompt;
    QVERIFY(reopened.OnOpenDocument(path.toStdString(), prompt));
    QCOMPARE(reopened.compiledProgram.boardSettings, doc.compiledProgram.boardSettings);
    // The sheet is never shown, but page 7 still reads the reopened record, and 0xC0 shows as
    // "C0".
    CDeviceSheet sheet(reopened.compiledProgram.boardSettings, prompt);
    sheet.Tabs()->setCurrentIndex(6);
    QCOMPARE(sheet.Page(6)->DeviceName()->text(), QString("ボード７"));
    QVERIFY(Radio(sheet, 6, 1207)->isChecked());
    QCOMPARE(Field(sheet, 6, 1208)->text(), QString("50"));
    QCOMPARE(Field(sheet, 6, 1210)->text(), QString("C0"));
  }
};

}  // namespace tavo::gui

// Creates the application object and runs each private slot.
QTEST_MAIN(tavo::gui::DeviceSheetTest)
#include "DeviceSheetTest.moc"
