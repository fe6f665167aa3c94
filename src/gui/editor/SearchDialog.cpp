/*
 * Builds the search dialog and the history drop-down that the replace dialog also uses. The dialog
 * holds no search logic: "次を検索" runs the owner's onFindNext and leaves the dialog open, while
 * "閉じる" rejects it. Name and Direction read the controls at the moment they are called. Name
 * returns the typed text converted with ToSjis. Each control's object name is its control id.
 */
#include "editor/SearchDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/DialogFields.h"

namespace tavo::gui {

QComboBox* MakeHistoryField(int controlId, const SearchHistory& history, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::number(controlId));
  combo->setEditable(true);
  // Only a search adds a name, and to the view's history, not to this list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumContentsLength(kNameBytes);
  // The validator limits the text to kNameBytes.
  combo->lineEdit()->setValidator(new FieldValidator(kNameBytes, true, combo));
  for (const std::string& entry : history.Entries()) combo->addItem(FromSjis(entry));
  // With an empty history there is no index 0, so the field starts empty.
  combo->setCurrentIndex(0);
  return combo;
}

SearchDialog::SearchDialog(const SearchHistory& history, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("検索"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = MakeHistoryField(1033, history, this);
  form->addRow(QStringLiteral("接点名 :"), name_);
  layout->addLayout(form);
  auto* group = new QGroupBox(QStringLiteral("検索する方向"), this);
  auto* radios = new QHBoxLayout(group);
  up_ = new QRadioButton(QStringLiteral("　　上"), group);
  up_->setObjectName(QStringLiteral("1034"));
  down_ = new QRadioButton(QStringLiteral("    下"), group);
  down_->setObjectName(QStringLiteral("1035"));
  // Down is the default direction.
  down_->setChecked(true);
  radios->addWidget(up_);
  radios->addWidget(down_);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* find = new QPushButton(QStringLiteral("次を検索"), this);
  find->setObjectName(QStringLiteral("1"));
  // As the default button, Enter runs a search instead of closing the dialog.
  find->setDefault(true);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("2"));
  connect(find, &QPushButton::clicked, this, [this] {
    // Without a callback set, the button does nothing.
    if (onFindNext) onFindNext();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(find);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  name_->setFocus();
}

std::string SearchDialog::Name() const { return ToSjis(name_->currentText()); }

SearchDirection SearchDialog::Direction() const {
  return up_->isChecked() ? SearchDirection::Up : SearchDirection::Down;
}

}  // namespace tavo::gui
