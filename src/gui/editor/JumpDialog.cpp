/*
 * A dialog to choose a jump to the first row, a given row in 0..9999 or the last row. The row spin
 * box is enabled only while the given row is chosen, and the caller reads Choice and Row after the
 * dialog closes.
 */
#include "editor/JumpDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/DialogFields.h"

namespace tavo::gui {
namespace {

constexpr int kMaxRow = 9999;

QRadioButton* MakeRadio(const QString& text, int controlId, QWidget* parent) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::number(controlId));
  return radio;
}

}  // namespace

JumpDialog::JumpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ジャンプ"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("ジャンプ先"), this);
  auto* radios = new QVBoxLayout(group);
  first_ = MakeRadio(QStringLiteral("先頭行"), 1029, group);
  given_ = MakeRadio(QStringLiteral("指定行"), 1030, group);
  last_ = MakeRadio(QStringLiteral("最終行"), 1031, group);
  // The spin box is the up-down control; its edit takes digits only and holds the
  // number within range, the platform's own range check.
  row_ = new QSpinBox(group);
  row_->setObjectName(QStringLiteral("1028"));
  row_->setRange(0, kMaxRow);
  row_->setValue(0);
  // findChild may find no line edit, and then none is named.
  if (auto* edit = row_->findChild<QLineEdit*>()) edit->setObjectName(QStringLiteral("1017"));
  auto* givenRow = new QHBoxLayout;
  givenRow->addWidget(given_);
  givenRow->addWidget(row_);
  givenRow->addStretch(1);
  radios->addWidget(first_);
  radios->addLayout(givenRow);
  radios->addWidget(last_);
  layout->addWidget(group);
  AddOkCancel(*this, *layout);
  // Checked before the toggled connections exist, so ShowChoice is called once by hand below to
  // set the spin box state.
  given_->setChecked(true);
  for (QRadioButton* radio : {first_, given_, last_}) {
    connect(radio, &QRadioButton::toggled, this, [this] { ShowChoice(); });
  }
  ShowChoice();
  row_->setFocus();
  row_->selectAll();
}

void JumpDialog::ShowChoice() { row_->setEnabled(given_->isChecked()); }

// Neither first nor last checked counts as the given row. Row returns the spin box value whatever
// the choice.
JumpChoice JumpDialog::Choice() const {
  if (first_->isChecked()) return JumpChoice::FirstRow;
  if (last_->isChecked()) return JumpChoice::LastRow;
  return JumpChoice::GivenRow;
}

int JumpDialog::Row() const { return row_->value(); }

}  // namespace tavo::gui
