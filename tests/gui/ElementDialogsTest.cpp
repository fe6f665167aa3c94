// The element dialogs as a user fills them: upper case and byte limits in the fields,
// every refusal with its message and focus, the comment table's comment winning, the
// coil and function box flows reading the coil column of the row.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "comments/CCmt.h"
#include "editor/ContactDialog.h"
#include "editor/FunctionBoxDialog.h"
#include "editor/LabelDialog.h"
#include "editor/LineCommentDialog.h"
#include "editor/OutKeepDialog.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

class ElementDialogsTest : public QObject {
  Q_OBJECT

  struct Fixture {
    // The fixture's document supplies the register, instruction and comment tables that the
    // dialogs check names and operands against.
    CRivo5Doc doc;
    ScriptedUi ui;
    Fixture() {
      // With 8 columns, column 8 is the one the coil flow reads for a row.
      doc.ladderColumnCount = 8;
      // Register names in the IN, OU, BI and DA patterns. The contact test expects OU01 and DA01
      // to be refused and BI01 to be taken.
      doc.RegisterTable().LoadRegisterTableText(
          "IN??,1,R,00,FF\r\nOU??,1,W,00,FF\r\nBI??,1,R/W,00,FF\r\nDA??,32,R/W,00,FF\r\n");
      // MOV takes 2 operands, ADD takes 3 and NOP takes none. The function box tests open operand
      // fields by these counts.
      doc.InstructionTable().LoadInstructionTableText("MOV,2,ALL,REG\r\nADD,3,ALL,ALL,REG\r\nNOP,0,NON\r\n");
      // The table gives BI01 the comment TABLE, and that comment replaces whatever is typed.
      doc.Comments().LoadText("BI01,TABLE\r\n");
    }
  };

  template <typename T>
  static T* Find(QDialog& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
  }
  // The result is read right after the click. A refused OK leaves the dialog open and its result
  // stays Rejected.
  static int ClickOk(QDialog& dialog) {
    Find<QPushButton>(dialog, 1)->click();
    return dialog.result();
  }
  // Selecting everything first makes the typed text replace the old contents.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

 private slots:
  void contactRefusesNamesAndTakesTheTablesComment() {
    Fixture f;
    ContactDialog dialog(f.doc, f.ui);
    dialog.SetValues("", "", 0);
    dialog.show();
    QLineEdit* name = Find<QLineEdit>(dialog, 1000);
    // Letters are raised to upper case as they are typed.
    Type(name, "ou01");
    QCOMPARE(name->text(), QString("OU01"));
    QCOMPARE(ClickOk(dialog), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.ui.shown, std::vector<int>{41451});
    // After a refused name, the name field's whole text is selected for retyping.
    QCOMPARE(name->selectedText(), QString("OU01"));
    Type(name, "DA01");
    ClickOk(dialog);
    // A DA name is refused with a different message from an OU name.
    QCOMPARE(f.ui.shown.back(), 41450);
    Type(name, "bi01");
    Type(Find<QLineEdit>(dialog, 1001), "typed");
    // Radio 1016 gives Choice() 1.
    Find<QRadioButton>(dialog, 1016)->click();
    QCOMPARE(ClickOk(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.Name(), std::string("BI01"));
    QCOMPARE(dialog.Comment(), std::string("TABLE"));
    QCOMPARE(dialog.Choice(), 1);
  }

  void contactWithoutAChoiceHasBothButtonsDisabled() {
    Fixture f;
    ContactDialog dialog(f.doc, f.ui);
    // A choice of -1 disables both radios, and OK keeps -1 and the given comment.
    dialog.SetValues("IN01", "c", -1);
    QVERIFY(!Find<QRadioButton>(dialog, 1037)->isEnabled());
    QVERIFY(!Find<QRadioButton>(dialog, 1016)->isEnabled());
    dialog.show();
    QCOMPARE(ClickOk(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.Choice(), -1);
    QCOMPARE(dialog.Comment(), std::string("c"));
  }

  void fieldsKeepTheirShiftJisByteLimitsAlsoForAPaste() {
    Fixture f;
    ContactDialog dialog(f.doc, f.ui);
    QLineEdit* name = Find<QLineEdit>(dialog, 1000);
    // Inserted text is cut to 12 bytes, just as typed text is.
    name->insert("abcdefghijklmnopqrst");
    QCOMPARE(name->text(), QString("ABCDEFGHIJKL"));
    QLineEdit* comment = Find<QLineEdit>(dialog, 1001);
    // Each あ is 2 bytes in Shift JIS, so 13 of them (26 bytes) are cut to 12 (24 bytes).
    comment->insert(QString("あ").repeated(13));
    QCOMPARE(comment->text(), QString("あ").repeated(12));
    comment->clear();
    // One byte plus 12 × 2 is 25 bytes. The last あ is dropped, leaving 1 + 22 = 23 bytes.
    comment->insert("x" + QString("あ").repeated(12));
    QCOMPARE(comment->text(), "x" + QString("あ").repeated(11));
  }

  void coilFlowShowsTheCoilOfTheRowAndChecksTheName() {
    Fixture f;
    // Writes a negated keep coil at column 8, row 3, the coil column with 8 columns.
    f.doc.WriteCell(kKeepNotCoil, 8, 3, "BI05", "old", 0, "", "", "");
    bool negatedKeepShown = false;
    QString nameShown;
    f.ui.onDialog = [&](QDialog& dialog) {
      // The dialog must open with both the keep and the negation radios checked, taken from the
      // row's coil.
      negatedKeepShown = Find<QRadioButton>(dialog, 1014)->isChecked() && Find<QRadioButton>(dialog, 1019)->isChecked();
      nameShown = Find<QLineEdit>(dialog, 1017)->text();
      // IN01 is refused once with message 41470. Then BI06 with radio 1020 is accepted as a
      // negated out coil.
      Type(Find<QLineEdit>(dialog, 1017), "IN01");
      ClickOk(dialog);
      Type(Find<QLineEdit>(dialog, 1017), "BI06");
      Find<QRadioButton>(dialog, 1020)->click();
      return ClickOk(dialog);
    };
    const CoilChoice choice = RunCoilFlow(f.doc, kOutCoil, 3, f.ui, nullptr);
    QVERIFY(negatedKeepShown);
    QCOMPARE(nameShown, QString("BI05"));
    QCOMPARE(f.ui.shown, std::vector<int>{41470});
    QCOMPARE(choice.kind, int(kOutNotCoil));
    QCOMPARE(choice.name, std::string("BI06"));
    // The comment comes from the existing coil, not from the comment table.
    QCOMPARE(choice.comment, std::string("old"));
    f.ui.onDialog = [](QDialog& dialog) {
      Find<QPushButton>(dialog, 2)->click();
      return dialog.result();
    };
    // Cancelling the flow gives kind 24.
    QCOMPARE(RunCoilFlow(f.doc, kOutCoil, 3, f.ui, nullptr).kind, 24);
  }

  void functionBoxOpensOperandsByTheInstructionAndRefusesWhatIsMissing() {
    Fixture f;
    QStringList items;
    std::vector<bool> openWhileTyping;
    bool focusOnOperand2 = false;
    f.ui.onDialog = [&](QDialog& dialog) {
      auto* list = Find<QComboBox>(dialog, 1008);
      for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
      std::array<QLineEdit*, 3> ops = {Find<QLineEdit>(dialog, 1001), Find<QLineEdit>(dialog, 1002),
                                       Find<QLineEdit>(dialog, 1003)};
      // After "mo" no instruction matches yet, so operand 1 stays closed. "mov" opens operands 1
      // and 2 but not 3, following MOV's count of 2.
      QTest::keyClicks(list->lineEdit(), "mo");
      openWhileTyping.push_back(ops[0]->isEnabled());
      QTest::keyClicks(list->lineEdit(), "v");
      for (QLineEdit* op : ops) openWhileTyping.push_back(op->isEnabled());
      Type(ops[0], "1");
      // OK with operand 2 empty is refused with 41460, and focus moves to the missing operand.
      ClickOk(dialog);
      focusOnOperand2 = dialog.focusWidget() == ops[1];
      // Operands are raised to upper case: da01 is stored as DA01.
      Type(ops[1], "da01");
      return ClickOk(dialog);
    };
    const auto choice = RunFunctionBoxFlow(f.doc, 1, f.ui, nullptr);
    QStringList sorted = items;
    sorted.sort();
    // The instruction list must already be in sorted order.
    QCOMPARE(items, sorted);
    QCOMPARE(openWhileTyping, (std::vector<bool>{false, true, true, false}));
    QVERIFY(focusOnOperand2);
    QCOMPARE(f.ui.shown, std::vector<int>{41460});
    QVERIFY(choice.has_value());
    QCOMPARE(choice->name, std::string("MOV"));
    QCOMPARE(choice->count, 2);
    QCOMPARE(choice->operands, (std::array<std::string, 3>{"1", "DA01", ""}));
  }

  void functionBoxOfTheRowFillsTheDialog() {
    Fixture f;
    // An ADD box with three operands at row 2 is what the flow reads to fill the dialog.
    f.doc.WriteCell(kFunctionBox, 8, 2, "ADD", "", 3, "1", "2", "DA03");
    QString shown;
    bool thirdOpen = false;
    bool firstOpenAfterNop = true;
    f.ui.onDialog = [&](QDialog& dialog) {
      auto* list = Find<QComboBox>(dialog, 1008);
      shown = list->currentText();
      thirdOpen = Find<QLineEdit>(dialog, 1003)->isEnabled();
      // Choosing an instruction without operands closes and empties every field.
      list->setCurrentIndex(list->findText("NOP"));
      firstOpenAfterNop = Find<QLineEdit>(dialog, 1001)->isEnabled();
      return ClickOk(dialog);
    };
    const auto choice = RunFunctionBoxFlow(f.doc, 2, f.ui, nullptr);
    QCOMPARE(shown, QString("ADD"));
    QVERIFY(thirdOpen);
    QVERIFY(!firstOpenAfterNop);
    QVERIFY(choice.has_value());
    QCOMPARE(choice->name, std::string("NOP"));
    // Choosing NOP empties all three operands in the result.
    QCOMPARE(choice->operands, (std::array<std::string, 3>{"", "", ""}));
  }

  void lineCommentKeepsEightyBytesAndItsCase() {
    LineCommentDialog dialog;
    dialog.SetText("");
    auto* edit = dialog.findChild<QLineEdit*>("1017");
    // 6 bytes of "Start " plus 40 × 2 bytes is 86, so the text is cut to 80 bytes. That keeps 37
    // あ, and the lower-case letters are kept as typed.
    edit->insert("Start " + QString("あ").repeated(40));
    QCOMPARE(dialog.Text().size(), std::size_t{80});
    QVERIFY(edit->text().startsWith("Start "));
  }

  void labelTakesAnyTextInUpperCase() {
    LabelDialog dialog;
    dialog.SetName("");
    dialog.show();
    // Label text has no register check here, and it is raised to upper case as typed.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("1017"), "loop1");
    QCOMPARE(dialog.Name(), std::string("LOOP1"));
  }
};

}  // namespace tavo::gui

// Creates the application object and runs each private slot.
QTEST_MAIN(tavo::gui::ElementDialogsTest)
#include "ElementDialogsTest.moc"
