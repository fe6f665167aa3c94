#pragma once
// The label dialog (184 "ラベル"): a label's name, upper case, 12 bytes; OK takes any
// text, the empty one included.
#include <QDialog>
#include <string>

class QLineEdit;

namespace tavo::gui {

class LabelDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit LabelDialog(QWidget* parent = nullptr);
  void SetName(const std::string& name);
  // The Shift-JIS text of the field.
  std::string Name() const;

 private:
  QLineEdit* nameEdit_;
};

}  // namespace tavo::gui
