/*
 * A find and replace panel. Its three action buttons call whatever callbacks the owner assigned
 * and never close it; only the cancel button rejects. FindName and NewName convert the two combo
 * boxes' current text to Shift-JIS each time they are called.
 */
#include "editor/ReplaceDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/DialogFields.h"
#include "editor/SearchDialog.h"

namespace tavo::gui {
namespace {

QPushButton* MakeButton(const QString& text, int controlId, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(controlId));
  // Auto-default is off on every button, so Enter goes to the one default button, "次を検索", and not
  // to whichever button has focus.
  button->setAutoDefault(false);
  return button;
}

void Run(const std::function<void()>& action) {
  // An unassigned callback makes its button do nothing instead of throwing std::bad_function_call.
  if (action) action();
}

}  // namespace

ReplaceDialog::ReplaceDialog(const SearchHistory& history, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("置換"));
  auto* layout = new QHBoxLayout(this);
  auto* form = new QFormLayout;
  find_ = MakeHistoryField(1033, history, this);
  replacement_ = MakeHistoryField(1118, history, this);
  form->addRow(QStringLiteral("検索接点名:"), find_);
  form->addRow(QStringLiteral("置換後の接点名:"), replacement_);
  // The stretch factor of 1 gives the two fields any extra width, while the button column keeps
  // its size.
  layout->addLayout(form, 1);
  auto* buttons = new QVBoxLayout;
  auto* findNext = MakeButton(QStringLiteral("次を検索"), 5, this);
  findNext->setDefault(true);
  auto* replace = MakeButton(QStringLiteral("置換"), 3, this);
  auto* replaceAll = MakeButton(QStringLiteral("すべて置換"), 4, this);
  auto* cancel = MakeButton(QStringLiteral("ｷｬﾝｾﾙ"), 2, this);
  connect(findNext, &QPushButton::clicked, this, [this] { Run(onFindNext); });
  connect(replace, &QPushButton::clicked, this, [this] { Run(onReplace); });
  connect(replaceAll, &QPushButton::clicked, this, [this] { Run(onReplaceAll); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* button : {findNext, replace, replaceAll, cancel}) buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  find_->setFocus();
}

std::string ReplaceDialog::FindName() const { return ToSjis(find_->currentText()); }

std::string ReplaceDialog::NewName() const { return ToSjis(replacement_->currentText()); }

}  // namespace tavo::gui
