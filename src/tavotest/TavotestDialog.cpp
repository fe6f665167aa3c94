/*
 * Builds the register dialog from the kGroups table and turns its button clicks into single-cell
 * reads and writes of the shared block. Every edit and button is named by its decimal control id,
 * which the tab order looks up and edits_ maps back to the field. A click parses the row's
 * hexadecimal address, refuses it through ui_ when it is too long, adds the group's first cell for
 * that family and calls block_; read results go into the row's result field.
 */
#include "TavotestDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "AboutDialog.h"
#include "HexField.h"
#include "ProgramIcon.h"
#include "TavotestUi.h"

namespace tavotest {

// The controls of one group and where its two families lie in the block.
struct GroupControls {
  const char16_t* frame;
  // Most hex digits an address may have: 2 allows 00 to FF, 3 allows 000 to FFF.
  int addressDigits;
  // Block cell index of contact address 0; a parsed address is added to it.
  std::size_t contactCell;
  std::size_t dataCell;
  int contactAddress, contactResult, contactRead;
  int switchAddress, on, off;
  int dataAddress, dataResult, dataRead;
  int writeAddress, writeValue, dataWrite;
};

namespace {

constexpr int kDialogId = 102;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kAboutCommand = 16;

// Group 1 puts contacts in cells 0 to 255 and data in 256 to 511; group 2 puts contacts in 4096 to
// 8191 and data in 8192 to 12287, all below kBlockCells. Control ids are unique across both
// groups, since findChild and edits_ look them up by id alone.
constexpr std::array<GroupControls, 2> kGroups{{
    {u"CB00-FF,CN00-FF", 2, 0, 256, 1009, 1011, 1010, 1002, 1000, 1001, 1003, 1007, 1006, 1005, 1008, 1004},
    {u"B000-FFF,D000-FFF", 3, 4096, 8192, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023},
}};

// Data fields take at most four digits, so written data stays within 0 to FFFF.
constexpr int kValueDigits = 4;

QString HexSuffix() { return QStringLiteral("(H)"); }

}  // namespace

TavotestDialog::TavotestDialog(TavotestUi& ui, SharedBlock block, QWidget* parent)
    : QDialog(parent), ui_(ui), block_(std::move(block)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QStringLiteral("TAVO共有レジスタ確認 Ver2.00"));
  setWindowIcon(ProgramIcon());

  auto* ok = MakeButton(kIdOk, QStringLiteral("OK"));
  auto* cancel = MakeButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* closing = new QVBoxLayout;
  closing->addWidget(ok);
  closing->addWidget(cancel);
  closing->addStretch();

  auto* row = new QHBoxLayout(this);
  for (const GroupControls& group : kGroups) row->addWidget(MakeGroup(group));
  row->addLayout(closing);
  // The dialog takes the layout's size and cannot be resized.
  row->setSizeConstraint(QLayout::SetFixedSize);

  // Qt has no portable window system menu: the about item sits in the dialog's
  // context menu instead.
  auto* about = new QAction(QStringLiteral("tavotest のﾊﾞｰｼﾞｮﾝ情報(&A)..."), this);
  about->setObjectName(QString::number(kAboutCommand));
  connect(about, &QAction::triggered, this, &TavotestDialog::ShowAbout);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  // Tab runs through the groups in the order of their fields, OK and Cancel last.
  QWidget* previous = nullptr;
  for (const GroupControls& g : kGroups) {
    for (int id : {g.contactAddress, g.contactResult, g.contactRead, g.switchAddress, g.on, g.off, g.dataAddress,
                   g.dataResult, g.dataRead, g.writeAddress, g.writeValue, g.dataWrite}) {
      // Relies on MakeEdit and MakeButton naming each control by its id; the id list follows the
      // struct's field order.
      QWidget* w = findChild<QWidget*>(QString::number(id));
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
  }
  setTabOrder(previous, ok);
  setTabOrder(ok, cancel);
  edits_.at(kGroups[0].contactAddress)->setFocus();
}

QLineEdit* TavotestDialog::MakeEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  // Room for a whole cell as "%x" shows it.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("FFFFFFFF")) + 14);
  // Only edits are kept by id: buttons are reached through their connections.
  edits_[id] = edit;
  return edit;
}

QPushButton* TavotestDialog::MakeButton(int id, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::number(id));
  // Enter in a field presses OK, as the dialog's default button.
  button->setAutoDefault(false);
  return button;
}

QGroupBox* TavotestDialog::MakeGroup(const GroupControls& g) {
  auto* box = new QGroupBox(QString::fromUtf16(g.frame));
  auto* grid = new QGridLayout(box);
  const auto suffix = [&](int row, int column) { grid->addWidget(new QLabel(HexSuffix()), row, column); };
  grid->addWidget(new QLabel(QStringLiteral("接点名")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("データ")), 0, 2);

  // A row: address field "(H)", result field or button ["(H)"], button.
  const auto row = [&](int r, int addressId, QWidget* middle, bool middleIsField, QPushButton* button) {
    grid->addWidget(MakeEdit(addressId), r, 0);
    suffix(r, 1);
    grid->addWidget(middle, r, 2);
    if (middleIsField) suffix(r, 3);
    grid->addWidget(button, r, 4);
  };
  auto* contactRead = MakeButton(g.contactRead, QStringLiteral("接点読込み"));
  auto* on = MakeButton(g.on, QStringLiteral("ON"));
  auto* off = MakeButton(g.off, QStringLiteral("OFF"));
  auto* dataRead = MakeButton(g.dataRead, QStringLiteral("データ読込み"));
  auto* dataWrite = MakeButton(g.dataWrite, QStringLiteral("データ書込み"));
  row(1, g.contactAddress, MakeEdit(g.contactResult), true, contactRead);
  // The switch row has no result: ON sits in the middle column without a suffix, OFF in the button
  // column.
  row(2, g.switchAddress, on, false, off);
  row(3, g.dataAddress, MakeEdit(g.dataResult), true, dataRead);
  row(4, g.writeAddress, MakeEdit(g.writeValue), true, dataWrite);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(8);

  // The lambdas keep a reference to g, which stays valid because it is an element of the static
  // kGroups, not a copy.
  connect(contactRead, &QPushButton::clicked, this,
          [this, &g] { ReadCell(g, g.contactAddress, g.contactCell, g.contactResult); });
  connect(on, &QPushButton::clicked, this, [this, &g] { SetContact(g, 1); });
  connect(off, &QPushButton::clicked, this, [this, &g] { SetContact(g, 0); });
  connect(dataRead, &QPushButton::clicked, this, [this, &g] { ReadCell(g, g.dataAddress, g.dataCell, g.dataResult); });
  connect(dataWrite, &QPushButton::clicked, this, [this, &g] { WriteData(g); });
  return box;
}

void TavotestDialog::Refuse(const QString& text) { ui_.ShowError(this, text); }

// Example: "1FF" is refused in group 1 (3 digits > 2) but gives 0x1FF in group 2; empty text has 0
// digits and gives address 0.
std::optional<std::uint32_t> TavotestDialog::Address(const GroupControls& g, int addressId) {
  const HexField field = ParseHexField(edits_.at(addressId)->text());
  if (field.digits > g.addressDigits) {
    Refuse(QStringLiteral("アドレスが不正です。"));
    return std::nullopt;
  }
  return field.value;
}

void TavotestDialog::ReadCell(const GroupControls& g, int addressId, std::size_t firstCell, int resultId) {
  const std::optional<std::uint32_t> address = Address(g, addressId);
  if (!address) return;
  std::int32_t value = 0;
  // Read fails both when no block exists and when it cannot be mapped, and either case gives the
  // same refusal.
  if (!block_.Read(firstCell + *address, value)) {
    Refuse(QStringLiteral("共有メモリがありません。"));
    return;
  }
  // Shown as unsigned hex, so -1 appears as ffffffff, the widest text a field is sized for.
  edits_.at(resultId)->setText(QString::number(static_cast<std::uint32_t>(value), 16));
}

void TavotestDialog::SetContact(const GroupControls& g, std::int32_t value) {
  const std::optional<std::uint32_t> address = Address(g, g.switchAddress);
  if (!address) return;
  // Write reports success when no block exists, so ON and OFF without a running controller
  // silently do nothing; only an unmappable block is refused.
  if (!block_.Write(g.contactCell + *address, value)) Refuse(QStringLiteral("共有メモリがありません。"));
}

void TavotestDialog::WriteData(const GroupControls& g) {
  const std::optional<std::uint32_t> address = Address(g, g.writeAddress);
  if (!address) return;
  const HexField value = ParseHexField(edits_.at(g.writeValue)->text());
  // For example "12345" has 5 digits and is refused, while "ffffz" stops at z and writes 0xFFFF.
  if (value.digits > kValueDigits) {
    Refuse(QStringLiteral("データが不正です。"));
    return;
  }
  // The cast never makes the value negative, as four digits stay below 0x10000.
  if (!block_.Write(g.dataCell + *address, static_cast<std::int32_t>(value.value)))
    Refuse(QStringLiteral("共有メモリがありません。"));
}

void TavotestDialog::ShowAbout() {
  AboutDialog about(this);
  // The about box is parented to this dialog and lives until Exec returns.
  ui_.Exec(about);
}

}  // namespace tavotest
