/*
 * A one-field dialog for a label name of 12 upper-case bytes: SetName loads a Shift-JIS name with
 * its text selected and focused, and Name converts the field back.
 */
#include "editor/LabelDialog.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "editor/DialogFields.h"

namespace tavo::gui {

LabelDialog::LabelDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ラベル"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  nameEdit_ = MakeField(1017, kNameBytes, true, this);
  form->addRow(QStringLiteral("ラベル :"), nameEdit_);
  layout->addLayout(form);
  AddOkCancel(*this, *layout);
}

void LabelDialog::SetName(const std::string& name) {
  nameEdit_->setText(FromSjis(name));
  nameEdit_->selectAll();
  nameEdit_->setFocus();
}

std::string LabelDialog::Name() const { return ToSjis(nameEdit_->text()); }

}  // namespace tavo::gui
