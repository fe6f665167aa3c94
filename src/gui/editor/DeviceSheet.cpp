/*
 * Builds a tabbed dialog that edits eight board records in place, each page holding a device name
 * and four groups of a direction radio pair and three fields. Pages load their record lazily: the
 * constructor opens page 0 and OnTabChanged opens any other page the first time it is entered.
 * Leaving a tab runs Check on the page being left, and a refusal sends the tab back and shows the
 * message. OK checks the current page and then writes every page that has been shown into the
 * caller's array. Reset clears the current page and its record at once, and RunDeviceSheet reports
 * whether OK or a reset happened.
 */
#include "editor/DeviceSheet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "editor/DialogFields.h"

namespace tavo::gui {
namespace {

// Message ids travel in a Refusal to RefuseOk; the reset button carries kApplyButtonId as its
// object name.
constexpr int kMsgNotInteger = 61712;
constexpr int kMsgDeviceNameMissing = 41489;
constexpr int kApplyButtonId = 12321;

// Start contact and contact count take at most 3 typed digits; register start takes 2 upper-case
// characters, so "FF" is read back by LeadingHexDigits as 255.
constexpr int kContactDigits = 3;
constexpr int kRegisterStartChars = 2;

// Object names of one group's input radio, output radio and three fields, in the order MakeGroup
// reads them.
struct GroupIds {
  int input, output, startContact, contactCount, registerStart;
};

// One page's device name id and its four groups, indexed by the board number the page is built
// with.
struct PageIds {
  int deviceName;
  GroupIds groups[kBoardGroups];
};

// The control ids of the eight pages, as their dialogs numbered them.
constexpr PageIds kPageIds[kBoardCount] = {
    {1229, {{1016, 1014, 1017, 1018, 1125}, {1019, 1015, 1020, 1021, 1126}, {1022, 1023, 1024, 1025, 1127}, {1026, 1027, 1028, 1029, 1128}}},
    {1230, {{1128, 1015, 1127, 1129, 1130}, {1131, 1016, 1132, 1133, 1134}, {1135, 1017, 1136, 1137, 1138}, {1139, 1018, 1140, 1141, 1142}}},
    {1231, {{1134, 1015, 1131, 1132, 1133}, {1135, 1016, 1136, 1137, 1138}, {1139, 1017, 1140, 1141, 1142}, {1143, 1018, 1144, 1145, 1146}}},
    {1232, {{1150, 1015, 1147, 1148, 1149}, {1154, 1016, 1151, 1152, 1153}, {1158, 1017, 1155, 1156, 1157}, {1162, 1018, 1159, 1160, 1161}}},
    {1233, {{1166, 1015, 1163, 1164, 1165}, {1170, 1016, 1167, 1168, 1169}, {1174, 1017, 1171, 1172, 1173}, {1175, 1018, 1176, 1177, 1178}}},
    {1234, {{1179, 1015, 1180, 1181, 1182}, {1183, 1016, 1184, 1185, 1186}, {1187, 1017, 1188, 1189, 1190}, {1191, 1018, 1192, 1193, 1194}}},
    {1235, {{1195, 1015, 1196, 1197, 1198}, {1199, 1016, 1200, 1201, 1202}, {1203, 1017, 1204, 1205, 1206}, {1207, 1018, 1208, 1209, 1210}}},
    {1227, {{1211, 1015, 1212, 1213, 1214}, {1215, 1016, 1216, 1217, 1218}, {1219, 1017, 1220, 1221, 1222}, {1223, 1018, 1224, 1225, 1226}}},
};

// The control id becomes the object name in decimal, e.g. 1016 gives "1016".
QRadioButton* Radio(const QString& caption, int id, QWidget* parent) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(QString::number(id));
  return radio;
}

// The value is taken as unsigned before formatting, so 42 gives "2A" and -1 gives "FFFFFFFF"; such
// longer text is set by the program and is not cut to the two-character typing limit.
QString RegisterStartText(std::int32_t value) { return QString::number(static_cast<std::uint32_t>(value), 16).toUpper(); }

}  // namespace

// `board` indexes kPageIds, so it must lie in 0..kBoardCount-1; the object name is DIO1..DIO8 from
// board + 1. The four groups sit in a 2 by 2 grid at row g / 2 and column g % 2, e.g. group 3 at
// row 1, column 1.
CPageDev::CPageDev(int board, QWidget* parent) : QWidget(parent), board_(board) {
  const PageIds& ids = kPageIds[board];
  setObjectName(QStringLiteral("DIO%1").arg(board + 1));
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  deviceName_ = new QLineEdit(this);
  deviceName_->setObjectName(QString::number(ids.deviceName));
  nameRow->addWidget(new QLabel(QStringLiteral("デバイス名 : "), this));
  nameRow->addWidget(deviceName_, 1);
  layout->addLayout(nameRow);
  auto* grid = new QGridLayout;
  for (int g = 0; g < kBoardGroups; ++g) grid->addWidget(MakeGroup(g), g / 2, g % 2);
  layout->addLayout(grid);
  layout->addStretch(1);
}

// Fills groups_[group] with the new widgets, all parented to the returned frame. The button ids 1
// (input) and 2 (output) are the direction values that Open shows and WriteTo stores; checkedId
// gives -1 while neither is checked.
QWidget* CPageDev::MakeGroup(int group) {
  const GroupIds& ids = kPageIds[board_].groups[group];
  GroupFields& f = groups_[static_cast<std::size_t>(group)];
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  auto* radios = new QHBoxLayout;
  f.input = Radio(QStringLiteral("入力"), ids.input, frame);
  f.output = Radio(QStringLiteral("出力"), ids.output, frame);
  f.direction = new QButtonGroup(frame);
  f.direction->addButton(f.input, 1);
  f.direction->addButton(f.output, 2);
  radios->addWidget(f.input);
  radios->addWidget(f.output);
  radios->addStretch(1);
  grid->addLayout(radios, 0, 0, 1, 3);
  f.startContact = MakeTypedField(ids.startContact, kContactDigits, TypingRule::Digits, frame);
  f.contactCount = MakeTypedField(ids.contactCount, kContactDigits, TypingRule::Digits, frame);
  f.registerStart = MakeTypedField(ids.registerStart, kRegisterStartChars, TypingRule::UpperCase, frame);
  // Each caption goes in column 0 and its field, fixed at 48 pixels, in column 1, on rows 1 to 3.
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"開始接点番号 :", f.startContact}, {"接点数　　　　　:", f.contactCount}, {"内部ﾚｼﾞｽﾀ開始番号 :", f.registerStart}};
  int row = 1;
  for (const auto& [caption, field] : rows) {
    field->setFixedWidth(48);
    grid->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  }
  // The hexadecimal suffix sits in column 2 of row 3, beside the register start field; column 2
  // takes the spare width so the fields keep their size.
  grid->addWidget(new QLabel(QStringLiteral("H(16進)"), frame), 3, 2);
  grid->setColumnStretch(2, 1);
  return frame;
}

// Direction 1 checks input, 2 checks output, and any other value, 0 included, leaves both
// unchecked.
void CPageDev::ShowDirection(int group, std::int32_t direction) {
  GroupFields& f = groups_[static_cast<std::size_t>(group)];
  // Neither button is a state of its own: the group lets go for a moment.
  f.direction->setExclusive(false);
  f.input->setChecked(direction == 1);
  f.output->setChecked(direction == 2);
  f.direction->setExclusive(true);
}

// shown_ is set first, which makes the sheet write this page back on OK. The numbers are shown in
// decimal and the register start in hexadecimal.
void CPageDev::Open(const BoardSetting& record) {
  shown_ = true;
  deviceName_->setText(FromSjis(record.deviceName));
  for (int g = 0; g < kBoardGroups; ++g) {
    const BoardGroup& group = record.groups[static_cast<std::size_t>(g)];
    GroupFields& f = groups_[static_cast<std::size_t>(g)];
    ShowDirection(g, group.direction);
    f.startContact->setText(QString::number(group.startContact));
    f.contactCount->setText(QString::number(group.contactCount));
    f.registerStart->setText(RegisterStartText(group.registerStart));
  }
}

// Goes through the groups in order, start contact before contact count, and refuses the first
// field whose trimmed text is not an integer; an empty field is refused too, since toInt fails on
// it. The device name is required only when some group has a direction (checkedId 1 or 2).
// Register start is not checked. Example: group 0 with start contact "" gives {kMsgNotInteger,
// that field}.
std::optional<CPageDev::Refusal> CPageDev::Check() const {
  bool anyDirection = false;
  for (const GroupFields& f : groups_) {
    for (QLineEdit* field : {f.startContact, f.contactCount}) {
      bool ok = false;
      field->text().trimmed().toInt(&ok);
      if (!ok) return Refusal{kMsgNotInteger, field};
    }
    anyDirection = anyDirection || f.direction->checkedId() > 0;
  }
  if (anyDirection && deviceName_->text().isEmpty()) return Refusal{kMsgDeviceNameMissing, deviceName_};
  return std::nullopt;
}

// No checked button gives checkedId -1, which max turns into 0. The register start keeps only its
// leading hexadecimal digits, so "1G" stores 1 and "" stores 0.
void CPageDev::WriteTo(BoardSetting& record) const {
  record.deviceName = ToSjis(deviceName_->text());
  for (int g = 0; g < kBoardGroups; ++g) {
    const GroupFields& f = groups_[static_cast<std::size_t>(g)];
    BoardGroup& group = record.groups[static_cast<std::size_t>(g)];
    group.direction = std::max(f.direction->checkedId(), 0);
    group.startContact = f.startContact->text().trimmed().toInt();
    group.contactCount = f.contactCount->text().trimmed().toInt();
    group.registerStart = static_cast<std::int32_t>(LeadingHexDigits(f.registerStart->text()));
  }
}

// The same fields Open fills, set to direction 0 and "0"; shown_ is left as it is.
void CPageDev::Clear() {
  deviceName_->clear();
  for (int g = 0; g < kBoardGroups; ++g) {
    GroupFields& f = groups_[static_cast<std::size_t>(g)];
    ShowDirection(g, 0);
    f.startContact->setText(QStringLiteral("0"));
    f.contactCount->setText(QStringLiteral("0"));
    f.registerStart->setText(QStringLiteral("0"));
  }
}

// `boards` is held by reference, so the array must outlive the dialog. The OK, Cancel and reset
// buttons are named "1", "2" and kApplyButtonId; reset is not auto-default, so giving it focus
// does not make Enter press it, while Enter presses the default OK.
CDeviceSheet::CDeviceSheet(std::array<BoardSetting, kBoardCount>& boards, UiServices& ui, QWidget* parent)
    : QDialog(parent), boards_(boards), ui_(ui) {
  setWindowTitle(QStringLiteral("入出力設定"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  for (int k = 0; k < kBoardCount; ++k) {
    pages_[static_cast<std::size_t>(k)] = new CPageDev(k, tabs_);
    tabs_->addTab(pages_[static_cast<std::size_t>(k)], QStringLiteral("DIO%1").arg(k + 1));
  }
  layout->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("2"));
  auto* reset = new QPushButton(QStringLiteral("リセット"), this);
  reset->setObjectName(QString::number(kApplyButtonId));
  reset->setAutoDefault(false);
  for (QPushButton* button : {ok, cancel, reset}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CDeviceSheet::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, &CDeviceSheet::Reset);
  // Only page 0 loads its record here; current_ starts at 0 to match.
  pages_[0]->Open(boards_[0]);
  pages_[0]->DeviceName()->setFocus();  // the user types the device name first
  // Connected after the tabs are added, so the currentChanged of the first addTab does not reach
  // OnTabChanged before the pages exist.
  connect(tabs_, &QTabWidget::currentChanged, this, &CDeviceSheet::OnTabChanged);
}

// current_ moves only after the page being left passes Check, so it always names the last page
// accepted. setCurrentIndex(current_) emits currentChanged again, which returning_ turns away.
// Example: on DIO1 with an empty start contact, clicking DIO3 shows DIO3 for a moment, then DIO1
// returns and the message puts the focus on that field. A page already shown is not opened again,
// so its edits stay.
void CDeviceSheet::OnTabChanged(int index) {
  if (returning_) return;
  CPageDev* leaving = Page(current_);
  if (const auto refusal = leaving->Check()) {
    // The tab has already moved: it goes back before the message, so the focus lands
    // on a field that can be seen.
    returning_ = true;
    tabs_->setCurrentIndex(current_);
    returning_ = false;
    RefuseOk(ui_, {true, refusal->messageId, {}, 0}, refusal->field);
    return;
  }
  current_ = index;
  CPageDev* entering = Page(index);
  if (!entering->Shown()) entering->Open(boards_[static_cast<std::size_t>(index)]);
}

// Only the current page is checked: any other shown page passed Check when it was left and cannot
// have been edited since. Pages never shown are not written and keep their records.
// changedRecords_ becomes true on every OK, even when no value changed.
void CDeviceSheet::accept() {
  if (const auto refusal = Page(current_)->Check()) {
    RefuseOk(ui_, {true, refusal->messageId, {}, 0}, refusal->field);
    return;
  }
  for (CPageDev* page : pages_) {
    if (page->Shown()) page->WriteTo(boards_[static_cast<std::size_t>(page->Board())]);
  }
  changedRecords_ = true;
  QDialog::accept();
}

// The record in the caller's array is cleared at once, with no question asked, and stays cleared
// even if the sheet is then cancelled; groups = {} value-initialises all four groups.
void CDeviceSheet::Reset() {
  CPageDev* page = Page(current_);
  page->Clear();
  BoardSetting& record = boards_[static_cast<std::size_t>(current_)];
  record.deviceName.clear();
  record.groups = {};
  changedRecords_ = true;
}

// The result of Exec is not used: true follows OK or any reset, even a reset followed by Cancel.
bool RunDeviceSheet(std::array<BoardSetting, kBoardCount>& boards, UiServices& ui, QWidget* parent) {
  CDeviceSheet sheet(boards, ui, parent);
  ui.Exec(sheet);
  return sheet.ChangedRecords();
}

}  // namespace tavo::gui
