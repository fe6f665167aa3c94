#pragma once
// The digital I/O board sheet: one page per board DIO1..DIO8, each a device name and
// four contact groups (input or output, start contact, contact count, register start).
// Nothing in the program uses the boards; the sheet only keeps what the user enters.
#include <QDialog>
#include <array>
#include <optional>

#include "runtime/CCompSeq.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavo::gui {

class UiServices;

inline constexpr int kBoardCount = 8;
inline constexpr int kBoardGroups = 4;

// The page of board `board` (0..7; the design's CPageDev1..CPageDev8). It takes the
// board's record when it is first shown and gives its values back on OK.
class CPageDev final : public QWidget {
  Q_OBJECT

 public:
  CPageDev(int board, QWidget* parent);

  int Board() const { return board_; }
  bool Shown() const { return shown_; }
  QLineEdit* DeviceName() const { return deviceName_; }

  // The first time the page is shown: the fields take the record's values.
  void Open(const BoardSetting& record);
  // Why the page may not be left: a message and the field it is about.
  struct Refusal {
    int messageId = 0;
    QWidget* field = nullptr;
  };
  // Before the page is left: the first field that breaks its rule, if any.
  std::optional<Refusal> Check() const;
  // The fields' values into the record (the compiled mark stays).
  void WriteTo(BoardSetting& record) const;
  // Empty name, no direction, zero numbers, register start "0".
  void Clear();

 private:
  struct GroupFields {
    QRadioButton* input = nullptr;
    QRadioButton* output = nullptr;
    QButtonGroup* direction = nullptr;
    QLineEdit* startContact = nullptr;
    QLineEdit* contactCount = nullptr;
    QLineEdit* registerStart = nullptr;
  };

  QWidget* MakeGroup(int group);
  void ShowDirection(int group, std::int32_t direction);

  int board_;
  bool shown_ = false;
  QLineEdit* deviceName_ = nullptr;
  std::array<GroupFields, kBoardGroups> groups_{};
};

// The sheet "入出力設定": the eight pages as tabs, OK, Cancel and "リセット" (the page
// shown and its record cleared at once).
class CDeviceSheet final : public QDialog {
  Q_OBJECT

 public:
  CDeviceSheet(std::array<BoardSetting, kBoardCount>& boards, UiServices& ui, QWidget* parent = nullptr);

  CPageDev* Page(int board) const { return pages_[static_cast<std::size_t>(board)]; }
  QTabWidget* Tabs() const { return tabs_; }
  // True once a record changed: OK, or a reset.
  bool ChangedRecords() const { return changedRecords_; }

  void accept() override;
  void Reset();

 private:
  void OnTabChanged(int index);

  std::array<BoardSetting, kBoardCount>& boards_;
  UiServices& ui_;
  QTabWidget* tabs_ = nullptr;
  std::array<CPageDev*, kBoardCount> pages_{};
  int current_ = 0;
  bool returning_ = false;
  bool changedRecords_ = false;
};

// Opens the sheet on `boards`; true when a record changed (the project is modified).
bool RunDeviceSheet(std::array<BoardSetting, kBoardCount>& boards, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
