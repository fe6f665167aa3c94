#pragma once
// Dialog 176 "行コメントの入力": the line comment of a row, at most 80 Shift-JIS bytes.
#include <QDialog>
#include <string>

class QLineEdit;

namespace tavo::gui {

class LineCommentDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit LineCommentDialog(QWidget* parent = nullptr);
  void SetText(const std::string& text);
  std::string Text() const;

 private:
  QLineEdit* edit_;
};

}  // namespace tavo::gui
