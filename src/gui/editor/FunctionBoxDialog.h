#pragma once
// The function box dialog (136 "応用命令の入力"): a timer, counter or application
// instruction chosen from the instruction definitions (a sorted, editable list) and
// its operands; an operand field is open only when the instruction takes it.
#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

class FunctionBoxDialog final : public QDialog {
  Q_OBJECT

 public:
  FunctionBoxDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent = nullptr);

  // Before the dialog opens (Shift-JIS): an operand field with text starts open, and an
  // instruction found in the list is chosen and opens the fields it takes.
  void SetValues(const std::string& name, const std::array<std::string, 3>& operands);
  const std::string& Name() const { return name_; }
  const std::array<std::string, 3>& Operands() const { return operands_; }
  int Count() const { return count_; }

  void accept() override;

 private:
  void OpenOperands(int count);
  void OnTextEdited(const QString& text);

  CRivo5Doc& doc_;
  UiServices& ui_;
  QComboBox* list_;
  std::array<QLineEdit*, 3> operandEdits_{};
  std::string name_;
  std::array<std::string, 3> operands_;
  int count_ = 0;
};

struct FunctionBoxChoice {
  std::string name;
  int count = 0;
  std::array<std::string, 3> operands;
};

// Opens the dialog for the cell at (`column`, `row`), by default the coil column, with
// that cell's instruction and operands when it holds a function box. Nothing on Cancel.
std::optional<FunctionBoxChoice> RunFunctionBoxFlow(CRivo5Doc& doc, int row, UiServices& ui, QWidget* parent,
                                                    int column = 0);

}  // namespace tavo::gui
