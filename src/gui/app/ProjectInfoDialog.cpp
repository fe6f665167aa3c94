/*
 * Shows a read-only dialog with the document's ladder column count and mnemonic line width as
 * labels, plus an OK button. RunProjectInfoDialog runs it through ui.Exec and ignores the result.
 */
#include "app/ProjectInfoDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/UiServices.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {
namespace {

constexpr int kIdColumnCount = 1034;
constexpr int kIdLineWidth = 1039;
constexpr int kIdOk = 1;

// Formats the integer as plain decimal text and names the label by its id.
QLabel* Value(int id, int value) {
  auto* label = new QLabel(QString::asprintf("%d", value));
  label->setObjectName(QString::number(id));
  label->setMinimumWidth(40);
  return label;
}

}  // namespace

ProjectInfoDialog::ProjectInfoDialog(const CRivo5Doc& doc, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("プロジェクト情報"));
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QString::number(kIdOk));
  ok->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("セル列数")), 0, 0);
  grid->addWidget(Value(kIdColumnCount, doc.ladderColumnCount), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("ニモニック桁数")), 1, 0);
  grid->addWidget(Value(kIdLineWidth, doc.mnemonicLineWidth), 1, 1);
  grid->addWidget(ok, 0, 2, Qt::AlignTop);
  grid->setHorizontalSpacing(16);
  // The dialog is fixed at its layout's preferred size.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void RunProjectInfoDialog(const CRivo5Doc& doc, UiServices& ui, QWidget* parent) {
  ProjectInfoDialog dialog(doc, parent);
  ui.Exec(dialog);
}

}  // namespace tavo::gui
