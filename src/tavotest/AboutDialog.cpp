/*
 * Shows the program icon, the name and version text, and an OK button in one row. The dialog and
 * the button have their numeric ids as object names.
 */
#include "AboutDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ProgramIcon.h"

namespace tavotest {
namespace {

constexpr int kDialogId = 100;
constexpr int kIdOk = 1;
constexpr int kIconSize = 32;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QStringLiteral("tavotestのﾊﾞｰｼﾞｮﾝ情報"));
  auto* icon = new QLabel;
  icon->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
  auto* text = new QLabel(QStringLiteral("tavotest Version 1.0"));
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QString::number(kIdOk));
  ok->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, Qt::AlignTop);
  grid->addWidget(text, 0, 1, Qt::AlignVCenter);
  grid->addWidget(ok, 0, 2, Qt::AlignTop);
  grid->setHorizontalSpacing(16);
  grid->setColumnMinimumWidth(1, 140);
  // The dialog is fixed at its layout's size hint, so it cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // OK closes the dialog as accepted; as the default button it also answers Enter.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavotest
