/*
 * Runs each request in a real Qt modal loop that blocks until the user closes the box or dialog.
 */
#include "TavotestUi.h"

#include <QDialog>
#include <QMessageBox>

namespace tavotest {

void QtTavotestUi::ShowError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("エラー"), text, QMessageBox::Ok, parent);
  box.exec();
}

int QtTavotestUi::Exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace tavotest
