#pragma once
// Every modal thing the window program shows goes through here: message boxes, file
// dialogs, our own dialogs, printer dialogs and the print preview. The program uses
// QtUiServices; the GUI tests put a scripted one in its place, so no test ever waits
// on a real modal loop.
#include <QString>
#include <functional>

#include "platform/UserPrompt.h"

class QDialog;
class QPrinter;
class QWidget;

namespace tavo::gui {

class UiServices : public IUserPrompt {
 public:
  // Runs `dialog` modally; QDialog::Accepted or QDialog::Rejected.
  virtual int Exec(QDialog& dialog) = 0;
  // A file to open: `filter` as Qt writes it ("Tavo データファイル(*.tav)"); empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                               const QString& initialPath) = 0;
  // A file to save under, proposing `proposedPath`; empty when cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                               const QString& proposedPath) = 0;
  // The platform's print dialog for a job of pages 1 to `lastPage` (0: not known before
  // the printer is chosen); false when cancelled.
  virtual bool PrintDialog(QPrinter& printer, QWidget* parent, int lastPage) = 0;
  // The platform's printer setup; false when cancelled.
  virtual bool PageSetup(QPrinter& printer, QWidget* parent) = 0;
  // The print preview of a job that `paint` draws onto the printer it is given.
  virtual void PrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) = 0;
};

// The real dialogs. Message boxes are titled "TAVO"; the parent is the active window.
class QtUiServices final : public UiServices {
 public:
  void Show(int id, const MessageArgs& args, PromptIcon icon) override;
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override;
  int Exec(QDialog& dialog) override;
  QString OpenFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                       const QString& initialPath) override;
  QString SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                       const QString& proposedPath) override;
  bool PrintDialog(QPrinter& printer, QWidget* parent, int lastPage) override;
  bool PageSetup(QPrinter& printer, QWidget* parent) override;
  void PrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) override;
};

// The text of a message as the user reads it.
QString MessageString(int id, const MessageArgs& args);

}  // namespace tavo::gui
