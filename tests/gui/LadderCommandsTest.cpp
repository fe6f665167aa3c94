// The ladder view's editing commands over a document, with the dialogs scripted and
// the view's moves recorded: placing elements, editing a cell, Insert and Delete,
// rows and columns, refusals while running, and undo and redo of each.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "app/CommandCatalogue.h"
#include "app/CommandMap.h"
#include "editor/LadderCommands.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/FakeViewPort.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

class LadderCommandsTest : public QObject {
  Q_OBJECT


  struct Fixture {
    CRivo5Doc doc;
    ScriptedUi ui;
    FakeViewPort view;
    // Declared after doc, ui and view because its initializer takes references to them, and
    // members are built in declaration order.
    LadderCommands commands{doc, ui, view};
    CommandMap map;
    Fixture() {
      doc.ladderColumnCount = 12;
      doc.gridWidth = 12;
      // Just enough tables for the names used below: P000, PO00 and N000, and MOV with its two
      // operands, which functionBoxAndLineComment checks as operandCount 2. Rows end in CR LF.
      doc.RegisterTable().LoadRegisterTableText("P???,1,R/W,000,FFF\r\nPO??,1,R/W,00,FF\r\nN???,32,R/W,000,FFF\r\n");
      doc.InstructionTable().LoadInstructionTableText("MOV,2,ALL,REG\r\n");
      // Fills the map so that tests can ask a command id whether it is enabled and run its
      // handler.
      commands.Register(map);
    }
    void At(int column, int row) {
      view.state.cursorColumn = column;
      view.state.cursorRow = row;
    }
    int KindAt(int column, int row) const {
      const CCell* cell = doc.FindCell(column, row);
      // A cell that does not exist reads as kind 0, so 0 means an empty place.
      return cell ? cell->kind : 0;
    }
    // Each dialog gets the name typed into its first field, then OK.
    void TypeName(const QString& name, int fieldId) {
      // Controls are found by an object name equal to their numeric id, and the button named "1"
      // is OK. The name and id are captured by value because the lambda outlives this call.
      ui.onDialog = [name, fieldId](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QString::number(fieldId))->setText(name);
        dialog.findChild<QPushButton*>("1")->click();
        return dialog.result();
      };
    }
  };

 private slots:
  void aCoilGoesToTheLastColumnAndFillsTheGapToItsLeft() {
    Fixture f;
    // A contact in row 2, column 7, for the second coil below to stop against.
    f.doc.WriteCell(kContactA, 7, 2, "P007", "", 0, "", "", "");
    f.At(3, 1);
    f.TypeName("PO00", 1017);
    // The cursor is in column 3, yet the coil goes to column 12, and horizontals fill columns 1 to
    // 11, including the two to the cursor's left.
    f.commands.PlaceElement(32837);
    QCOMPARE(f.KindAt(12, 1), int(kOutCoil));
    for (int c = 1; c <= 11; ++c) QCOMPARE(f.KindAt(c, 1), int(kHorizontal));
    QCOMPARE(f.view.state.cursorColumn, 12);
    QVERIFY(f.view.moves.contains("end"));
    f.At(3, 2);
    // In row 2 the fill runs left from the coil only as far as column 8. It stops at the contact
    // in column 7 and leaves column 6 empty.
    f.commands.PlaceElement(32824);
    QCOMPARE(f.KindAt(12, 2), int(kOutNotCoil));
    QCOMPARE(f.KindAt(8, 2), int(kHorizontal));
    QCOMPARE(f.KindAt(7, 2), int(kContactA));
    QCOMPARE(f.KindAt(6, 2), 0);
  }

  void elementsAdvanceTheCursorAndContactsTakeTheirPair() {
    Fixture f;
    f.At(1, 1);
    f.commands.PlaceElement(32833);  // EDGE: no dialog
    QCOMPARE(f.KindAt(1, 1), int(kEdgeCell));
    QCOMPARE(f.view.moves, QStringList{"right"});
    // A normally open contact placed over a normally closed one keeps B.
    f.doc.WriteCell(kContactB, 2, 1, "P001", "", 0, "", "", "");
    f.At(2, 1);
    bool bShown = false;
    // Records whether the B radio (1016) is already checked when the dialog opens, then presses
    // OK.
    f.ui.onDialog = [&](QDialog& dialog) {
      bShown = dialog.findChild<QRadioButton*>("1016")->isChecked();
      dialog.findChild<QPushButton*>("1")->click();
      return dialog.result();
    };
    f.commands.PlaceElement(32839);
    QVERIFY(bShown);
    QCOMPARE(f.KindAt(2, 1), int(kContactB));
    // The label: the command is disabled away from column 1, but its handler runs.
    f.At(3, 1);
    // The map reports the command as disabled, but run() still calls the handler, so the label is
    // placed anyway.
    QVERIFY(!f.map.Find(32829)->enabled());
    f.TypeName("L1", 1017);
    f.map.Find(32829)->run();
    QCOMPARE(f.KindAt(3, 1), int(kLabel));
    QCOMPARE(f.view.moves.last(), QString("down"));
  }

  void enterEditsOnlyCellsWithDataAndIsRefusedWhileRunning() {
    Fixture f;
    f.doc.WriteCell(kHorizontal, 1, 1, "", "", 0, "", "", "");
    f.doc.WriteCell(kContactA, 2, 1, "P000", "c", 0, "", "", "");
    f.At(1, 1);
    // A horizontal has no data and (5, 5) is empty, so neither of these two calls opens a dialog.
    f.commands.EditCell();
    f.At(5, 5);
    f.commands.EditCell();
    QVERIFY(f.ui.dialogTitles.empty());
    // Cancel on the contact dialog rewrites the cell unchanged: nothing to undo.
    f.At(2, 1);
    // The undo depth as a count, to compare after the dialog is cancelled.
    const int steps = f.doc.CanUndo();
    f.commands.EditCell();
    QCOMPARE(f.ui.dialogTitles, std::vector<QString>{"接点設定"});
    QCOMPARE(f.doc.FindCell(2, 1)->name, std::string("P000"));
    QCOMPARE(int(f.doc.CanUndo()), steps);
    // While running, each of the three commands shows its own refusal in call order, and the
    // contact is left as it was.
    f.doc.running = 1;
    f.commands.EditCell();
    f.commands.InsertKey();
    f.commands.DeleteKey();
    QCOMPARE(f.ui.shown, (std::vector<int>{23304, 23301, 23302}));
    QCOMPARE(f.KindAt(2, 1), int(kContactA));
    QVERIFY(!f.map.Find(32839)->enabled());
  }

  void deleteOverASelectionAsksOnceAndIsOneUndoStep() {
    Fixture f;
    for (int c = 2; c <= 4; ++c) {
      for (int r = 3; r <= 4; ++r) f.doc.WriteCell(kHorizontal, c, r, "", "", 0, "", "", "");
    }
    f.doc.WriteCell(kHorizontal, 5, 3, "", "", 0, "", "", "");
    // Anchor (4, 4) and cursor (2, 3) span columns 2 to 4 and rows 3 to 4, which is six cells. The
    // horizontal at (5, 3) lies outside, so one cell of seven remains.
    f.view.state.anchorColumn = 4;
    f.view.state.anchorRow = 4;
    f.At(2, 3);
    f.ui.answers = {PromptAnswer::Yes};
    f.commands.DeleteKey();
    QCOMPARE(f.ui.shown, std::vector<int>{23303});
    QCOMPARE(f.doc.GetCellCount(), 1);
    // The whole deletion comes back in one undo: 1 cell becomes 7 again.
    f.commands.Undo();
    QCOMPARE(f.doc.GetCellCount(), 7);
    f.commands.Redo();
    QCOMPARE(f.doc.GetCellCount(), 1);
  }

  void rowsAndColumnsAskFirstAndFollowTheirEnablingRules() {
    Fixture f;
    QVERIFY(!f.map.Find(32822)->enabled());  // nothing used yet
    f.doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    f.doc.WriteCell(kContactA, 3, 2, "P001", "", 0, "", "", "");
    f.At(1, 1);
    // Every cell from row 1 down moves one row: (1, 1) goes to (1, 2) and (3, 2) goes to (3, 3).
    f.commands.InsertRow();
    QCOMPARE(f.KindAt(1, 2), int(kContactA));
    QCOMPARE(f.KindAt(3, 3), int(kContactA));
    // No declines the row delete, so the contact stays in row 2.
    f.ui.answers = {PromptAnswer::No};
    f.commands.DeleteRow();
    QCOMPARE(f.KindAt(1, 2), int(kContactA));
    f.ui.answers = {PromptAnswer::Yes};
    f.At(1, 3);
    // In row 3 the contact at column 3 shifts right to column 4.
    f.commands.InsertColumn();
    QCOMPARE(f.KindAt(4, 3), int(kContactA));
    // A selection two columns wide: no column insert.
    f.view.state.anchorColumn = 2;
    f.view.state.anchorRow = 3;
    QVERIFY(!f.map.Find(32800)->enabled());
    QVERIFY(f.map.Find(32801)->enabled());
    QCOMPARE(f.ui.shown, (std::vector<int>{23305, 23306}));
    // Each of them is one undo step.
    f.commands.Undo();
    f.commands.Undo();
    QCOMPARE(f.KindAt(1, 1), int(kContactA));
    QCOMPARE(f.KindAt(3, 2), int(kContactA));
  }

  void functionBoxAndLineComment() {
    Fixture f;
    f.At(2, 4);
    f.ui.onDialog = [](QDialog& dialog) {
      // Both the text and the index of combo 1008 are set, so that MOV is selected and not just
      // typed. Fields 1001 and 1002 take the operands.
      dialog.findChild<QComboBox*>("1008")->setCurrentText("MOV");
      dialog.findChild<QComboBox*>("1008")->setCurrentIndex(dialog.findChild<QComboBox*>("1008")->findText("MOV"));
      dialog.findChild<QLineEdit*>("1001")->setText("5");
      dialog.findChild<QLineEdit*>("1002")->setText("N000");
      dialog.findChild<QPushButton*>("1")->click();
      return dialog.result();
    };
    f.commands.PlaceElement(32838);
    // Like a coil, the function box lands in the last column, with horizontals filled in to its
    // left.
    const CCell* box = f.doc.FindCell(12, 4);
    QVERIFY(box);
    QCOMPARE(box->name, std::string("MOV"));
    QCOMPARE(int(box->operandCount), 2);
    QCOMPARE(f.KindAt(3, 4), int(kHorizontal));
    f.TypeName("START", 1017);
    // The typed text becomes the comment of the cursor's row, row 4.
    f.commands.PlaceElement(32841);
    QCOMPARE(f.doc.FindLineComment(4)->text, std::string("START"));
  }

  void copyCutAndPasteGoThroughTheClipboardAsOneStepEach() {
    Fixture f;
    f.doc.WriteCell(kContactA, 1, 1, "P000", "c", 0, "", "", "");
    f.doc.WriteCell(kContactB, 2, 1, "P001", "", 0, "", "", "");
    f.view.state.anchorColumn = 2;
    f.view.state.anchorRow = 1;
    f.At(1, 1);
    QVERIFY(f.map.Find(cmd::kEditCopy)->enabled());
    f.commands.Copy();
    // Only the start of the clipboard text is checked: a first line "-1", then the record of the
    // contact at the selection's corner.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("-1\r\n0,0, 7,0,\"P000\",\"c\""));
    // A fresh state has no anchor, so the paste goes in at the cursor, (5, 7), and the two cells
    // land in columns 5 and 6.
    f.view.state = SheetViewState{};
    f.At(5, 7);
    f.commands.Paste();
    QCOMPARE(f.KindAt(5, 7), int(kContactA));
    QCOMPARE(f.KindAt(6, 7), int(kContactB));
    // Both pasted cells go in a single undo step.
    f.commands.Undo();
    QCOMPARE(f.KindAt(5, 7), 0);
    QCOMPARE(f.KindAt(6, 7), 0);
    // Cut asks first; No leaves ladder and clipboard alone.
    QGuiApplication::clipboard()->setText("kept");
    f.At(1, 1);
    // Answers are used in order: the first Cut gets No, the second gets Yes.
    f.ui.answers = {PromptAnswer::No, PromptAnswer::Yes};
    f.commands.Cut();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(f.KindAt(1, 1), int(kContactA));
    f.commands.Cut();
    QCOMPARE(f.ui.shown, (std::vector<int>{23308, 23308}));
    QCOMPARE(f.KindAt(1, 1), 0);
    // With no selection and now an empty cell under the cursor, Copy is disabled.
    QVERIFY(!f.map.Find(cmd::kEditCopy)->enabled());
  }

  void pairingFollowsTheKindTable() {
    struct Case {
      int kind;
      int choice;
      int paired;
    };
    // Choice 0 gives the A form and 1 gives the B form of a paired kind. An unpaired kind such as
    // kEdgeOr comes back unchanged, and so does any kind with choice -1.
    for (const Case& c : {Case{kContactBOr, 0, kContactAOr}, Case{kContactBDown, 0, kContactADown},
                          Case{kContactB, 0, kContactA}, Case{kContactADown, 1, kContactBDown},
                          Case{kContactA, 1, kContactB}, Case{kContactAOr, 1, kContactBOr},
                          Case{kEdgeNotCell, 0, kEdgeCell}, Case{kOutCoil, 1, kOutNotCoil},
                          Case{kKeepCoil, 1, kKeepNotCoil}, Case{kContactA, 0, kContactA}, Case{kEdgeOr, 1, kEdgeOr},
                          Case{kContactA, -1, kContactA}}) {
      QCOMPARE(PairedKind(c.kind, c.choice), c.paired);
    }
    // An unpaired kind reports -1; a B form reports 1.
    QCOMPARE(ChoiceOfKind(kEdgeOr), -1);
    QCOMPARE(ChoiceOfKind(kKeepNotCoil), 1);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::LadderCommandsTest)
#include "LadderCommandsTest.moc"
