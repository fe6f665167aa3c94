#pragma once
// tavotest's boxes for tests: errors are recorded, a dialog is looked at, then its OK
// is pressed.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include "TavotestUi.h"

namespace tavotest::test {

class RecordingUi final : public TavotestUi {
 public:
  void ShowError(QWidget*, const QString& text) override { errors << text; }
  int Exec(QDialog& dialog) override {
    dialogId = dialog.objectName();
    dialogTitle = dialog.windowTitle();
    dialogTexts.clear();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (!label->text().isEmpty()) dialogTexts << label->text();
    dialog.show();
    if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"))) QTest::mouseClick(ok, Qt::LeftButton);
    lastResult = dialog.isVisible() ? -1 : dialog.result();  // -1: OK did not close it
    dialog.hide();
    return lastResult;
  }

  QStringList errors;
  QString dialogId;
  QString dialogTitle;
  QStringList dialogTexts;
  int lastResult = 0;
};

}  // namespace tavotest::test
