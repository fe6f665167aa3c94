#pragma once
// The retained memory dialog (212): one bit of R000..RFFF or one word of M000..MFFF
// read or written at a time, and either family cleared whole. The cells change at
// once, while a program may be running: the scan thread reads and writes the same
// cells, each an aligned 32-bit value, without a lock. Nothing is saved on closing.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace tavo {
class CCompSeq;
}

namespace tavo::gui {

class UiServices;

class RetainedMemoryDialog final : public QDialog {
  Q_OBJECT

 public:
  RetainedMemoryDialog(CCompSeq& program, UiServices& ui, QWidget* parent = nullptr);

  void ReadBit();
  void WriteBit();
  void ClearBits();
  void ReadData();
  void WriteHexadecimal();
  void WriteDecimal();
  void ClearData();

 private:
  // What the controls show: texts as typed, the decimal value unsigned, the state
  // -1 (none selected), 0 OFF or 1 ON.
  struct Values {
    QString bitAddress;
    QString dataAddress;
    QString hexadecimal;
    std::uint32_t decimal = 0;
    int state = -1;
  };

  // False, with its message shown, when a field breaks its rule; the values are then
  // as they were.
  bool TakeValues();
  void ShowValues();
  void ShowBitState();
  void ShowDataValue();

  CCompSeq& program_;
  UiServices& ui_;
  Values values_;
  QLineEdit* bitAddress_ = nullptr;
  QLineEdit* dataAddress_ = nullptr;
  QLineEdit* hexadecimal_ = nullptr;
  QLineEdit* decimal_ = nullptr;
  QRadioButton* off_ = nullptr;
  QRadioButton* on_ = nullptr;
};

void RunRetainedMemoryDialog(CCompSeq& program, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
