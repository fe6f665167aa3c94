/*
 * Reads and writes a CCompSeq program's retained memory: single bits in the R area and 32-bit
 * words in the M area, both addressed in hexadecimal. values_ holds the field contents last
 * accepted. Each read or write button first runs TakeValues, which checks every field and copies
 * them into values_. It then calls the program with the address from LeadingHexDigits, and
 * ShowValues writes values_ back into the fields. The clear buttons skip TakeValues and ask for a
 * Yes first. Each change reaches the program when its button is pressed, not when the dialog
 * closes.
 */
#include "editor/RetainedMemoryDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "editor/DialogFields.h"
#include "runtime/CCompSeq.h"

namespace tavo::gui {
namespace {

constexpr int kMsgClearBits = 43000;
constexpr int kMsgClearData = 43001;
constexpr int kMsgTooLong = 61716;
constexpr int kMsgNotUnsigned = 61719;

// Field limits in characters: three hex digits cover an address up to FFF, and eight cover a full
// 32-bit value.
constexpr int kAddressChars = 3;
constexpr int kHexadecimalChars = 8;

// An unsigned 32-bit decimal, blanks around it allowed; nothing else is.
bool ParseUnsigned(const QString& text, std::uint32_t& value) {
  // The digit check turns away signs and inner blanks before toULongLong runs. So " 42 " gives 42,
  // while "4 2" and "4294967296", one past 0xFFFFFFFF, are refused and leave value untouched.
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  for (QChar c : trimmed) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  bool ok = false;
  const qulonglong parsed = trimmed.toULongLong(&ok);
  if (!ok || parsed > 0xFFFFFFFFull) return false;
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

// Lower-case digits with no padding or prefix: 255 shows as "ff".
QString Hex(std::uint32_t v) { return QString::number(v, 16); }

QPushButton* AddButton(const QString& caption, int id, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::number(id));
  // No button becomes the default through focus, so Enter does not fire a read, write or clear
  // button that happens to have focus.
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

RetainedMemoryDialog::RetainedMemoryDialog(CCompSeq& program, UiServices& ui, QWidget* parent)
    : QDialog(parent), program_(program), ui_(ui) {
  setWindowTitle(QStringLiteral("保持メモリ設定"));
  auto* layout = new QVBoxLayout(this);

  auto* bits = new QGroupBox(QStringLiteral("接点（Ｒ０００～ＲＦＦＦ）"), this);
  auto* bitRows = new QVBoxLayout(bits);
  auto* bitAddressRow = new QHBoxLayout;
  bitAddress_ = MakeTypedField(1017, kAddressChars, TypingRule::UpperCase, bits);
  bitAddress_->setFixedWidth(48);
  bitAddressRow->addWidget(Label(QStringLiteral("R"), bits));
  bitAddressRow->addWidget(bitAddress_);
  bitAddressRow->addWidget(Label(QStringLiteral("H(16進数）"), bits));
  bitAddressRow->addStretch(1);
  bitRows->addLayout(bitAddressRow);
  auto* stateRow = new QHBoxLayout;
  auto* state = new QGroupBox(QStringLiteral("状態"), bits);
  auto* stateButtons = new QHBoxLayout(state);
  off_ = new QRadioButton(QStringLiteral("OFF"), state);
  off_->setObjectName(QStringLiteral("1245"));
  on_ = new QRadioButton(QStringLiteral("ON"), state);
  on_->setObjectName(QStringLiteral("1016"));
  // The group makes the two buttons exclusive, and its ids 0 and 1 match the values of
  // values_.state.
  auto* stateGroup = new QButtonGroup(state);
  stateGroup->addButton(off_, 0);
  stateGroup->addButton(on_, 1);
  stateButtons->addWidget(off_);
  stateButtons->addWidget(on_);
  stateRow->addWidget(state);
  auto* bitButtons = new QVBoxLayout;
  auto* readBit = AddButton(QStringLiteral("読込み"), 1124, bits);
  auto* writeBit = AddButton(QStringLiteral("書込み"), 1244, bits);
  auto* clearBits = AddButton(QStringLiteral("全クリア"), 1236, bits);
  bitButtons->addWidget(readBit);
  bitButtons->addWidget(writeBit);
  bitButtons->addWidget(clearBits);
  stateRow->addLayout(bitButtons);
  bitRows->addLayout(stateRow);
  layout->addWidget(bits);

  auto* data = new QGroupBox(QStringLiteral("データ（Ｍ０００～ＭＦＦＦ）"), this);
  auto* dataRows = new QVBoxLayout(data);
  auto* dataAddressRow = new QHBoxLayout;
  dataAddress_ = MakeTypedField(1227, kAddressChars, TypingRule::UpperCase, data);
  dataAddress_->setFixedWidth(48);
  dataAddressRow->addWidget(Label(QStringLiteral("M"), data));
  dataAddressRow->addWidget(dataAddress_);
  dataAddressRow->addWidget(Label(QStringLiteral("H(16進数)"), data));
  dataAddressRow->addStretch(1);
  dataRows->addLayout(dataAddressRow);
  auto* valueRow = new QHBoxLayout;
  auto* value = new QGroupBox(QStringLiteral("値"), data);
  auto* valueGrid = new QGridLayout(value);
  hexadecimal_ = MakeTypedField(1246, kHexadecimalChars, TypingRule::UpperCase, value);
  decimal_ = new QLineEdit(value);
  decimal_->setObjectName(QStringLiteral("1249"));
  for (QLineEdit* field : {hexadecimal_, decimal_}) field->setFixedWidth(96);
  valueGrid->addWidget(hexadecimal_, 0, 0);
  valueGrid->addWidget(Label(QStringLiteral("H(16進数）"), value), 0, 1);
  valueGrid->addWidget(decimal_, 1, 0);
  valueGrid->addWidget(Label(QStringLiteral("10進数"), value), 1, 1);
  valueRow->addWidget(value);
  auto* dataButtons = new QVBoxLayout;
  auto* readData = AddButton(QStringLiteral("読込み"), 1247, data);
  auto* writeHex = AddButton(QStringLiteral("１６進数で書込み"), 1248, data);
  auto* writeDecimal = AddButton(QStringLiteral("１０進数で書込み"), 1250, data);
  auto* clearData = AddButton(QStringLiteral("全クリア"), 1237, data);
  for (QPushButton* button : {readData, writeHex, writeDecimal, clearData}) dataButtons->addWidget(button);
  valueRow->addLayout(dataButtons);
  dataRows->addLayout(valueRow);
  layout->addWidget(data);

  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  auto* close = AddButton(QStringLiteral("閉じる"), 2, this);
  closeRow->addWidget(close);
  layout->addLayout(closeRow);

  connect(readBit, &QPushButton::clicked, this, &RetainedMemoryDialog::ReadBit);
  connect(writeBit, &QPushButton::clicked, this, &RetainedMemoryDialog::WriteBit);
  connect(clearBits, &QPushButton::clicked, this, &RetainedMemoryDialog::ClearBits);
  connect(readData, &QPushButton::clicked, this, &RetainedMemoryDialog::ReadData);
  connect(writeHex, &QPushButton::clicked, this, &RetainedMemoryDialog::WriteHexadecimal);
  connect(writeDecimal, &QPushButton::clicked, this, &RetainedMemoryDialog::WriteDecimal);
  connect(clearData, &QPushButton::clicked, this, &RetainedMemoryDialog::ClearData);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  ShowValues();
}

bool RetainedMemoryDialog::TakeValues() {
  const std::pair<QLineEdit*, int> limits[] = {
      {bitAddress_, kAddressChars}, {dataAddress_, kAddressChars}, {hexadecimal_, kHexadecimalChars}};
  // Fields are checked in this order and only the first one that is too long is refused, with its
  // limit as the message argument: a fourth character in the bit address reports 3.
  for (const auto& [field, limit] : limits) {
    if (field->text().size() <= limit) continue;
    RefuseOk(ui_, {true, kMsgTooLong, {std::int64_t{limit}}, 0}, field);
    return false;
  }
  std::uint32_t decimal = 0;
  // The decimal field is checked on every read and write, bit ones included, so a decimal that
  // cannot be parsed also blocks reading a bit.
  if (!ParseUnsigned(decimal_->text(), decimal)) {
    RefuseOk(ui_, {true, kMsgNotUnsigned, {}, 0}, decimal_);
    return false;
  }
  // values_ changes only after every check has passed, so a refusal keeps the previous values.
  values_.bitAddress = bitAddress_->text();
  values_.dataAddress = dataAddress_->text();
  values_.hexadecimal = hexadecimal_->text();
  values_.decimal = decimal;
  // With neither button checked the state is -1, which WriteBit does not write.
  values_.state = off_->isChecked() ? 0 : on_->isChecked() ? 1 : -1;
  return true;
}

void RetainedMemoryDialog::ShowValues() {
  bitAddress_->setText(values_.bitAddress);
  dataAddress_->setText(values_.dataAddress);
  hexadecimal_->setText(values_.hexadecimal);
  decimal_->setText(QString::number(values_.decimal));
  // No state at all is a state of its own: the group lets go for a moment.
  off_->group()->setExclusive(false);
  // In an exclusive group a checked button cannot be unchecked by setChecked(false), so a state of
  // -1 could not clear the display without lifting the exclusivity.
  off_->setChecked(values_.state == 0);
  on_->setChecked(values_.state == 1);
  off_->group()->setExclusive(true);
}

void RetainedMemoryDialog::ShowBitState() {
  // The address is the one last taken into values_, not necessarily the field's current text.
  const std::int32_t v = program_.GetRetainedBit(LeadingHexDigits(values_.bitAddress));
  // A cell a program wrote something else into leaves the state as it was shown.
  if (v == 0 || v == 1) values_.state = v;
  ShowValues();
}

void RetainedMemoryDialog::ShowDataValue() {
  // The stored signed word is shown as unsigned: -1 appears as "ffffffff" and 4294967295.
  const auto v = static_cast<std::uint32_t>(program_.GetRetainedData(LeadingHexDigits(values_.dataAddress)));
  values_.hexadecimal = Hex(v);
  values_.decimal = v;
  ShowValues();
}

void RetainedMemoryDialog::ReadBit() {
  if (!TakeValues()) return;
  ShowBitState();
}

void RetainedMemoryDialog::WriteBit() {
  if (!TakeValues()) return;
  // A state of -1 writes nothing, but the fields are still redrawn from values_.
  if (values_.state == 0 || values_.state == 1) program_.SetRetainedBit(LeadingHexDigits(values_.bitAddress), values_.state);
  ShowValues();
}

void RetainedMemoryDialog::ClearBits() {
  if (ui_.Ask(kMsgClearBits, {}, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes) return;
  program_.ClearRetainedBits();
  // The read-back after the clear uses the last accepted bit address, and ShowValues overwrites
  // any field edits that were not yet accepted.
  ShowBitState();
}

void RetainedMemoryDialog::ReadData() {
  if (!TakeValues()) return;
  ShowDataValue();
}

void RetainedMemoryDialog::WriteHexadecimal() {
  if (!TakeValues()) return;
  // The hexadecimal field stays as typed, and the decimal field is set from the value written.
  const std::uint32_t v = LeadingHexDigits(values_.hexadecimal);
  program_.SetRetainedData(LeadingHexDigits(values_.dataAddress), static_cast<std::int32_t>(v));
  values_.decimal = v;
  ShowValues();
}

void RetainedMemoryDialog::WriteDecimal() {
  if (!TakeValues()) return;
  // Values above 2147483647 wrap to negative in the signed store, while the hex shown is of the
  // unsigned value: 4294967295 shows "ffffffff".
  program_.SetRetainedData(LeadingHexDigits(values_.dataAddress), static_cast<std::int32_t>(values_.decimal));
  values_.hexadecimal = Hex(values_.decimal);
  ShowValues();
}

void RetainedMemoryDialog::ClearData() {
  if (ui_.Ask(kMsgClearData, {}, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes) return;
  program_.ClearRetainedData();
  // The same read-back as for bits, at the last accepted data address.
  ShowDataValue();
}

void RunRetainedMemoryDialog(CCompSeq& program, UiServices& ui, QWidget* parent) {
  RetainedMemoryDialog dialog(program, ui, parent);
  // The result of Exec is ignored, since each change has already been applied by its button.
  ui.Exec(dialog);
}

}  // namespace tavo::gui
