// tavotest's dialog against a real shared block made by TAVO's own holder: what each
// field admits, which register of the controller a press reaches, what a read shows,
// and what happens with no block or a block that cannot be mapped.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "RecordingUi.h"
#include "SharedBlock.h"
#include "TavotestDialog.h"
#include "runtime/CSharedRegisters.h"

namespace tavotest {
namespace {

// The exact texts the dialog reports through ShowError, compared verbatim with what RecordingUi
// collected.
constexpr auto kBadAddress = u"アドレスが不正です。";
constexpr auto kBadData = u"データが不正です。";
constexpr auto kNoBlock = u"共有メモリがありません。";

// Typed texts: field id and text.
using Fields = std::vector<std::pair<int, QString>>;

// A controller register and its value.
struct Register {
  // The address as the controller numbers it: CB00 is 0x1700, CN00 is 0x1800, L000 is 0x3000 and
  // G000 is 0x4000, as the rows below bear out.
  std::uint32_t address = 0;
  std::int32_t value = 0;
};

// Opens the name read-only and closes it at once; any failure to open counts as no block.
bool BlockNameExists() {
  const int fd = shm_open(BlockNameFromEnvironment().c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace
}  // namespace tavotest

// Declared so QTest::addColumn and QFETCH can carry these types in the data tables.
Q_DECLARE_METATYPE(tavotest::Fields)
Q_DECLARE_METATYPE(std::optional<tavotest::Register>)

namespace tavotest {

class TavotestDialogTest : public QObject {
  Q_OBJECT

 private:
  // A fresh holder, image, recorder and dialog are built for every test in init and torn down in
  // cleanup.
  std::unique_ptr<tavo::CSharedRegisters> controller_;
  std::unique_ptr<tavo::RegisterMemory> memory_;
  std::unique_ptr<test::RecordingUi> ui_;
  std::unique_ptr<TavotestDialog> dialog_;

  // Returns null when no field has that id as its object name; Type dereferences the result, so
  // every id in a table must exist.
  QLineEdit* Edit(int id) { return dialog_->findChild<QLineEdit*>(QString::number(id)); }
  void Press(int id) {
    auto* button = dialog_->findChild<QPushButton*>(QString::number(id));
    // A missing button records a failure naming the id and returns from Press without clicking.
    QVERIFY2(button, qPrintable(QString::number(id)));
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Type(const Fields& fields) {
    for (const auto& [id, text] : fields) Edit(id)->setText(text);
  }
  // The block as the controller's next scan takes it.
  const tavo::RegisterMemory& Fetched() {
    // Reads the block into memory_ through the controller on each call, so a second call sees
    // writes made after the first.
    controller_->Fetch(*memory_);
    return *memory_;
  }
  void Publish(const std::optional<Register>& reg) {
    // A new, empty image means only the given register is nonzero; an empty optional publishes an
    // all-zero block.
    memory_ = std::make_unique<tavo::RegisterMemory>();
    if (reg) memory_->Set(reg->address, reg->value);
    controller_->PublishWhole(*memory_);
  }

 private slots:
  // Never the block of a controller running on this machine, even when run by hand.
  void initTestCase() {
    // A variable that already names a test block is kept; anything else, unset included, is
    // replaced by a name of this test's own.
    if (!qgetenv(kTestBlockVariable).startsWith(kTestBlockPrefix))
      qputenv(kTestBlockVariable, "/tavo_mmf_test_tavotest_dialog");
  }
  void init() {
    // Unlinking first drops a block left behind by an aborted run, so CreateBlock starts from a
    // new one.
    shm_unlink(BlockNameFromEnvironment().c_str());
    controller_ = std::make_unique<tavo::CSharedRegisters>();
    QVERIFY(controller_->CreateBlock());
    // The controller and the dialog must derive the same name from the environment, or the dialog
    // would reach another block.
    QCOMPARE(QString::fromStdString(controller_->Name()), QString::fromStdString(BlockNameFromEnvironment()));
    memory_ = std::make_unique<tavo::RegisterMemory>();
    ui_ = std::make_unique<test::RecordingUi>();
    dialog_ = std::make_unique<TavotestDialog>(*ui_, SharedBlock(BlockNameFromEnvironment()));
  }
  void cleanup() {
    // The dialog goes before ui_, which it was built with, and the holder goes before the name is
    // unlinked.
    dialog_.reset();
    ui_.reset();
    controller_.reset();
    shm_unlink(BlockNameFromEnvironment().c_str());
  }

  // Each row types fields, presses one button, and names the expected error (empty for none) and
  // the single register that should hold a value. Addresses are hex offsets from each area's base:
  // CB ff is 0x1700+0xFF = 0x17FF, and L 1F0 is 0x3000+0x1F0 = 0x31F0. CB takes two digits and
  // leading zeros count, so 0ff is refused; parsing stops at the first non-hex character, so 1G is
  // 1 and G is 0.
  void writesReachOneRegisterOrNone_data() {
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::optional<Register>>("written");
    using R = std::optional<Register>;
    QTest::newRow("CB: ON 1F0 has three digits") << Fields{{1002, "1F0"}} << 1000 << QString::fromUtf16(kBadAddress) << R{};
    QTest::newRow("L: ON 1F0") << Fields{{1015, "1F0"}} << 1016 << QString() << R{{0x31F0, 1}};
    QTest::newRow("CB: ON ff") << Fields{{1002, "ff"}} << 1000 << QString() << R{{0x17FF, 1}};
    QTest::newRow("CB: ON 0ff counts its zero") << Fields{{1002, "0ff"}} << 1000 << QString::fromUtf16(kBadAddress) << R{};
    QTest::newRow("CB: ON 1G reads 1") << Fields{{1002, "1G"}} << 1000 << QString() << R{{0x1701, 1}};
    QTest::newRow("CB: ON G reads 0") << Fields{{1002, "G"}} << 1000 << QString() << R{{0x1700, 1}};
    QTest::newRow("L: ON fff") << Fields{{1015, "fff"}} << 1016 << QString() << R{{0x3FFF, 1}};
    QTest::newRow("L: ON 1000") << Fields{{1015, "1000"}} << 1016 << QString::fromUtf16(kBadAddress) << R{};
    QTest::newRow("CN: FFFF is 65535") << Fields{{1005, "1"}, {1008, "FFFF"}} << 1004 << QString() << R{{0x1801, 65535}};
    // CN data must fit in 16 bits: FFFF writes 65535, while 10000 is refused.
    QTest::newRow("CN: 10000 is refused") << Fields{{1005, "1"}, {1008, "10000"}} << 1004 << QString::fromUtf16(kBadData) << R{};
    // With both fields bad, only the address error appears.
    QTest::newRow("CN: the address is judged first") << Fields{{1005, "100"}, {1008, "10000"}} << 1004
                                                     << QString::fromUtf16(kBadAddress) << R{};
    QTest::newRow("G: a0 gets 7fff") << Fields{{1021, "a0"}, {1022, "7fffX"}} << 1023 << QString() << R{{0x40A0, 0x7fff}};
    // An empty value with a good address reports nothing and leaves every register at 0.
    QTest::newRow("G: FFF, empty value") << Fields{{1021, "FFF"}, {1022, ""}} << 1023 << QString() << R{};
    QTest::newRow("G: 1000 refused") << Fields{{1021, "1000"}, {1022, "1"}} << 1023 << QString::fromUtf16(kBadAddress) << R{};
  }
  void writesReachOneRegisterOrNone() {
    QFETCH(Fields, fields);
    QFETCH(int, button);
    QFETCH(QString, message);
    QFETCH(std::optional<Register>, written);
    Type(fields);
    Press(button);
    QCOMPARE(ui_->errors, message.isEmpty() ? QStringList() : QStringList{message});
    // Every exchanged register is still 0 but the one written.
    const tavo::RegisterMemory& fetched = Fetched();
    // The two spans cover CB and CN from 0x1700 up to 0x18FF, and L and G from 0x3000 up to
    // 0x4FFF, so a write landing one register off, or in another area, is caught.
    for (auto [first, end] : {std::pair{0x1700u, 0x1900u}, std::pair{0x3000u, 0x5000u}}) {
      for (std::uint32_t a = first; a < end; ++a) {
        const std::int32_t expected = written && written->address == a ? written->value : 0;
        if (fetched.Get(a) != expected)
          QFAIL(qPrintable(QStringLiteral("register %1 holds %2").arg(a, 0, 16).arg(fetched.Get(a))));
      }
    }
  }

  // ON and then OFF on the same contact, L 010 at 0x3010, must show 1 and then 0 in successive
  // reads of the block.
  void offSetsTheContactBackTo0() {
    Type({{1015, "010"}});
    Press(1016);
    QCOMPARE(Fetched().Get(0x3010), 1);
    Press(1017);
    QCOMPARE(Fetched().Get(0x3010), 0);
    QVERIFY(ui_->errors.isEmpty());
  }

  // Each row publishes one register, types an address, presses a read button and expects its
  // result field in lowercase hex of all 32 bits: -1 shows ffffffff and -2 shows fffffffe. An
  // empty CN address reads CN00, and A0zz stops at the first non-hex character, reading G0A0.
  void readsShowTheCellAsHex_data() {
    QTest::addColumn<std::optional<Register>>("held");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    using R = std::optional<Register>;
    QTest::newRow("CN05 -1") << R{{0x1805, -1}} << Fields{{1003, "5"}} << 1006 << 1007 << "ffffffff";
    QTest::newRow("CN00 ABCD") << R{{0x1800, 0xABCD}} << Fields{{1003, ""}} << 1006 << 1007 << "abcd";
    QTest::newRow("CB10") << R{{0x1710, 1}} << Fields{{1009, "10"}} << 1010 << 1011 << "1";
    QTest::newRow("CB10 off") << R{} << Fields{{1009, "10"}} << 1010 << 1011 << "0";
    QTest::newRow("L1F0") << R{{0x31F0, 1}} << Fields{{1012, "1f0"}} << 1014 << 1013 << "1";
    QTest::newRow("G0A0") << R{{0x40A0, 0x12345678}} << Fields{{1018, "A0zz"}} << 1020 << 1019 << "12345678";
    QTest::newRow("GFFF") << R{{0x4FFF, -2}} << Fields{{1018, "FFF"}} << 1020 << 1019 << "fffffffe";
  }
  void readsShowTheCellAsHex() {
    QFETCH(std::optional<Register>, held);
    QFETCH(Fields, fields);
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(QString, shown);
    Publish(held);
    Type(fields);
    // The field is prefilled so that a read which writes nothing can be told apart from one that
    // writes the expected text.
    Edit(result)->setText(QStringLiteral("old"));
    Press(button);
    QCOMPARE(Edit(result)->text(), shown);
    QVERIFY(ui_->errors.isEmpty());
  }

  // 1F0 has three digits, one more than the CB and CN address fields take, so both reads are
  // refused with one address error each, and their result fields keep old.
  void aRefusedReadLeavesTheResult() {
    Publish(Register{0x1700, 1});
    for (auto [address, button, result] : {std::tuple{1009, 1010, 1011}, std::tuple{1003, 1006, 1007}}) {
      Type({{address, "1F0"}});
      Edit(result)->setText(QStringLiteral("old"));
      Press(button);
      QCOMPARE(Edit(result)->text(), QStringLiteral("old"));
    }
    QCOMPARE(ui_->errors, (QStringList{QString::fromUtf16(kBadAddress), QString::fromUtf16(kBadAddress)}));
  }

  void withoutABlockWritesAreSilentAndReadsComplain() {
    controller_.reset();  // the last holder removes the name
    QVERIFY(!BlockNameExists());
    // Valid text goes into every write group, so the only reason for a write to fail is the
    // missing block.
    Type({{1002, "00"}, {1015, "000"}, {1005, "00"}, {1008, "1"}, {1021, "0"}, {1022, "1"}});
    // These are CB ON and OFF, L ON and OFF, the CN write and the G write.
    for (int button : {1000, 1001, 1016, 1017, 1004, 1023}) Press(button);
    QVERIFY(ui_->errors.isEmpty());
    QVERIFY2(!BlockNameExists(), "a write made a block");
    // Each read button is paired with its result field; each read reports one missing-block error
    // and leaves old in place, giving four errors.
    for (auto [button, result] : {std::pair{1010, 1011}, std::pair{1006, 1007}, std::pair{1014, 1013}, std::pair{1020, 1019}}) {
      Edit(result)->setText(QStringLiteral("old"));
      Press(button);
      QCOMPARE(Edit(result)->text(), QStringLiteral("old"));
    }
    QCOMPARE(ui_->errors, QStringList(4, QString::fromUtf16(kNoBlock)));
  }

  void aBlockThatCannotBeMappedFailsReadsAndWrites() {
    // Named but without its size, as a block is for a moment while it is made.
    controller_.reset();
    // O_EXCL makes sure this call creates the name; the new object has length zero.
    const int fd = shm_open(BlockNameFromEnvironment().c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    close(fd);
    // These are CB ON, the CN write, the CB read and the CN read; unlike with a missing block,
    // writes complain here as well, one error per press.
    for (int button : {1000, 1004, 1010, 1006}) Press(button);
    QCOMPARE(ui_->errors, QStringList(4, QString::fromUtf16(kNoBlock)));
  }

  void okAndCancelClose_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    // Ids 1 and 2 are the OK and cancel buttons; each must hide the dialog with its own result.
    QTest::newRow("OK") << 1 << int(QDialog::Accepted);
    QTest::newRow("ｷｬﾝｾﾙ") << 2 << int(QDialog::Rejected);
  }
  void okAndCancelClose() {
    QFETCH(int, button);
    QFETCH(int, result);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    Press(button);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), result);
  }

  void captionsAndFields() {
    // The dialog's object name carries its id, 102, as the about box later carries 100.
    QCOMPARE(dialog_->objectName(), QStringLiteral("102"));
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("TAVO共有レジスタ確認 Ver2.00"));
    QVERIFY(!dialog_->windowIcon().isNull());
    QStringList frames;
    for (const QGroupBox* box : dialog_->findChildren<QGroupBox*>()) frames << box->title();
    QCOMPARE(frames, (QStringList{"CB00-FF,CN00-FF", "B000-FFF,D000-FFF"}));
    const std::vector<std::pair<int, QString>> buttons{
        {1, "OK"},           {2, "ｷｬﾝｾﾙ"},        {1010, "接点読込み"}, {1000, "ON"},         {1001, "OFF"},
        {1006, "データ読込み"}, {1004, "データ書込み"}, {1014, "接点読込み"}, {1016, "ON"},         {1017, "OFF"},
        {1020, "データ読込み"}, {1023, "データ書込み"}};
    for (const auto& [id, caption] : buttons) {
      auto* button = dialog_->findChild<QPushButton*>(QString::number(id));
      QVERIFY2(button, qPrintable(QString::number(id)));
      QCOMPARE(button->text(), caption);
    }
    // The count must equal the list, so the dialog has no button beyond the twelve checked.
    QCOMPARE(dialog_->findChildren<QPushButton*>().size(), qsizetype(buttons.size()));
    for (int id : {1009, 1011, 1002, 1003, 1007, 1005, 1008, 1012, 1013, 1015, 1018, 1019, 1021, 1022})
      QVERIFY2(Edit(id), qPrintable(QString::number(id)));
    QStringList labels;
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) labels << label->text();
    QCOMPARE(labels.count("接点名"), 2);
    QCOMPARE(labels.count("データ"), 2);
    // There are fourteen (H) labels, as many as the fields checked above.
    QCOMPARE(labels.count("(H)"), 14);
  }

  void tabReachesTheFieldsInTheirOrder() {
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    // Focus must land on field 1009 once the window is shown; QTRY_COMPARE polls until it does or
    // times out.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit(1009)));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"1009", "1011", "1010", "1002"}));
    // Typing there and pressing ON with the space bar, as a keyboard user does.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("1000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The 2a typed into CB's ON field lands at 0x1700+0x2A = 0x172A.
    QCOMPARE(Fetched().Get(0x172A), 1);
  }

  // Only a test block's name may turn tavotest away from the controller's block.
  void blockNameFromTheEnvironment_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("name");
    // A null QByteArray stands for an unset variable; only a value with the whole test prefix is
    // taken, and anything else falls back to the controller's name.
    QTest::newRow("unset") << QByteArray() << "/tavo_mmf";
    QTest::newRow("a test block") << QByteArray("/tavo_mmf_test_x") << "/tavo_mmf_test_x";
    QTest::newRow("another block") << QByteArray("/other") << "/tavo_mmf";
    QTest::newRow("the prefix cut short") << QByteArray("/tavo_mmf_tes") << "/tavo_mmf";
  }
  void blockNameFromTheEnvironment() {
    QFETCH(QByteArray, variable);
    QFETCH(QString, name);
    const QByteArray saved = qgetenv(kTestBlockVariable);
    if (variable.isNull())
      qunsetenv(kTestBlockVariable);
    else
      qputenv(kTestBlockVariable, variable);
    const QString got = QString::fromStdString(BlockNameFromEnvironment());
    // The value is restored before comparing, since a failed QCOMPARE returns at once and would
    // leave the variable changed for later tests.
    qputenv(kTestBlockVariable, saved);
    QCOMPARE(got, name);
  }

  void theAboutItemShowsTheAboutBox() {
    QAction* about = nullptr;
    // The about item is found among the dialog's own actions by object name 16, which the actions
    // context menu shows.
    for (QAction* action : dialog_->actions())
      if (action->objectName() == QStringLiteral("16")) about = action;
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("tavotest のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    QCOMPARE(dialog_->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Triggering runs the about box through ui_.Exec, which records it and presses its OK; an
    // Accepted result means OK closed it.
    about->trigger();
    QCOMPARE(ui_->dialogId, QStringLiteral("100"));
    QCOMPARE(ui_->dialogTitle, QStringLiteral("tavotestのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(ui_->dialogTexts, QStringList{QStringLiteral("tavotest Version 1.0")});
    QCOMPARE(ui_->lastResult, int(QDialog::Accepted));
  }
};

}  // namespace tavotest

// QTEST_MAIN builds the application the dialog needs; the moc include is required because Q_OBJECT
// classes live in this .cpp.
QTEST_MAIN(tavotest::TavotestDialogTest)
#include "TavotestDialogTest.moc"
