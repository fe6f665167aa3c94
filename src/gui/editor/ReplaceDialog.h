#pragma once
// The replace dialog (189 "置換"): the name to find and the new name, both offered from
// the view's history. Its buttons act and leave it open; only "ｷｬﾝｾﾙ" closes it.
#include <QDialog>
#include <functional>
#include <string>

#include "model/LadderSearch.h"

class QComboBox;

namespace tavo::gui {

class ReplaceDialog final : public QDialog {
  Q_OBJECT

 public:
  ReplaceDialog(const SearchHistory& history, QWidget* parent = nullptr);

  std::function<void()> onFindNext;    // "次を検索"
  std::function<void()> onReplace;     // "置換"
  std::function<void()> onReplaceAll;  // "すべて置換"

  std::string FindName() const;
  std::string NewName() const;
  // The field of a refusal: 0 the name to find, 1 the new name.
  QComboBox* Field(int field) const { return field == 0 ? find_ : replacement_; }

 private:
  QComboBox* find_;
  QComboBox* replacement_;
};

}  // namespace tavo::gui
