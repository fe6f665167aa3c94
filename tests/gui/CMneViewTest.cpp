// The mnemonic view as the compile command and the print commands use it: a requested
// compile runs in its initial update and lists into every view of the document; the
// listing prints in pages with the job's page count in every header.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPaintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/CellPainter.h"
#include "model/CRivo5Doc.h"
#include "platform/ApplicationFolder.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/RecordingDevice.h"
#include "support/ScriptedUi.h"
#include "text/Sjis.h"
#include "views/CMneView.h"
#include "views/ListingPrint.h"
#include "views/MnemonicViews.h"

namespace tavo::gui {
namespace {

// Returns -1 when the file cannot be opened, otherwise the number of page objects. The lookahead
// skips "/Type /Pages", \s* allows any spacing, and Latin-1 maps each byte to one character, so
// binary streams cannot break the search.
int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = file.readAll();
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// AppendText takes Shift JIS bytes, so Japanese test text written as UTF-8 literals goes through
// this first.
std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8); }

// A fixed print time keeps the printed header exact, as the header check further down expects.
constexpr PrintTime kPrintedAt{2026, 3, 7, 9, 5, 2};

}  // namespace

class CMneViewTest : public QObject {
  Q_OBJECT

  struct Fixture {
    // Declared first so it outlives the document and the view; p.seq and the PDFs are written
    // inside it and removed with it.
    QTemporaryDir dir;
    CRivo5Doc doc;
    MnemonicViews views;
    ScriptedUi ui;
    // Declared after views, so it is destroyed first; the list copes with the opposite order as
    // well.
    std::unique_ptr<CMneView> view;

    Fixture() {
      doc.ladderColumnCount = 8;
      doc.mnemonicLineWidth = 100;
      doc.filePath = Path("p.tav");
      doc.pathName = doc.filePath;
      doc.projectFolder = dir.path().toStdString();
      doc.projectName = "p";
      // The register and instruction tables come from the application folder. QCOMPARE returns on
      // failure, so a failed load leaves the constructor before the view exists.
      QCOMPARE(doc.RegisterTable().LoadRegisterTable(JoinPath(ApplicationFolder(), "RegPC.def")).code, 0);
      QCOMPARE(doc.InstructionTable().LoadInstructionTable(JoinPath(ApplicationFolder(), "FunPC.def")).code, 0);
      view = std::make_unique<CMneView>(doc);
      views.Add(view.get());
      // Every print made by this view reads kPrintedAt instead of the real clock.
      view->SetPrintClock([] { return kPrintedAt; });
      view->resize(640, 360);
    }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    // Places a contact on column 1 and a line comment on row 1. The output coil on column 8, the
    // last of the eight ladder columns, is what lets the compile succeed.
    void Ladder(bool withCoil) {
      doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
      if (withCoil) doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");
      doc.SetLineComment(1, "START");
    }
    // Lines enough for `pages` full pages and one line more, on this printer.
    void FillPages(const QPrinter& printer, int pages) {
      // Laying out empty text on this printer yields only its lines per page. Example: with 60
      // lines a page, two pages ask for 121 lines, and the one extra line forces a third page.
      const int perPage = LayoutListing(printer, "").pages.linesPerPage;
      std::string text;
      // Lines are numbered from 0, so page n starts with "LD P" followed by (n - 1) × perPage.
      for (int i = 0; i < pages * perPage + 1; ++i) text += "LD P" + std::to_string(i) + "\r\n";
      view->AppendText(text);
    }
    std::unique_ptr<QPrinter> PdfPrinter(const char* name) const {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(Path(name)));
      return printer;
    }
  };

 private slots:
  // Runs once before the first slot, so every fixture lays out text with the same substitutions in
  // place.
  void initTestCase() { InstallFontSubstitutes(); }

  void aRequestedCompileListsIntoEveryViewOfTheDocument() {
    Fixture f;
    CMneView second(f.doc);
    f.views.Add(&second);
    f.Ladder(true);
    f.doc.compileRequested = true;
    // The request flag is read here: the compile runs once and its listing goes to every listed
    // view, the second one included.
    f.view->InitialUpdate(f.views, f.ui);
    const QString listing = QStringLiteral("ラダー行番号 = 0000\nLD P000\n OUT PO00 ; START\n");
    QCOMPARE(f.view->toPlainText(), listing);
    QCOMPARE(second.toPlainText(), listing);
    QFile seq(QString::fromStdString(f.Path("p.seq")));
    QVERIFY(seq.open(QIODevice::ReadOnly));
    // The saved sequence file keeps CRLF line ends and has no row-number header line, unlike the
    // listing shown.
    QCOMPARE(seq.readAll(), QByteArray("LD P000\r\n OUT PO00 ; START\r\n"));
    QCOMPARE(f.ui.shown, std::vector<int>{23401});
    // The flag is cleared, so a later InitialUpdate does not compile again on its own.
    QVERIFY(!f.doc.compileRequested);
    QCOMPARE(f.doc.compiledState, CompiledState::Compiled);
    QVERIFY(f.view->isReadOnly());

    // A second compile replaces the listing rather than adding to it.
    f.doc.compileRequested = true;
    // Started from the other view, the compile replaces the text of every listed view, so f.view
    // still shows the listing once.
    second.InitialUpdate(f.views, f.ui);
    QCOMPARE(f.view->toPlainText(), listing);
  }

  void withoutARequestNothingIsCompiled() {
    Fixture f;
    f.Ladder(true);
    f.view->AppendText("kept\r\n");
    // Without compileRequested the view keeps its text and only becomes read-only, and the
    // document stays OutOfDate.
    f.view->InitialUpdate(f.views, f.ui);
    QCOMPARE(f.view->toPlainText(), QStringLiteral("kept\n"));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path("p.seq"))));
    QVERIFY(f.ui.shown.empty());
    QCOMPARE(f.doc.compiledState, CompiledState::OutOfDate);
    QVERIFY(f.view->isReadOnly());
  }

  void aFailingLadderReportsTheErrorTotal() {
    Fixture f;
    // Without the output coil the ladder does not compile.
    f.Ladder(false);
    f.doc.compileRequested = true;
    f.view->InitialUpdate(f.views, f.ui);
    QCOMPARE(f.ui.shown, std::vector<int>{23402});
    // The listing ends with the error total line, here for one error.
    QVERIFY(f.view->toPlainText().endsWith(QStringLiteral("1個のエラーがありました\n")));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path("p.seq"))));
    // The request flag is cleared even when the compile fails.
    QVERIFY(!f.doc.compileRequested);
    QCOMPARE(f.doc.compiledState, CompiledState::WithErrors);
  }

  void appendedShiftJisShowsAsTextAndScrollsToTheEnd() {
    Fixture f;
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
    std::string text;
    // Two hundred numbered lines, far more than the 360-pixel-high view shows, so appending has to
    // scroll.
    for (int i = 1; i <= 200; ++i) text += "0" + std::to_string(i) + ": LD P000\r\n";
    f.view->AppendText(text);
    f.view->AppendText(Sjis(" OUT PO00 ; 開始\r\n"));
    QVERIFY(f.view->toPlainText().endsWith(QStringLiteral("LD P000\n OUT PO00 ; 開始\n")));
    QCOMPARE(f.view->blockCount(), 202);  // the empty line after the last line end
    // TextSjis is the shown text, \n line ends included, converted to Shift JIS.
    QCOMPARE(f.view->TextSjis(), Utf8ToSjis(f.view->toPlainText().toStdString()));
    QVERIFY(f.view->textCursor().atEnd());
    QVERIFY(f.view->verticalScrollBar()->value() > 0);
    QVERIFY(f.view->viewport()->rect().contains(f.view->cursorRect()));

    // Clearing the list empties the text of each view in it.
    f.views.Clear();
    QCOMPARE(f.view->toPlainText(), QString());
  }

  void viewsLeaveTheListWhicheverGoesFirst() {
    Fixture f;
    {
      CMneView second(f.doc);
      f.views.Add(&second);
      // The same view added twice is listed twice, and leaving the scope removes both entries.
      f.views.Add(&second);
      QCOMPARE(f.views.Views().size(), size_t{2});
    }
    QCOMPARE(f.views.Views(), std::vector<CMneView*>{f.view.get()});
    // Append writes to every view still listed; only f.view remains here.
    f.views.Append("one\r\n");
    QCOMPARE(f.view->toPlainText(), QStringLiteral("one\n"));

    auto early = std::make_unique<MnemonicViews>();
    auto late = std::make_unique<CMneView>(f.doc);
    early->Add(late.get());
    early.reset();
    late.reset();  // must not reach the list that is gone
  }

  void printsAsManyPagesAsTheLinesNeed() {
    Fixture f;
    auto printer = f.PdfPrinter("listing.pdf");
    // Example: 2 × perPage + 1 lines need three pages.
    f.FillPages(*printer, 2);
    f.view->OnFilePrint(f.ui, *printer);
    QCOMPARE(PdfPageCount(printer->outputFileName()), 3);

    Fixture empty;
    auto blank = empty.PdfPrinter("empty.pdf");
    // Even an empty listing prints one page.
    empty.view->Print(*blank, QStringLiteral("p.tav"));
    QCOMPARE(PdfPageCount(blank->outputFileName()), 1);
  }

  void aCancelledPrintDialogPrintsNothing() {
    Fixture f;
    auto printer = f.PdfPrinter("cancelled.pdf");
    f.view->AppendText("LD P000\r\n");
    // The scripted print dialog is answered with cancel, so no PDF file appears.
    f.ui.printDialogAnswer = false;
    f.view->OnFilePrint(f.ui, *printer);
    QVERIFY(!QFile::exists(printer->outputFileName()));
  }

  void thePreviewPaintsTheSameJob() {
    Fixture f;
    auto printer = f.PdfPrinter("preview.pdf");
    f.FillPages(*printer, 1);
    // The preview paints the job into the same printer. One preview is counted, and the PDF holds
    // both pages of perPage + 1 lines.
    f.view->OnFilePrintPreview(f.ui, *printer);
    QCOMPARE(f.ui.previews, 1);
    QCOMPARE(PdfPageCount(printer->outputFileName()), 2);
  }

  void eachPageHasTheHeaderOfTheWholeJob() {
    Fixture f;
    auto printer = f.PdfPrinter("unused.pdf");
    f.FillPages(*printer, 2);
    // The recording device takes the printer's metrics and records each text and line painted,
    // without writing a PDF.
    RecordingDevice device(*printer);
    const ListingPrintLayout layout = LayoutListing(device, f.view->TextSjis());
    QCOMPARE(layout.pages.PageCount(), 3);
    const int cw = layout.characterWidth;
    const int lh = layout.lineHeight;
    const int perPage = layout.pages.linesPerPage;
    QVERIFY(layout.charactersPerLine > 40 && perPage > 20);  // an 11-point font on A4 or Letter
    {
      QPainter painter(&device);
      // Paints only page 2 of the three-page layout.
      PrintListingPage(painter, layout, QStringLiteral("p.tav"), kPrintedAt, 2);
    }
    const RecordingEngine& e = device.engine;

    const auto* title = e.Find(QStringLiteral("p.tav"));
    QVERIFY(title);
    // The title starts at column 5, and its baseline sits one ascent below the top of row 2.
    QCOMPARE(title->at, QPointF(5 * cw, 2 * lh + layout.ascent));
    // The header carries the fixed print time and the page as number/total over the whole job.
    const auto* header = e.Find(QStringLiteral("2026/03/07 09:05:02   Page 2/3"));
    QVERIFY(header);
    QCOMPARE(header->at.y(), title->at.y());
    // The header is right-aligned to end two character widths before the full line width, within
    // one unit.
    QVERIFY(qAbs(header->at.x() + header->width - (layout.charactersPerLine - 2) * cw) <= 1.0);
    QCOMPARE(e.lines.size(), size_t{1});
    // One rule only, spanning column 4 to the full line width, at three line heights, between the
    // header row and the body that starts at row 4.
    QCOMPARE(e.lines[0], QLineF(4 * cw, 3 * lh, layout.charactersPerLine * cw, 3 * lh));

    // The page's lines from the first one after page 1, one line height apart.
    const auto* first = e.Find(QString::fromStdString("LD P" + std::to_string(perPage)));
    QVERIFY(first);
    // Example: with perPage 60, page 2 begins with "LD P60" at row 4 and ends with "LD P119" at
    // row 63.
    QCOMPARE(first->at, QPointF(5 * cw, 4 * lh + layout.ascent));
    const auto* last = e.Find(QString::fromStdString("LD P" + std::to_string(2 * perPage - 1)));
    QVERIFY(last);
    QCOMPARE(last->at.y(), static_cast<qreal>((4 + perPage - 1) * lh + layout.ascent));
    // The title, the header and perPage body lines; no other text is drawn.
    QCOMPARE(e.texts.size(), size_t(2 + perPage));
  }

  void copyTakesTheSelectionOnly() {
    Fixture f;
    f.view->AppendText(Sjis("ラダー行番号 = 0000\r\nLD P000\r\n"));
    // CanCopy is false without a selection, and OnEditCopy then leaves the clipboard alone.
    QVERIFY(!f.view->CanCopy());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    f.view->OnEditCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    QTextCursor cursor = f.view->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // Selects from the start through the end of the first line, without its line end.
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    f.view->setTextCursor(cursor);
    QVERIFY(f.view->CanCopy());
    f.view->OnEditCopy();
    // The copied text is Unicode, converted back from the Shift JIS that was appended.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ラダー行番号 = 0000"));
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::CMneViewTest)
#include "CMneViewTest.moc"
