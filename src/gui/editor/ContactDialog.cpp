/*
 * Builds the contact dialog and moves its values in and out as Shift-JIS strings. SetValues fills
 * the two fields and the A/B radio buttons. accept checks the entry through TakeNamedElement and
 * closes only on success, leaving the results in name_, comment_ and choice_.
 */
#include "editor/ContactDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comments/CCmt.h"
#include "editor/DialogFields.h"
#include "model/CRivo5Doc.h"
#include "model/ElementChecks.h"

namespace tavo::gui {

ContactDialog::ContactDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent) : QDialog(parent), doc_(doc), ui_(ui) {
  setWindowTitle(QStringLiteral("接点設定"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  nameEdit_ = MakeField(1000, kNameBytes, true, this);
  commentEdit_ = MakeField(1001, kCommentBytes, false, this);
  form->addRow(QStringLiteral("接点名  :"), nameEdit_);
  form->addRow(QStringLiteral("コメント  :"), commentEdit_);
  layout->addLayout(form);
  auto* group = new QGroupBox(QStringLiteral("接点切替"), this);
  auto* radios = new QHBoxLayout(group);
  aButton_ = new QRadioButton(QStringLiteral("A接点"), group);
  aButton_->setObjectName(QStringLiteral("1037"));
  bButton_ = new QRadioButton(QStringLiteral("B接点"), group);
  bButton_->setObjectName(QStringLiteral("1016"));
  radios->addWidget(aButton_);
  radios->addWidget(bButton_);
  layout->addWidget(group);
  AddOkCancel(*this, *layout);
  // The dialog starts empty with choice -1, so both buttons stay disabled until SetValues passes 0
  // or 1.
  SetValues({}, {}, -1);
}

void ContactDialog::SetValues(const std::string& name, const std::string& comment, int choice) {
  name_ = name;
  comment_ = comment;
  choice_ = choice;
  nameEdit_->setText(FromSjis(name));
  commentEdit_->setText(FromSjis(comment));
  aButton_->setChecked(choice == 0);
  bButton_->setChecked(choice == 1);
  aButton_->setEnabled(choice != -1);
  bButton_->setEnabled(choice != -1);
  nameEdit_->setFocus();
  nameEdit_->selectAll();
}

void ContactDialog::accept() {
  // When TakeNamedElement reports failure, the dialog stays open for the user to correct the
  // entry.
  if (!TakeNamedElement(ui_, doc_.Comments(), nameEdit_, commentEdit_, CheckContactName, doc_.RegisterTable(), name_,
                        comment_)) {
    return;
  }
  // The choice is read back only if it was offered; a dialog opened with -1 keeps -1.
  if (choice_ != -1) choice_ = bButton_->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace tavo::gui
