/*
 * A dialog to choose an instruction from the document's instruction table, each list item carrying
 * its argument count, and to enter up to three operands. Choosing an item or typing an exact name
 * enables as many operand fields as EnabledOperandCount gives for that count. SetValues preloads a
 * cell's values; accept runs CheckFunctionBox and keeps the checked name, operands and count for
 * Name, Operands and Count. RunFunctionBoxFlow ties the dialog to a cell and returns the choice on
 * OK.
 */
#include "editor/FunctionBoxDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "editor/DialogFields.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/ElementChecks.h"
#include "runtime/CInstructionTable.h"

namespace tavo::gui {
namespace {

// Byte limit of the instruction name; kCountRole is the item data role that holds each
// instruction's argument count.
constexpr int kInstructionBytes = 10;
constexpr int kCountRole = Qt::UserRole + 1;

}  // namespace

FunctionBoxDialog::FunctionBoxDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui) {
  setWindowTitle(QStringLiteral("応用命令の入力"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("1008"));
  list_->setEditable(true);
  list_->setInsertPolicy(QComboBox::NoInsert);
  list_->lineEdit()->setValidator(new FieldValidator(kInstructionBytes, true, list_));
  const CInstructionTable& table = doc_.InstructionTable();
  for (size_t i = 0; i < table.Count(); ++i) {
    list_->addItem(FromSjis(table.At(i).name));
    // The count is set on the item just added, before sorting, so it moves with its item when the
    // sort reorders them.
    list_->setItemData(list_->count() - 1, table.At(i).argumentCount, kCountRole);
  }
  list_->model()->sort(0);
  form->addRow(QStringLiteral("命令   :"), list_);
  // Operand fields have control ids 1001 to 1003, hold 12 upper-case bytes each and can be refused
  // by index 1 to 3.
  for (int i = 0; i < 3; ++i) {
    operandEdits_[i] = MakeField(1001 + i, kNameBytes, true, this);
    form->addRow(QStringLiteral("引数%1  :").arg(i + 1), operandEdits_[i]);
  }
  layout->addLayout(form);
  AddOkCancel(*this, *layout);
  // Index -1, no item chosen, leaves the fields as they are.
  const auto byItem = [this](int index) {
    if (index >= 0) OpenOperands(list_->itemData(index, kCountRole).toInt());
  };
  connect(list_, &QComboBox::currentIndexChanged, this, byItem);
  // activated also fires when the same item is chosen again, which currentIndexChanged does not.
  connect(list_, &QComboBox::activated, this, byItem);
  // Typed text opens fields only on an exact name; with no match the count is 0.
  connect(list_->lineEdit(), &QLineEdit::textEdited, this, &FunctionBoxDialog::OnTextEdited);
  SetValues({}, {});
}

void FunctionBoxDialog::OpenOperands(int count) {
  // The first `open` fields are enabled and the rest disabled.
  const int open = EnabledOperandCount(count);
  for (int i = 0; i < 3; ++i) operandEdits_[i]->setEnabled(i < open);
}

void FunctionBoxDialog::OnTextEdited(const QString& text) {
  const int index = list_->findText(text, Qt::MatchExactly);
  OpenOperands(index >= 0 ? list_->itemData(index, kCountRole).toInt() : 0);
}

// With the list's signals blocked, neither index change reaches byItem, so OpenOperands is called
// here directly. Index -1 first lets the edit text show a name missing from the list. Each operand
// field starts enabled only if it has text; a name found in the list then sets the enabled fields
// by its count instead. The constructor's call with empty values leaves all three fields empty and
// disabled.
void FunctionBoxDialog::SetValues(const std::string& name, const std::array<std::string, 3>& operands) {
  name_ = name;
  operands_ = operands;
  const QSignalBlocker block(list_);
  list_->setCurrentIndex(-1);
  list_->setEditText(FromSjis(name));
  for (int i = 0; i < 3; ++i) {
    operandEdits_[i]->setText(FromSjis(operands[i]));
    operandEdits_[i]->setEnabled(!operands[i].empty());
  }
  const int index = list_->findText(FromSjis(name), Qt::MatchExactly);
  if (index >= 0) {
    list_->setCurrentIndex(index);
    OpenOperands(list_->itemData(index, kCountRole).toInt());
  }
  list_->setFocus();
}

// Disabled fields are emptied before being read, so their text is never passed on. A refusal field
// of 0 points at the list and 1 to 3 at the operand fields; a refusal keeps the dialog open and
// the stored values unchanged.
void FunctionBoxDialog::accept() {
  std::array<std::string, 3> operands;
  for (int i = 0; i < 3; ++i) {
    if (!operandEdits_[i]->isEnabled()) operandEdits_[i]->clear();
    operands[i] = ToSjis(operandEdits_[i]->text());
  }
  const std::string name = ToSjis(list_->currentText());
  const FunctionBoxCheck check = CheckFunctionBox(doc_.InstructionTable(), doc_.RegisterTable(), name, operands);
  if (check.refusal.refused) {
    QWidget* field = check.refusal.field == 0 ? static_cast<QWidget*>(list_) : operandEdits_[check.refusal.field - 1];
    RefuseOk(ui_, check.refusal, field);
    return;
  }
  name_ = check.name;
  operands_ = operands;
  count_ = check.count;
  QDialog::accept();
}

// A column of 0 or less means the coil column, doc.ladderColumnCount. Only a function box cell
// preloads the dialog, and the values are read back only after OK.
std::optional<FunctionBoxChoice> RunFunctionBoxFlow(CRivo5Doc& doc, int row, UiServices& ui, QWidget* parent,
                                                    int column) {
  FunctionBoxDialog dialog(doc, ui, parent);
  const CCell* cell = doc.FindCell(column > 0 ? column : doc.ladderColumnCount, row);
  if (cell && cell->kind == kFunctionBox) dialog.SetValues(cell->name, cell->operands);
  if (ui.Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return FunctionBoxChoice{dialog.Name(), dialog.Count(), dialog.Operands()};
}

}  // namespace tavo::gui
