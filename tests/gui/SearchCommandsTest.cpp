// The ladder view's jump, search and replace over a document, with the dialogs
// scripted and the view's cursor and scrolls recorded: where each goes, what it says
// when it finds nothing or is refused, the view's history, and undo of a replace.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "app/CommandMap.h"
#include "comments/CCmt.h"
#include "editor/SearchCommands.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/CRegisterTable.h"
#include "support/FakeViewPort.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

// Dialogs never run modally here: ScriptedUi calls onDialog with each dialog and uses its return
// value as the result. FakeViewPort records the cursor, the scroll targets and the repaints, and a
// scrolled value of -100 means no scroll happened.
class SearchCommandsTest : public QObject {
  Q_OBJECT


  struct Fixture {
    CRivo5Doc doc;
    ScriptedUi ui;
    FakeViewPort view;
    // commands holds references to doc, ui and view, which are declared before it and so are built
    // first.
    SearchCommands commands{doc, ui, view};
    CommandMap map;
    Fixture() {
      // visible appears to be {left column, top row, right column, bottom row} in sheet
      // coordinates, as read from the later comment that the visible area {0, 10, 12, 19} shows
      // sheet rows 10..19, i.e. document rows 11..20.
      view.visible = {0, 0, 12, 9};
      doc.ladderColumnCount = 12;
      // Gives the register table an X family and a D family, which lets the replace tests tell
      // X001 and D001 apart.
      doc.RegisterTable().LoadRegisterTableText("X???,1,R/W,000,FFF\r\nD???,32,R/W,000,FFF\r\n");
      // Renaming a cell to X005 gives it this "lamp" comment, and undo brings back the cell's own
      // "old" comment.
      doc.Comments().Add(CCmtStr("X005", "lamp"));
      // Registering puts the commands into the map, so tests can reach them by id through
      // map.Find.
      commands.Register(map);
    }
    void Put(int kind, int column, int row, const char* name) {
      // Every cell written by Put gets the comment "old".
      doc.WriteCell(kind, column, row, name, "old", 0, "", "", "", true);
    }
    void At(int column, int row) {
      view.state.cursorColumn = column;
      view.state.cursorRow = row;
    }
    QString Cursor() const { return QString("%1,%2").arg(view.state.cursorColumn).arg(view.state.cursorRow); }
  };

  // button->click() fires the button directly, with no mouse event, while the scripted dialog is
  // open.
  static void Click(QDialog& dialog, int buttonId) {
    QPushButton* button = dialog.findChild<QPushButton*>(QString::number(buttonId));
    QVERIFY(button);
    button->click();
  }
  static QComboBox* Combo(QDialog& dialog, int id) { return dialog.findChild<QComboBox*>(QString::number(id)); }
  // An editable combo hands its focus to its line edit, so either widget counts as focused.
  static bool HasFocus(QDialog& dialog, QComboBox* combo) {
    return dialog.focusWidget() == combo || dialog.focusWidget() == combo->lineEdit();
  }
  // adjustSize lets the saved image fit its contents. Whether the save succeeds is not checked.
  static void Snapshot(QDialog& dialog, const QString& name) {
    dialog.adjustSize();
    dialog.grab().save(QDir::temp().filePath(name));
  }

 private slots:
  // Each case runs in a fresh fixture. The cursor keeps its column, 4, and takes the target row.
  // The scroll puts the view three sheet rows above that row: row 40 is sheet row 39, giving 36,
  // while row 1 gives -3 with no clamping.
  void jumpGoesToItsRowAndScrollsThreeRowsAbove() {
    struct Case {
      int lastRow;  // 0: an empty ladder
      int radio;
      QString typed;  // into the row number's edit; empty types nothing
      int cursorRow;
      int scrolledRow;
    };
    // Radio 1031 goes to the last row and 1029 to row 1. Radio 1030 takes typed n to row n+1, so 7
    // goes to 8, and caps at the last row, so 500 goes to 40. On an empty ladder every choice ends
    // on row 1.
    const Case cases[] = {
        {40, 1031, "", 40, 36},     {40, 1030, "500", 40, 36},   {40, 1030, "7", 8, 4},
        {40, 1029, "", 1, -3},      {0, 1031, "", 1, -3},        {0, 1030, "12", 1, -3},
        // The edit holds digits within 0..9999 only: the fifth digit is refused.
        {5000, 1030, "12345", 1235, 1231},  {5000, 1030, "-5", 6, 2},
    };
    for (const Case& c : cases) {
      Fixture f;
      if (c.lastRow > 0) f.Put(kContactA, 3, c.lastRow, "X001");
      f.At(4, 2);
      // Setting an anchor gives the view a selection before the jump, and the jump must clear it.
      f.view.SetAnchor(1, 1);
      bool editOnlyForGivenRow = false;
      f.ui.onDialog = [&](QDialog& dialog) {
        auto* radio = dialog.findChild<QRadioButton*>(QString::number(c.radio));
        auto* edit = dialog.findChild<QLineEdit*>("1017");
        auto* upDown = dialog.findChild<QSpinBox*>("1028");
        radio->setChecked(true);
        // The row edit and its spin box must be enabled exactly when radio 1030 is checked.
        editOnlyForGivenRow = edit->isEnabled() == (c.radio == 1030) && upDown->isEnabled() == (c.radio == 1030);
        if (!c.typed.isEmpty()) {
          edit->selectAll();
          QTest::keyClicks(edit, c.typed);
        }
        Click(dialog, 1);
        return dialog.result();
      };
      f.map.Find(32821)->run();
      const QString label = QString("last %1 radio %2 typed %3").arg(c.lastRow).arg(c.radio).arg(c.typed);
      QVERIFY2(editOnlyForGivenRow, qPrintable(label));
      QCOMPARE(f.Cursor(), QString("4,%1").arg(c.cursorRow));
      QCOMPARE(f.view.scrolledRow, c.scrolledRow);
      QVERIFY2(!f.view.state.HasSelection(), qPrintable(label));
      QCOMPARE(f.ui.dialogTitles, std::vector<QString>{"ジャンプ"});
    }
  }

  // The dialog opens with radio 1030 checked and the spin box at 0 (range up to 9999). Cancelling
  // after choosing another radio moves, scrolls and repaints nothing.
  void jumpOpensOnTheGivenRowAndCancelChangesNothing() {
    Fixture f;
    f.Put(kContactA, 3, 40, "X001");
    f.At(5, 7);
    f.ui.onDialog = [](QDialog& dialog) {
      Snapshot(dialog, "tavo-jump-dialog.png");
      // QVERIFY and QCOMPARE return on failure, which only a void function allows. Wrapping them
      // in a void lambda keeps the outer lambda able to cancel the dialog and return its result.
      [&] {
        QVERIFY(dialog.findChild<QRadioButton*>("1030")->isChecked());
        QCOMPARE(dialog.findChild<QSpinBox*>("1028")->value(), 0);
        QCOMPARE(dialog.findChild<QSpinBox*>("1028")->maximum(), 9999);
        QVERIFY(dialog.focusWidget() == dialog.findChild<QSpinBox*>("1028") ||
                dialog.focusWidget() == dialog.findChild<QLineEdit*>("1017"));
      }();
      dialog.findChild<QRadioButton*>("1031")->setChecked(true);
      Click(dialog, 2);
      return dialog.result();
    };
    f.map.Find(32821)->run();
    QCOMPARE(f.Cursor(), QString("5,7"));
    QCOMPARE(f.view.scrolledRow, -100);
    QCOMPARE(f.view.repaints, 0);
  }

  // The cells at (2,3), (4,20) and (12,30) hold X001 as three different kinds, while (5,8) holds
  // X002 and must be skipped. Down stops at (12,30) and up stops at (2,3); at each end the cursor
  // stays put and one message is shown.
  void searchMovesDownAndUpAndStopsAtTheEnds() {
    Fixture f;
    f.Put(kContactA, 2, 3, "X001");
    f.Put(kContactA, 5, 8, "X002");
    f.Put(kContactB, 4, 20, "X001");
    f.Put(kOutCoil, 12, 30, "X001");
    f.At(1, 1);
    QStringList seen;
    std::vector<std::size_t> messagesAfter;
    f.ui.onDialog = [&](QDialog& dialog) {
      Combo(dialog, 1033)->setEditText("X001");
      // Each message count is taken after a click, so the message is seen to come only when the
      // search runs past the last match.
      for (int i = 0; i < 4; ++i) {  // down past the end: no wrap to the top
        Click(dialog, 1);
        seen << f.Cursor();
        messagesAfter.push_back(f.ui.shown.size());
      }
      // Checking radio 1034 turns the next searches upwards, starting from where the down search
      // ended.
      dialog.findChild<QRadioButton*>("1034")->setChecked(true);
      for (int i = 0; i < 3; ++i) {
        Click(dialog, 1);
        seen << f.Cursor();
      }
      Snapshot(dialog, "tavo-search-dialog.png");
      Click(dialog, 2);
      return dialog.result();
    };
    f.map.Find(57636)->run();
    QCOMPARE(seen, (QStringList{"2,3", "4,20", "12,30", "12,30", "4,20", "2,3", "2,3"}));
    QCOMPARE(messagesAfter, (std::vector<std::size_t>{0, 0, 0, 1}));
    QCOMPARE(f.ui.shown, (std::vector<int>{41481, 41481}));
    QCOMPARE(f.ui.dialogTitles, std::vector<QString>{"検索"});
  }

  // The cursor always lands on the cell. For rows the view scrolls when the cell lies above the
  // view or in its last two visible rows, and it scrolls to the row number minus one: row 10 goes
  // to 9 and row 19 to 18, while row 18 does not scroll. For columns, 1 goes to 0 and 13 to 12,
  // while 2 and 12 do not scroll.
  void searchScrollsOnlyWhenTheCellIsNearAnEdgeOrOutside() {
    struct Case {
      int column, row;
      int scrolledColumn, scrolledRow;  // -100: not scrolled
    };
    // The view shows sheet columns 0..12 and sheet rows 10..19 (document rows 11..20).
    const Case cases[] = {
        {5, 15, -100, -100}, {5, 11, -100, -100}, {5, 10, -100, 9}, {5, 18, -100, -100}, {5, 19, -100, 18},
        {5, 20, -100, 19},   {5, 45, -100, 44},   {1, 15, 0, -100}, {2, 15, -100, -100},
        {12, 15, -100, -100}, {13, 15, 12, -100},
    };
    for (const Case& c : cases) {
      Fixture f;
      // Sixteen ladder columns let column 13 exist outside the visible columns 0..12.
      f.doc.ladderColumnCount = 16;
      f.Put(kContactA, c.column, c.row, "X003");
      f.view.visible = {0, 10, 12, 19};
      f.At(1, 1);
      f.ui.onDialog = [](QDialog& dialog) {
        Combo(dialog, 1033)->setEditText("X003");
        Click(dialog, 1);
        return QDialog::Rejected;
      };
      f.commands.Search();
      const QString label = QString("cell %1,%2").arg(c.column).arg(c.row);
      QCOMPARE(f.Cursor(), QString("%1,%2").arg(c.column).arg(c.row));
      QVERIFY2(f.view.scrolledColumn == c.scrolledColumn, qPrintable(label));
      QVERIFY2(f.view.scrolledRow == c.scrolledRow, qPrintable(label));
      QVERIFY(f.view.repaints > 0);
    }
  }

  // An empty name shows one message, returns focus to the name combo, leaves the cursor where it
  // was and is not stored in history entry 0.
  void anEmptySearchNameIsRefusedAndNotKept() {
    Fixture f;
    f.At(3, 3);
    bool focused = false;
    f.ui.onDialog = [&](QDialog& dialog) {
      Combo(dialog, 1033)->setEditText("");
      Click(dialog, 1);
      focused = HasFocus(dialog, Combo(dialog, 1033));
      return QDialog::Rejected;
    };
    f.commands.Search();
    QCOMPARE(f.ui.shown, std::vector<int>{41480});
    QVERIFY(focused);
    QCOMPARE(f.commands.History().Entries()[0], std::string());
    QCOMPARE(f.Cursor(), QString("3,3"));
  }

  // Searching X000..X010 is eleven names against ten slots, so X000 falls out. Repeating X005
  // neither adds nor moves it. The list shows X001 first, and X001 is also the name preselected.
  void theHistoryOffersTenNamesOldestFirstInBothDialogs() {
    Fixture f;
    auto searchFor = [&f](const QString& name) {
      f.ui.onDialog = [name](QDialog& dialog) {
        Combo(dialog, 1033)->setEditText(name);
        Click(dialog, 1);
        return QDialog::Rejected;
      };
      f.commands.Search();
    };
    // arg with width 3, base 10 and fill '0' pads the numbers: 0 becomes "X000" and 10 becomes
    // "X010".
    for (int i = 0; i < 11; ++i) searchFor(QString("X%1").arg(i, 3, 10, QChar('0')));
    searchFor("X005");  // held already: stays where it is
    QStringList searchItems;
    QString searchSelected;
    f.ui.onDialog = [&](QDialog& dialog) {
      QComboBox* combo = Combo(dialog, 1033);
      for (int i = 0; i < combo->count(); ++i) searchItems << combo->itemText(i);
      searchSelected = combo->currentText();
      return QDialog::Rejected;
    };
    f.commands.Search();
    QStringList expected;
    for (int i = 1; i <= 10; ++i) expected << QString("X%1").arg(i, 3, 10, QChar('0'));
    QCOMPARE(searchItems, expected);
    QCOMPARE(searchSelected, QString("X001"));
    // Replace offers the same list in both fields and adds nothing to it.
    QStringList replaceItems;
    f.ui.onDialog = [&](QDialog& dialog) {
      // Both fields show the same ten entries and the same preselected name.
      for (int id : {1033, 1118}) {
        QComboBox* combo = Combo(dialog, id);
        replaceItems << QString("%1:%2").arg(combo->count()).arg(combo->currentText());
      }
      Combo(dialog, 1033)->setEditText("X777");
      Combo(dialog, 1118)->setEditText("X005");
      Click(dialog, 5);
      return QDialog::Rejected;
    };
    f.commands.Replace();
    QCOMPARE(replaceItems, (QStringList{"10:X001", "10:X001"}));
    // A find-next in the replace dialog with "X777" leaves the history unchanged, so its last
    // entry is still X010.
    QCOMPARE(f.commands.History().Entries()[9], std::string("X010"));
    // A new view starts with ten empty entries.
    FakeViewPort other;
    SearchCommands fresh(f.doc, f.ui, other);
    QStringList freshItems;
    f.ui.onDialog = [&](QDialog& dialog) {
      QComboBox* combo = Combo(dialog, 1033);
      for (int i = 0; i < combo->count(); ++i) freshItems << combo->itemText(i);
      return QDialog::Rejected;
    };
    fresh.Search();
    QCOMPARE(freshItems, QStringList(10, QString()));
  }

  // Each case names the button, the two field texts, the single message expected and the field
  // that should get focus (0 means focus is not checked). Find next (button 5) also refuses an
  // empty replacement. Renaming X001 to D001 is refused by both replace (3) and replace all (4).
  void replaceButtonsRefuseWithTheirMessagesAndFocus() {
    struct Case {
      int button;
      QString find, replacement;
      int message;
      int focusedField;
    };
    const Case cases[] = {
        {5, "", "X005", 41473, 1033},   {5, "X001", "", 41474, 1118},  {3, "", "X005", 41473, 1033},
        {3, "X001", "", 41473, 1118},   {3, "X001", "D001", 41476, 1118}, {4, "X001", "D001", 41476, 1118},
        {4, "X001", "", 41473, 1118},   {5, "X009", "X005", 41475, 0},
    };
    for (const Case& c : cases) {
      Fixture f;
      f.Put(kContactA, 2, 3, "X001");
      f.At(2, 3);
      bool focused = false;
      f.ui.onDialog = [&](QDialog& dialog) {
        Combo(dialog, 1033)->setEditText(c.find);
        Combo(dialog, 1118)->setEditText(c.replacement);
        Click(dialog, c.button);
        focused = c.focusedField == 0 || HasFocus(dialog, Combo(dialog, c.focusedField));
        // A dialog that is still visible after the click was not closed by the button, so the
        // scripted result reports it as rejected.
        return dialog.isVisible() ? QDialog::Rejected : QDialog::Accepted;
      };
      f.commands.Replace();
      const QString label = QString("button %1 '%2' -> '%3'").arg(c.button).arg(c.find, c.replacement);
      QVERIFY2(f.ui.shown == std::vector<int>{c.message}, qPrintable(label));
      QVERIFY2(focused, qPrintable(label));
      // Whatever the button and whether it was refused, the cell at (2,3) keeps the name X001.
      QCOMPARE(f.doc.FindCell(2, 3)->name, std::string("X001"));
    }
  }

  void replaceRenamesTheCursorCellThenFindsTheNext() {
    Fixture f;
    f.Put(kContactA, 8, 2, "X001");
    f.Put(kContactA, 5, 10, "X001");
    f.Put(kLabel, 1, 11, "X001");
    f.Put(kContactA, 3, 12, "X001");
    f.At(5, 10);
    // Clearing the modified state first means the later check of doc.changed reflects only what
    // the replaces did.
    f.doc.SetModified(0);
    QStringList seen;
    f.ui.onDialog = [&](QDialog& dialog) {
      Combo(dialog, 1033)->setEditText("X001");
      Combo(dialog, 1118)->setEditText("X005");
      Click(dialog, 5);  // find next scans the whole list: row 2 column 8 comes first
      seen << f.Cursor();
      // The cursor is put back on (5,10) so that the replaces start there, not at the cell that
      // find next reached.
      f.At(5, 10);
      for (int i = 0; i < 4; ++i) {  // renames at the cursor, then finds the next from it
        Click(dialog, 3);
        seen << f.Cursor();
      }
      Snapshot(dialog, "tavo-replace-dialog.png");
      Click(dialog, 2);
      return dialog.result();
    };
    f.map.Find(57641)->run();
    // (5,10) renamed, on to (8,2) by its column; (8,2) renamed, on to the label; the
    // label keeps its name; (3,12) renamed and nothing follows it.
    QCOMPARE(seen, (QStringList{"8,2", "8,2", "1,11", "3,12", "3,12"}));
    QCOMPARE(f.doc.FindCell(5, 10)->name, std::string("X005"));
    QCOMPARE(f.doc.FindCell(5, 10)->comment, std::string("lamp"));
    QCOMPARE(f.doc.FindCell(8, 2)->name, std::string("X005"));
    QCOMPARE(f.doc.FindCell(1, 11)->name, std::string("X001"));
    QCOMPARE(f.doc.FindCell(3, 12)->name, std::string("X005"));
    // The only message is the one shown when a replace finds no further match.
    QCOMPARE(f.ui.shown, std::vector<int>{41475});
    QCOMPARE(f.doc.changed, 1);
    QCOMPARE(f.ui.dialogTitles, std::vector<QString>{"置換"});
    // Each replace is its own undo step.
    QVERIFY(f.doc.Undo());
    QCOMPARE(f.doc.FindCell(3, 12)->name, std::string("X001"));
    QCOMPARE(f.doc.FindCell(8, 2)->name, std::string("X005"));
  }

  // Replace all asks first, and a No renames nothing. On going ahead it renames contacts, labels
  // and coils alike, but leaves X002. One undo then restores all three names and their "old"
  // comments. A name with no matches is asked about and then gets its own message.
  void replaceAllAsksRenamesEveryKindAndUndoesInOneStep() {
    Fixture f;
    f.Put(kContactA, 8, 2, "X001");
    f.Put(kLabel, 1, 11, "X001");
    f.Put(kOutCoil, 12, 12, "X001");
    f.Put(kContactA, 3, 12, "X002");
    auto replaceAll = [&f](const QString& find) {
      f.ui.onDialog = [find](QDialog& dialog) {
        Combo(dialog, 1033)->setEditText(find);
        Combo(dialog, 1118)->setEditText("X005");
        Click(dialog, 4);
        return QDialog::Rejected;
      };
      f.commands.Replace();
    };
    f.ui.answers = {PromptAnswer::No};
    replaceAll("X001");
    QCOMPARE(f.ui.shown, std::vector<int>{41477});
    QCOMPARE(f.doc.FindCell(8, 2)->name, std::string("X001"));

    f.ui.shown.clear();
    replaceAll("X001");
    // The second replace all shows the question and then a further message, and renames all three
    // X001 cells.
    QCOMPARE(f.ui.shown, (std::vector<int>{41477, 41478}));
    for (auto [column, row] : {std::pair{8, 2}, std::pair{1, 11}, std::pair{12, 12}}) {
      QCOMPARE(f.doc.FindCell(column, row)->name, std::string("X005"));
      QCOMPARE(f.doc.FindCell(column, row)->comment, std::string("lamp"));
    }
    QCOMPARE(f.doc.FindCell(3, 12)->name, std::string("X002"));
    QVERIFY(f.doc.Undo());
    for (auto [column, row] : {std::pair{8, 2}, std::pair{1, 11}, std::pair{12, 12}}) {
      QCOMPARE(f.doc.FindCell(column, row)->name, std::string("X001"));
      QCOMPARE(f.doc.FindCell(column, row)->comment, std::string("old"));
    }

    f.ui.shown.clear();
    replaceAll("X009");
    QCOMPARE(f.ui.shown, (std::vector<int>{41477, 41479}));
  }

  // Jump and search use enabled as a value that tests false, while replace uses it as a call that
  // returns true until the document is running.
  void replaceIsDisabledWhileRunningAndTheOthersAreNot() {
    Fixture f;
    QVERIFY(!f.map.Find(32821)->enabled);
    QVERIFY(!f.map.Find(57636)->enabled);
    QVERIFY(f.map.Find(57641)->enabled());
    f.doc.running = 1;
    QVERIFY(!f.map.Find(57641)->enabled());
    // A function key still opens the dialog; searching works, the sheet stays locked.
    f.Put(kContactA, 2, 3, "X001");
    f.ui.onDialog = [](QDialog& dialog) {
      Combo(dialog, 1033)->setEditText("X001");
      Combo(dialog, 1118)->setEditText("X005");
      Click(dialog, 5);
      Click(dialog, 3);
      Click(dialog, 4);
      return QDialog::Rejected;
    };
    // While running, the replace command can still be run. Find next moves the cursor to (2,3),
    // but replace and replace all each show message 910 and rename nothing.
    f.map.Find(57641)->run();
    QCOMPARE(f.Cursor(), QString("2,3"));
    QCOMPARE(f.ui.shown, (std::vector<int>{910, 910}));
    QCOMPARE(f.doc.FindCell(2, 3)->name, std::string("X001"));
  }
};

}  // namespace tavo::gui

// QTEST_MAIN provides main(), and the .moc include compiles the meta-object code for this file's
// Q_OBJECT class.
QTEST_MAIN(tavo::gui::SearchCommandsTest)
#include "SearchCommandsTest.moc"
