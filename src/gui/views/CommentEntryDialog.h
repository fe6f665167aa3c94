#pragma once
// Dialog 183 "接点名/コメント入力": a contact name and its comment for the comment list.
// In add mode it knows the table and refuses a name already present. A comma in
// either field is refused: the comment file separates name and comment by commas, so
// such an entry would come back cut after the next open.
#include <QDialog>
#include <string>

class QLineEdit;

namespace tavo {
class CCmt;
}

namespace tavo::gui {

class UiServices;

class CommentEntryDialog final : public QDialog {
  Q_OBJECT

 public:
  // `table` set: add mode; nullptr: edit mode.
  CommentEntryDialog(const CCmt* table, UiServices& ui, QWidget* parent = nullptr);
  void SetValues(const std::string& name, const std::string& comment);
  const std::string& Name() const { return name_; }
  const std::string& Comment() const { return comment_; }

  void accept() override;

 private:
  const CCmt* table_;
  UiServices& ui_;
  QLineEdit* nameEdit_;
  QLineEdit* commentEdit_;
  std::string name_;
  std::string comment_;
};

}  // namespace tavo::gui
