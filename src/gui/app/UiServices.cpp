/*
 * Maps the prompt interface onto QMessageBox and the other Qt modal dialogs. Show and Ask both
 * build one box through RunBox: the icon and button choices are converted to Qt's, and the clicked
 * button is converted back to a PromptAnswer. The file dialogs return the first selected file or
 * an empty string. The printer dialogs report whether the user accepted.
 */
#include "app/UiServices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "text/Messages.h"

namespace tavo::gui {
namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Stop: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  // PromptIcon::None, and any value the switch does not list, gives a box without an icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::Ok: break;
  }
  // Ok, and any value the switch does not list, gives a single OK button.
  return QMessageBox::Ok;
}

PromptAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    // Any other result, including OK, maps to PromptAnswer::Ok.
    default: return PromptAnswer::Ok;
  }
}

// The box's parent is QApplication::activeWindow(), which is null when no window of the program is
// active.
int RunBox(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) {
  QMessageBox box(BoxIcon(icon), QStringLiteral("TAVO"), MessageString(id, args), BoxButtons(buttons),
                  QApplication::activeWindow());
  return box.exec();
}

}  // namespace

QString MessageString(int id, const MessageArgs& args) { return QString::fromStdString(FormatMessage(id, args)); }

void QtUiServices::Show(int id, const MessageArgs& args, PromptIcon icon) {
  RunBox(id, args, PromptButtons::Ok, icon);
}

PromptAnswer QtUiServices::Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) {
  return AnswerOf(RunBox(id, args, buttons, icon));
}

int QtUiServices::Exec(QDialog& dialog) { return dialog.exec(); }

QString QtUiServices::OpenFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                   const QString& initialPath) {
  QFileDialog dialog(parent, QString(), initialPath, filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // An empty selection is treated like a cancel, so the caller gets an empty string in both cases.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString QtUiServices::SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                   const QString& proposedPath) {
  QFileDialog dialog(parent, QString(), proposedPath, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  // The constructor takes the path as the starting directory; selectFile also puts the proposed
  // name into the file field.
  if (!proposedPath.isEmpty()) dialog.selectFile(proposedPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool QtUiServices::PrintDialog(QPrinter& printer, QWidget* parent, int lastPage) {
  QPrintDialog dialog(&printer, parent);
  // With 0 or less, Qt's own page range is kept.
  if (lastPage > 0) dialog.setMinMax(1, lastPage);
  return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::PageSetup(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::PrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  // The lambda captures paint by reference. exec runs the whole preview, and the dialog is
  // destroyed before this function returns, so the lambda is never called after paint is gone.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) { paint(p); });
  dialog.exec();
}

}  // namespace tavo::gui
