#pragma once
// The mnemonic view: a read-only text window with the compile listing, the numbered
// lines of an opened mnemonic file and the rebuild's messages. Its initial update is
// where a requested compile runs. It prints its text with a page header.
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

#include "app/ListingPages.h"

class QPrinter;

namespace tavo {
class CRivo5Doc;
class IMnemonicSink;
}  // namespace tavo

namespace tavo::gui {

class UiServices;

class CMneView : public QPlainTextEdit {
  Q_OBJECT

 public:
  // The document's list of mnemonic views (MnemonicViews) takes it in with Add.
  explicit CMneView(CRivo5Doc& doc, QWidget* parent = nullptr);

  CRivo5Doc& Document() const { return doc_; }

  // Makes the view read-only and runs the compile when the document asked for one
  // (the compile command's flag), printing into `documentSink`, every mnemonic view of
  // the document; the flag is cleared afterwards.
  void InitialUpdate(IMnemonicSink& documentSink, UiServices& ui);

  // Appends Shift-JIS text at the end and scrolls to it; CR LF is one line break.
  void AppendText(std::string_view sjis);
  void ClearText();
  // The text as Shift-JIS, lines ending in LF.
  std::string TextSjis() const;

  // Prints the whole text (or the page range the printer was given) titled `title`.
  void Print(QPrinter& printer, const QString& title);
  // 57607: the print dialog, then the job on `printer` titled with the document's title.
  void OnFilePrint(UiServices& ui, QPrinter& printer);
  void OnFilePrint(UiServices& ui);
  // 57609: the print preview of the same job.
  void OnFilePrintPreview(UiServices& ui, QPrinter& printer);
  void OnFilePrintPreview(UiServices& ui);

  // 57634: the selection to the clipboard. The text is read-only: no cut, no paste.
  bool CanCopy() const;
  void OnEditCopy();

  // The time the page header shows; the local time unless a test fixes it.
  void SetPrintClock(std::function<PrintTime()> clock);

 private:
  QString Title() const;

  CRivo5Doc& doc_;
  std::function<PrintTime()> printClock_;
};

}  // namespace tavo::gui
