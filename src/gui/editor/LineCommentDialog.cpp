/*
 * A dialog for one row's line comment. The text arrives and leaves as Shift-JIS and is shown in a
 * single field capped at kLineCommentBytes.
 */
#include "editor/LineCommentDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/DialogFields.h"

namespace tavo::gui {

inline constexpr int kLineCommentBytes = 80;

LineCommentDialog::LineCommentDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("行コメントの入力"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edit_ = MakeField(1017, kLineCommentBytes, false, this);
  edit_->setMinimumWidth(480);
  form->addRow(QStringLiteral("行コメント :"), edit_);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("全角(40文字）、半角(80文字）で入力してください"), this));
  AddOkCancel(*this, *layout);
}

void LineCommentDialog::SetText(const std::string& text) {
  // Selecting the whole text and taking focus lets the first key typed replace the old comment.
  edit_->setText(FromSjis(text));
  edit_->selectAll();
  edit_->setFocus();
}

std::string LineCommentDialog::Text() const { return ToSjis(edit_->text()); }

}  // namespace tavo::gui
