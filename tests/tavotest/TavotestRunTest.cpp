// tavotest beside a running controller: a contact set with the dialog's ON is seen by
// the program that tavo-cli runs, and the program's answer is read back through the
// dialog, from the block's other region.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "RecordingUi.h"
#include "SharedBlock.h"
#include "TavotestDialog.h"
#include "model/CRivo5Doc.h"
#include "text/TextFile.h"

namespace tavotest {

class TavotestRunTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QProcess controller_;
  test::RecordingUi ui_;
  std::unique_ptr<TavotestDialog> dialog_;

  QLineEdit* Edit(int id) { return dialog_->findChild<QLineEdit*>(QString::number(id)); }
  void Press(int id) { QTest::mouseClick(dialog_->findChild<QPushButton*>(QString::number(id)), Qt::LeftButton); }
  // Group 2's contact read: B (the controller's L) register `address`.
  QString ReadB(const QString& address) {
    Edit(1012)->setText(address);
    Edit(1013)->clear();
    Press(1014);
    return Edit(1013)->text();
  }

 private slots:
  void initTestCase() {
    // Never the block of a controller running on this machine, even when run by hand.
    if (!qgetenv(kTestBlockVariable).startsWith(kTestBlockPrefix))
      qputenv(kTestBlockVariable, "/tavo_mmf_test_tavotest_run");
    QVERIFY(folder_.isValid());
    const QDir home(folder_.path());
    for (const char* name : {"RegPC.def", "FunPC.def", "CmtPC.CMT"})
      QVERIFY(QFile::copy(QDir(TAVO_BIN_DIR).filePath(name), home.filePath(name)));
    // LD PS00 OUT L000: the program scans. LD CB00 OUT L010: it answers CB00.
    tavo::CRivo5Doc doc;
    doc.compiledProgram.code = {1, 0x1400, 11, 0x3000, 1, 0x1700, 11, 0x3010};
    doc.compiledState = tavo::CompiledState::Compiled;
    QVERIFY(!tavo::WriteFileAtomic(home.filePath("p.tav").toStdString(), doc.StoreToBytes()));
    dialog_ = std::make_unique<TavotestDialog>(ui_, SharedBlock(BlockNameFromEnvironment()));
  }
  void cleanupTestCase() {
    if (controller_.state() != QProcess::NotRunning) {
      controller_.kill();
      controller_.waitForFinished();
    }
  }

  void theProgramAnswersAContactSetWithON() {
    const QDir home(folder_.path());
    controller_.start(TAVO_CLI, {"run", home.filePath("p.tav"), "--home", home.path(), "--seconds", "60"});
    QVERIFY(controller_.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(ReadB("000"), QStringLiteral("1"), 10000);
    QCOMPARE(ReadB("010"), QStringLiteral("0"));
    ui_.errors.clear();  // reads before the controller made its block

    Edit(1002)->setText(QStringLiteral("00"));
    Press(1000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadB("010"), QStringLiteral("1"), 5000);
    Press(1001);
    QTRY_COMPARE_WITH_TIMEOUT(ReadB("010"), QStringLiteral("0"), 5000);
    QVERIFY(ui_.errors.isEmpty());

    controller_.terminate();
    QVERIFY(controller_.waitForFinished(10000));
    QCOMPARE(controller_.exitCode(), 0);
    // The controller took its block with it.
    QCOMPARE(ReadB("000"), QString());
    QCOMPARE(ui_.errors, QStringList{QStringLiteral("共有メモリがありません。")});
  }
};

}  // namespace tavotest

QTEST_MAIN(tavotest::TavotestRunTest)
#include "TavotestRunTest.moc"
