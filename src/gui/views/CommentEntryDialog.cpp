/*
 * Collects a contact name and its comment, and converts both between Qt text and Shift-JIS bytes
 * at the edges. SetValues fills the fields from bytes. accept runs its checks in a fixed order:
 * name empty, comment empty, name already in the table, comma in either field. The first check
 * that fails leaves the dialog open. Name() and Comment() take the converted bytes only when every
 * check passes.
 */
#include "views/CommentEntryDialog.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "comments/CCmt.h"
#include "editor/DialogFields.h"

namespace tavo::gui {
namespace {

constexpr int kMsgNameMissing = 41449;
constexpr int kMsgCommentMissing = 41452;
constexpr int kMsgNameTaken = 41453;
constexpr int kMsgCommaRefused = 911;

}  // namespace

CommentEntryDialog::CommentEntryDialog(const CCmt* table, UiServices& ui, QWidget* parent)
    : QDialog(parent), table_(table), ui_(ui) {
  setWindowTitle(QStringLiteral("接点名/コメント入力"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  nameEdit_ = MakeField(1017, kNameBytes, false, this);
  commentEdit_ = MakeField(1018, kCommentBytes, false, this);
  commentEdit_->setMinimumWidth(220);
  form->addRow(QStringLiteral("接点名 :"), nameEdit_);
  form->addRow(QStringLiteral("コメント :"), commentEdit_);
  layout->addLayout(form);
  AddOkCancel(*this, *layout);
}

void CommentEntryDialog::SetValues(const std::string& name, const std::string& comment) {
  nameEdit_->setText(FromSjis(name));
  commentEdit_->setText(FromSjis(comment));
  nameEdit_->setFocus();
}

void CommentEntryDialog::accept() {
  const std::string name = ToSjis(nameEdit_->text());
  const std::string comment = ToSjis(commentEdit_->text());
  // Emptiness is tested on the Shift-JIS bytes, so a field counts as empty only if it converts to
  // no bytes at all.
  if (name.empty()) {
    ui_.Show(kMsgNameMissing, {}, PromptIcon::None);
    nameEdit_->setFocus();
    return;
  }
  if (comment.empty()) {
    ui_.Show(kMsgCommentMissing, {}, PromptIcon::Exclamation);
    commentEdit_->setFocus();
    return;
  }
  // With a null table (edit mode) the duplicate test is skipped, so an edited entry may keep its
  // own name.
  if (table_ && !table_->IsNameFree(name)) {
    RefuseOk(ui_, {true, kMsgNameTaken, {}, 0}, nameEdit_);
    return;
  }
  // The name field is tested first, so when both fields hold a comma the name field is the one
  // refused.
  for (QLineEdit* edit : {nameEdit_, commentEdit_}) {
    if (!edit->text().contains(QLatin1Char(','))) continue;
    RefuseOk(ui_, {true, kMsgCommaRefused, {}, 0}, edit);
    return;
  }
  // Stored only on success, so after a cancel or refusal Name() and Comment() keep their earlier
  // values.
  name_ = name;
  comment_ = comment;
  QDialog::accept();
}

}  // namespace tavo::gui
