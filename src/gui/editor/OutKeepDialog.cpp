/*
 * Edits one coil cell. The dialog keeps the last accepted name, comment and kind, and shows them
 * through SetValues. On OK, TakeNamedElement checks the name and fills name_ and comment_, and
 * then the radio buttons decide the kind. RunCoilFlow reads the target cell, seeds the dialog from
 * it, runs it through UiServices and packs the result into a CoilChoice.
 */
#include "editor/OutKeepDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "comments/CCmt.h"
#include "editor/DialogFields.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/ElementChecks.h"

namespace tavo::gui {
namespace {

// The four coil kinds the dialog can show; SetValues treats any other kind as plain OUT.
bool IsCoil(int kind) { return kind == kOutCoil || kind == kOutNotCoil || kind == kKeepCoil || kind == kKeepNotCoil; }

QRadioButton* Radio(const char* text, int id, QWidget* parent) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  // The object name carries the control's id as a number, for example "1013" for the A button.
  button->setObjectName(QString::number(id));
  return button;
}

}  // namespace

OutKeepDialog::OutKeepDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent) : QDialog(parent), doc_(doc), ui_(ui) {
  setWindowTitle(QStringLiteral("OUT/KEEP"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  nameEdit_ = MakeField(1017, kNameBytes, true, this);
  commentEdit_ = MakeField(1018, kCommentBytes, false, this);
  form->addRow(QStringLiteral("接点名 :"), nameEdit_);
  form->addRow(QStringLiteral("コメント :"), commentEdit_);
  layout->addLayout(form);
  auto* groups = new QHBoxLayout;
  auto* sense = new QGroupBox(QStringLiteral("接点切替"), this);
  auto* senseRow = new QHBoxLayout(sense);
  plainButton_ = Radio("A接点", 1013, sense);
  negatedButton_ = Radio("B接点", 1014, sense);
  senseRow->addWidget(plainButton_);
  senseRow->addWidget(negatedButton_);
  auto* output = new QGroupBox(QStringLiteral("OUT/KEEP"), this);
  auto* outputRow = new QHBoxLayout(output);
  outButton_ = Radio("OUT", 1020, output);
  keepButton_ = Radio("KEEP", 1019, output);
  outputRow->addWidget(outButton_);
  outputRow->addWidget(keepButton_);
  groups->addWidget(sense);
  groups->addWidget(output);
  layout->addLayout(groups);
  AddOkCancel(*this, *layout);
  // Seeding with plain OUT here means that a dialog shown without another SetValues call still has
  // one button checked in each group.
  SetValues({}, {}, kOutCoil);
}

void OutKeepDialog::SetValues(const std::string& name, const std::string& comment, int kind) {
  if (!IsCoil(kind)) kind = kOutCoil;
  name_ = name;
  comment_ = comment;
  kind_ = kind;
  nameEdit_->setText(FromSjis(name));
  commentEdit_->setText(FromSjis(comment));
  // Each kind splits into two independent choices: kKeepNotCoil checks both B and KEEP, while
  // kOutCoil checks neither.
  const bool negated = kind == kOutNotCoil || kind == kKeepNotCoil;
  const bool keep = kind == kKeepCoil || kind == kKeepNotCoil;
  (negated ? negatedButton_ : plainButton_)->setChecked(true);
  (keep ? keepButton_ : outButton_)->setChecked(true);
  nameEdit_->setFocus();
  nameEdit_->selectAll();
}

void OutKeepDialog::accept() {
  if (!TakeNamedElement(ui_, doc_.Comments(), nameEdit_, commentEdit_, CheckCoilName, doc_.RegisterTable(), name_,
                        comment_)) {
    // A refused name leaves the dialog open and kind_ unchanged.
    return;
  }
  const bool negated = negatedButton_->isChecked();
  if (keepButton_->isChecked()) {
    kind_ = negated ? kKeepNotCoil : kKeepCoil;
  } else {
    kind_ = negated ? kOutNotCoil : kOutCoil;
  }
  QDialog::accept();
}

CoilChoice RunCoilFlow(CRivo5Doc& doc, int requestedKind, int row, UiServices& ui, QWidget* parent, int column) {
  OutKeepDialog dialog(doc, ui, parent);
  // A column of 0 or less stands for the last ladder column.
  const CCell* cell = doc.FindCell(column > 0 ? column : doc.ladderColumnCount, row);
  if (cell && IsCoil(cell->kind)) {
    dialog.SetValues(cell->name, cell->comment, cell->kind);
  } else {
    dialog.SetValues({}, {}, requestedKind);
  }
  // Anything but Accepted, a cancel included, yields a default CoilChoice.
  if (ui.Exec(dialog) != QDialog::Accepted) return {};
  return {dialog.Kind(), dialog.Name(), dialog.Comment()};
}

}  // namespace tavo::gui
