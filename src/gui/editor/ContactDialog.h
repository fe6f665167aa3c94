#pragma once
// The contact dialog (150 "接点設定"): a contact's name, comment and A/B choice. OK
// checks the name against the register definitions and takes the comment the
// comment table holds for it.
#include <QDialog>
#include <string>

class QLineEdit;
class QRadioButton;

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

class ContactDialog final : public QDialog {
  Q_OBJECT

 public:
  ContactDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent = nullptr);

  // Before the dialog opens: Shift-JIS texts; choice -1 none (both buttons disabled),
  // 0 A (normally open), 1 B (normally closed).
  void SetValues(const std::string& name, const std::string& comment, int choice);
  const std::string& Name() const { return name_; }
  const std::string& Comment() const { return comment_; }
  int Choice() const { return choice_; }

  void accept() override;

 private:
  CRivo5Doc& doc_;
  UiServices& ui_;
  QLineEdit* nameEdit_;
  QLineEdit* commentEdit_;
  QRadioButton* aButton_;
  QRadioButton* bButton_;
  std::string name_;
  std::string comment_;
  int choice_ = -1;
};

}  // namespace tavo::gui
