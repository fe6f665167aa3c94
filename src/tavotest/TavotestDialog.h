#pragma once
// Dialog 102: read and set single contacts and data words of TAVO's shared block by
// hand. Group 1 reaches CB and CN, group 2 the block's second region (L and G in the
// controller, B and D here).
#include <QDialog>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "SharedBlock.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tavotest {

class TavotestUi;
struct GroupControls;

class TavotestDialog final : public QDialog {
  Q_OBJECT

 public:
  TavotestDialog(TavotestUi& ui, SharedBlock block, QWidget* parent = nullptr);

  // Command 16: the about box.
  void ShowAbout();

 private:
  QGroupBox* MakeGroup(const GroupControls& group);
  QLineEdit* MakeEdit(int id);
  QPushButton* MakeButton(int id, const QString& caption);

  void ReadCell(const GroupControls& group, int addressId, std::size_t firstCell, int resultId);
  void SetContact(const GroupControls& group, std::int32_t value);
  void WriteData(const GroupControls& group);
  std::optional<std::uint32_t> Address(const GroupControls& group, int addressId);
  void Refuse(const QString& text);

  TavotestUi& ui_;
  SharedBlock block_;
  std::map<int, QLineEdit*> edits_;
};

}  // namespace tavotest
