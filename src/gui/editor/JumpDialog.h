#pragma once
// The jump dialog (175 "ジャンプ"): the first row, a given row or the last row. The row
// number's edit and its up-down control are enabled only for the given row.
#include <QDialog>

#include "model/LadderSearch.h"

class QRadioButton;
class QSpinBox;

namespace tavo::gui {

class JumpDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit JumpDialog(QWidget* parent = nullptr);

  JumpChoice Choice() const;
  int Row() const;

 private:
  void ShowChoice();

  QRadioButton* first_;
  QRadioButton* given_;
  QRadioButton* last_;
  QSpinBox* row_;
};

}  // namespace tavo::gui
