// The comment list as a user works it: the name order, add with its refusals, edit,
// delete clearing the ladder's comments, the keys, and printing on a PDF printer.
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "support/ScriptedUi.h"
#include "views/CCmtView.h"

namespace tavo::gui {

// Each slot builds its own Fixture, so no document, dialog answer or message list carries over
// from one test to the next.
class CCmtViewTest : public QObject {
  Q_OBJECT

  struct Fixture {
    CRivo5Doc doc;
    ScriptedUi ui;
    // Declared after doc and ui, so members are destroyed in reverse order and the view goes
    // before either of them.
    std::unique_ptr<CCmtView> view;
    // One "name,comment" pair per CRLF-ended line; the default names are out of order and mixed in
    // case so that the view's sorting shows.
    explicit Fixture(const std::string& table = "p001,second\r\nP000,first\r\nQ000,third\r\n") {
      doc.ladderColumnCount = 8;
      doc.Comments().LoadText(table);
      view = std::make_unique<CCmtView>(doc, ui);
      view->InitialUpdate();
      view->show();
    }
    std::vector<std::string> Names() const {
      std::vector<std::string> names;
      // EntryAt gives a null entry past the last row, which ends the loop, so the names come back
      // in display order.
      for (int i = 0; view->EntryAt(i); ++i) names.push_back(view->EntryAt(i)->name);
      return names;
    }
    // Each dialog in turn gets the next pair of texts and OK.
    void Answer(std::vector<std::pair<QString, QString>> entries) {
      // The lambda owns the pairs and its own counter, and is mutable so the counter survives from
      // one dialog to the next. When a click leaves the dialog open, the loop fills that same
      // dialog with the next pair. Once the pairs run out, the dialog is reported as Rejected.
      ui.onDialog = [entries = std::move(entries), next = size_t{0}](QDialog& dialog) mutable {
        while (next < entries.size()) {
          dialog.findChild<QLineEdit*>("1017")->setText(entries[next].first);
          dialog.findChild<QLineEdit*>("1018")->setText(entries[next].second);
          ++next;
          dialog.findChild<QPushButton*>("1")->click();
          if (dialog.result() == QDialog::Accepted) return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
      };
    }
  };

 private slots:
  void rowsSortByNameInUpperCase() {
    Fixture f;
    // Sorting compares names in upper case, so "p001" ranks as "P001" and lands between "P000" and
    // "Q000".
    QCOMPARE(f.Names(), (std::vector<std::string>{"P000", "p001", "Q000"}));
  }

  void addRefusesInOrderThenCopiesTheCommentIntoTheLadder() {
    Fixture f;
    f.doc.WriteCell(kContactA, 1, 1, "p000", "", 0, "", "", "");
    // Clearing the modified state first means doc.changed can only be 1 later if the add itself
    // set it.
    f.doc.SetModified(0);
    // The first four pairs are refused in one dialog, each leaving one id in ui.shown, and the
    // fifth is accepted there. "p000" passes although "P000" exists, so the duplicate check tells
    // case apart while the sort does not.
    f.Answer({{"", "x"}, {"p000", ""}, {"P000", "dup"}, {"p000", "a,b"}, {"p000", "lower"}});
    f.view->OnAdd();
    QCOMPARE(f.ui.shown, (std::vector<int>{41449, 41452, 41453, 911}));
    QCOMPARE(f.Names(), (std::vector<std::string>{"P000", "p000", "p001", "Q000"}));
    QCOMPARE(f.view->SelectedEntry()->name, std::string("p000"));
    // The accepted comment is written into the ladder cell that already carried the name "p000".
    QCOMPARE(f.doc.FindCell(1, 1)->comment, std::string("lower"));
    QCOMPARE(f.doc.changed, 1);
    QCOMPARE(f.doc.Comments().GetCount(), 4);
  }

  void editTakesAnyNameAndResorts() {
    Fixture f;
    f.view->topLevelItem(0)->setSelected(true);
    // Editing may reuse a name already listed: no message is shown, and both "Q000" rows stay,
    // sorted after "p001".
    f.Answer({{"Q000", "moved"}});
    f.view->OnEdit();
    QVERIFY(f.ui.shown.empty());
    QCOMPARE(f.Names(), (std::vector<std::string>{"p001", "Q000", "Q000"}));
    QCOMPARE(f.view->SelectedEntry()->comment, std::string("moved"));
  }

  void deleteAsksThenClearsTheCommentOfEveryCellOfThatName() {
    Fixture f;
    f.doc.WriteCell(kContactA, 1, 1, "P000", "first", 0, "", "", "");
    f.doc.WriteCell(kContactB, 2, 1, "P000", "first", 0, "", "", "");
    f.view->topLevelItem(0)->setSelected(true);
    // The first prompt is answered No and leaves all three rows; the second, Yes, deletes the
    // selected "P000".
    f.ui.answers = {PromptAnswer::No, PromptAnswer::Yes};
    f.view->OnDelete();
    QCOMPARE(f.Names().size(), std::size_t{3});
    f.view->OnDelete();
    QCOMPARE(f.ui.shown, (std::vector<int>{41454, 41454}));
    QCOMPARE(f.Names(), (std::vector<std::string>{"p001", "Q000"}));
    // Both cells named "P000" lose their comment, whichever contact kind and column they have.
    QCOMPARE(f.doc.FindCell(1, 1)->comment, std::string());
    QCOMPARE(f.doc.FindCell(2, 1)->comment, std::string());
    QCOMPARE(f.doc.Comments().GetCount(), 2);
    QVERIFY(f.doc.Comments().changed);
  }

  void keysAndTheContextMenuFollowTheSelection() {
    Fixture f;
    // With nothing selected, Return and Delete open no dialog and show no message.
    f.view->clearSelection();
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    QTest::keyClick(f.view.get(), Qt::Key_Delete);
    QVERIFY(f.ui.dialogTitles.empty());
    QVERIFY(f.ui.shown.empty());
    // The menu is built without being shown, and the unique_ptr deletes it. Without a selection
    // its first action stays enabled while the second and sixth do not.
    std::unique_ptr<QMenu> menu(f.view->BuildContextMenu(nullptr));
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 6);
    QVERIFY(items[0]->isEnabled());
    QVERIFY(!items[1]->isEnabled());
    QVERIFY(!items[5]->isEnabled());
    // Insert opens exactly one dialog even with nothing selected.
    QTest::keyClick(f.view.get(), Qt::Key_Insert);
    QCOMPARE(f.ui.dialogTitles, std::vector<QString>{"接点名/コメント入力"});
  }

  void printsEveryRowOnAsManyPagesAsItNeeds() {
    std::string table;
    // The names run from "N100" to "N249", too many rows for one page.
    for (int i = 0; i < 150; ++i) table += "N" + std::to_string(100 + i) + ",row\r\n";
    Fixture f(table);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("list.pdf"));
    const int pages = f.view->Print(printer);
    QVERIFY(pages >= 2);
    QFile pdf(dir.filePath("list.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Requiring the newline right after "/Type /Page" keeps "/Type /Pages" out of the count, so
    // Print's return must equal the pages written.
    QCOMPARE(int(bytes.count("/Type /Page\n")), pages);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::CCmtViewTest)
#include "CCmtViewTest.moc"
