#pragma once
// The search dialog (177 "検索"): a contact name offered from the view's history and a
// direction. "次を検索" searches and leaves the dialog open; "閉じる" closes it.
#include <QDialog>
#include <functional>
#include <string>

#include "model/LadderSearch.h"

class QComboBox;
class QRadioButton;

namespace tavo::gui {

// An editable drop-down of names (12 bytes, upper case) named by its control id,
// holding the history's entries in order, empty ones too, with the first selected.
QComboBox* MakeHistoryField(int controlId, const SearchHistory& history, QWidget* parent);

class SearchDialog final : public QDialog {
  Q_OBJECT

 public:
  SearchDialog(const SearchHistory& history, QWidget* parent = nullptr);

  // Run by "次を検索" while the dialog stays open.
  std::function<void()> onFindNext;

  std::string Name() const;
  SearchDirection Direction() const;
  QComboBox* NameField() const { return name_; }

 private:
  QComboBox* name_;
  QRadioButton* up_;
  QRadioButton* down_;
};

}  // namespace tavo::gui
