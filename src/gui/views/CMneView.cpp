/*
 * Holds the mnemonic text in a read-only plain-text view. Incoming Shift-JIS text is converted to
 * UTF-8 and appended, and outgoing text is converted back. Printing hands the Shift-JIS text, a
 * title and the print clock's time to PrintListing. A compile runs from InitialUpdate only when
 * the document has asked for one.
 */
#include "views/CMneView.h"

#include <QDateTime>
#include <QPrinter>
#include <QTextCursor>

#include "app/UiServices.h"
#include "compiler/CompileRun.h"
#include "model/CRivo5Doc.h"
#include "text/Sjis.h"
#include "views/ListingPrint.h"

namespace tavo::gui {
namespace {

PrintTime LocalTime() {
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(),  now.date().month(),  now.date().day(),
          now.time().hour(),  now.time().minute(), now.time().second()};
}

QFont ViewFont() {
  QFont font(QStringLiteral("MS ゴシック"));
  font.setPointSize(10);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace

CMneView::CMneView(CRivo5Doc& doc, QWidget* parent)
    : QPlainTextEdit(parent), doc_(doc), printClock_(LocalTime) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(ViewFont());
  // Qt's own menu would show texts the program does not have; copying has its command.
  setContextMenuPolicy(Qt::NoContextMenu);
}

void CMneView::InitialUpdate(IMnemonicSink& documentSink, UiServices& ui) {
  setReadOnly(true);
  // The flag is cleared only after RunCompile returns.
  if (!doc_.compileRequested) return;
  RunCompile(doc_, documentSink, ui);
  doc_.compileRequested = false;
}

void CMneView::AppendText(std::string_view sjis) {
  QString text = QString::fromStdString(SjisToUtf8(sjis));
  // Turns each CR LF into a single line break, so no CR is left in the text.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cursor = textCursor();
  // Appends at the end wherever the user left the cursor, then moves the view's cursor there so
  // the view follows.
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void CMneView::ClearText() { clear(); }

std::string CMneView::TextSjis() const { return Utf8ToSjis(toPlainText().toStdString()); }

void CMneView::Print(QPrinter& printer, const QString& title) { PrintListing(printer, TextSjis(), title, printClock_()); }

void CMneView::OnFilePrint(UiServices& ui, QPrinter& printer) {
  if (!ui.PrintDialog(printer, this, 0)) return;  // the pages depend on the printer's font
  Print(printer, Title());
}

void CMneView::OnFilePrint(UiServices& ui) {
  QPrinter printer(QPrinter::HighResolution);
  OnFilePrint(ui, printer);
}

void CMneView::OnFilePrintPreview(UiServices& ui, QPrinter& printer) {
  const QString title = Title();
  // The title is read once, so every page the preview renders shows the same one.
  ui.PrintPreview(printer, this, [this, &title](QPrinter* target) { Print(*target, title); });
}

void CMneView::OnFilePrintPreview(UiServices& ui) {
  QPrinter printer(QPrinter::HighResolution);
  OnFilePrintPreview(ui, printer);
}

bool CMneView::CanCopy() const { return textCursor().hasSelection(); }

void CMneView::OnEditCopy() {
  if (CanCopy()) copy();
}

void CMneView::SetPrintClock(std::function<PrintTime()> clock) { printClock_ = std::move(clock); }

QString CMneView::Title() const { return QString::fromStdString(doc_.GetTitle()); }

}  // namespace tavo::gui
