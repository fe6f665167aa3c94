#pragma once
// The OUT/KEEP dialog (172): a coil's name and comment, plain or negated, OUT or KEEP.
// OK checks the name against the register definitions and takes the comment the
// comment table holds for it. The coil flow opens it for the coil column of a row.
#include <QDialog>
#include <string>

class QLineEdit;
class QRadioButton;

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

class OutKeepDialog final : public QDialog {
  Q_OBJECT

 public:
  OutKeepDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent = nullptr);

  // Shift-JIS texts and the cell kind whose choices to show: 9 (plain, OUT), 20
  // (negated, OUT), 21 (plain, KEEP), 22 (negated, KEEP); any other as 9.
  void SetValues(const std::string& name, const std::string& comment, int kind);
  const std::string& Name() const { return name_; }
  const std::string& Comment() const { return comment_; }
  // The kind chosen: 9, 20, 21 or 22.
  int Kind() const { return kind_; }

  void accept() override;

 private:
  CRivo5Doc& doc_;
  UiServices& ui_;
  QLineEdit* nameEdit_;
  QLineEdit* commentEdit_;
  QRadioButton* plainButton_;
  QRadioButton* negatedButton_;
  QRadioButton* outButton_;
  QRadioButton* keepButton_;
  std::string name_;
  std::string comment_;
  int kind_ = 9;
};

struct CoilChoice {
  int kind = 24;  // 24: cancelled, nothing to write
  std::string name;
  std::string comment;
};

// Opens the dialog for the cell at (`column`, `row`), by default the coil column (the
// project's last ladder column): with that cell's values when it holds a coil, else
// empty with the choices of `requestedKind`.
CoilChoice RunCoilFlow(CRivo5Doc& doc, int requestedKind, int row, UiServices& ui, QWidget* parent, int column = 0);

}  // namespace tavo::gui
