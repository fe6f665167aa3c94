// The application's own dialogs as a user drives them: the new-project dialog with its
// refusals, its browse button and the document it sets up; the project information;
// the about box; the auto-run settings and the settings file they write.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>
#include <vector>

#include "app/AboutDialog.h"
#include "app/AutoRunDialog.h"
#include "app/NewProjectDialog.h"
#include "app/ProjectInfoDialog.h"
#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {
namespace {

// Finds the child whose object name is the decimal id, or gives null when there is none.
template <typename T>
T* Control(QDialog& dialog, int id) {
  return dialog.findChild<T*>(QString::number(id));
}

// A push button as the mouse presses it: it takes the focus first.
void Press(QDialog& dialog, int id) {
  auto* button = Control<QPushButton>(dialog, id);
  // Stops the whole test run, because a missing button means the dialog's layout is not the
  // expected one.
  if (!button) qFatal("no button %d", id);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a user types into the new-project dialog.
struct NewProjectInput {
  QString name;
  // Combo indices, not values. Index 2 for both gives 16 columns, a grid width of 16 and a line
  // width of 256. Index 0 for both gives 8 columns and a line width of 20.
  int columnIndex = 0;
  int widthIndex = 0;
};

// Sets the name field (1017) and both combos (1038, 1039) without pressing any button.
void Fill(QDialog& dialog, const NewProjectInput& input) {
  Control<QLineEdit>(dialog, 1017)->setText(input.name);
  Control<QComboBox>(dialog, 1038)->setCurrentIndex(input.columnIndex);
  Control<QComboBox>(dialog, 1039)->setCurrentIndex(input.widthIndex);
}

// Fills the dialog and presses OK once.
std::function<int(QDialog&)> FillAndOk(NewProjectInput input) {
  return [input](QDialog& dialog) {
    Fill(dialog, input);
    Press(dialog, 1);
    return dialog.result();
  };
}

// An application folder of its own with the default files the build puts beside the
// programs, and a document that reads its definitions there.
struct AppFolder {
  QTemporaryDir dir;
  CRivo5Doc doc;
  bool ready = false;

  AppFolder() {
    const QDir bin(QCoreApplication::applicationDirPath());
    ready = dir.isValid();
    // The && stops the copies after the first failure, and ready stays false if the temporary
    // folder is invalid or any default file is missing.
    for (const char* name : {"RegPC.def", "FunPC.def", "CmtPC.CMT"})
      ready = ready && QFile::copy(bin.filePath(QString::fromLatin1(name)), Path(QString::fromLatin1(name)));
    // Makes the document read its definitions from the temporary folder instead of the program's
    // own.
    doc.definitionFolder = dir.path().toStdString();
  }
  QString Path(const QString& relative) const { return dir.filePath(relative); }
  bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
};

// A ScriptedUi that also keeps each message as the user reads it, with its icon.
class TextRecordingUi final : public UiServices {
 public:
  ScriptedUi script;
  std::vector<std::pair<QString, PromptIcon>> messages;

  void Show(int id, const MessageArgs& args, PromptIcon icon) override {
    // Each call is recorded with its formatted text and then forwarded, so the script still keeps
    // the shown ids and gives the scripted answers.
    messages.emplace_back(MessageString(id, args), icon);
    script.Show(id, args, icon);
  }
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override {
    messages.emplace_back(MessageString(id, args), icon);
    return script.Ask(id, args, buttons, icon);
  }
  int Exec(QDialog& dialog) override { return script.Exec(dialog); }
  QString OpenFileName(QWidget* p, const QString& f, const QString& s, const QString& i) override {
    return script.OpenFileName(p, f, s, i);
  }
  QString SaveFileName(QWidget* p, const QString& f, const QString& s, const QString& i) override {
    return script.SaveFileName(p, f, s, i);
  }
  bool PrintDialog(QPrinter& printer, QWidget* parent, int lastPage) override {
    return script.PrintDialog(printer, parent, lastPage);
  }
  bool PageSetup(QPrinter& printer, QWidget* parent) override { return script.PageSetup(printer, parent); }
  void PrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) override {
    script.PrintPreview(printer, parent, paint);
  }
};

// The build copies them with its target tavo_resources.
constexpr char kNeedsDefaults[] = "RegPC.def, FunPC.def and CmtPC.CMT beside the test program";

// A settings file whose first flag is 1 and whose second is 0; the auto-run dialog must open with
// the first box checked and the second unchecked.
constexpr char kSettings[] = "TAVO\r\n1\tauto note\r\n0\tmin note\r\n";

}  // namespace

class AppDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names an input that must be refused and the one message id it shows.
  void newProjectRefusalsKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existingFile");  // made before the dialog opens
    QTest::addColumn<int>("message");
    QTest::newRow("empty name") << QString() << QString() << 23200;
    QTest::newRow("outer folder missing") << QStringLiteral("x/y") << QString() << 23202;
    QTest::newRow("project file exists") << QStringLiteral("A") << QStringLiteral("A/A.tav") << 23203;
  }
  void newProjectRefusalsKeepTheDialogOpen() {
    QFETCH(QString, name);
    QFETCH(QString, existingFile);
    QFETCH(int, message);
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    if (!existingFile.isEmpty()) {
      QVERIFY(QDir(app.dir.path()).mkpath(QFileInfo(existingFile).path()));
      QVERIFY(WriteBytes(app.Path(existingFile), "old"));
    }
    ScriptedUi ui;
    bool stayedOpen = false;
    bool focusOnName = false;
    // Presses OK and checks that the dialog is still open with the focus on the name, then presses
    // Cancel (2) to close it.
    ui.onDialog = [&](QDialog& dialog) {
      Fill(dialog, {name, 2, 2});
      Press(dialog, 1);
      stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      focusOnName = dialog.focusWidget() == Control<QLineEdit>(dialog, 1017);
      Press(dialog, 2);
      return dialog.result();
    };
    // False because the dialog was finally cancelled.
    QVERIFY(!RunNewProjectDialog(app.doc, ui, nullptr));
    QCOMPARE(ui.shown, std::vector<int>{message});
    QVERIFY(stayedOpen);
    QVERIFY(focusOnName);
    QVERIFY(app.doc.filePath.empty());
    QCOMPARE(app.doc.ladderColumnCount, 12);  // untouched by the refused values
    // No row may create any folder, including the outer folder x of the missing-folder row.
    QVERIFY(!app.Exists(QStringLiteral("x")));
    if (!existingFile.isEmpty()) QCOMPARE(ReadBytes(app.Path(existingFile)), QByteArray("old"));
  }

  void newProjectCreatesTheFolderAndSetsUpTheDocument() {
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    // Replaces the default comment file, so the copy in the project folder can be told apart by
    // its content.
    QVERIFY(WriteBytes(app.Path(QStringLiteral("CmtPC.CMT")), "P000,start\r\n"));
    ScriptedUi ui;
    QString initialSource;
    ui.onDialog = [&](QDialog& dialog) {
      // The source field starts at the comment file in the application folder.
      initialSource = Control<QLineEdit>(dialog, 1018)->text();
      return FillAndOk({QStringLiteral("A"), 2, 2})(dialog);
    };
    QVERIFY(RunNewProjectDialog(app.doc, ui, nullptr));
    QVERIFY(ui.shown.empty());
    QCOMPARE(initialSource, app.Path(QStringLiteral("CmtPC.CMT")));
    QCOMPARE(app.doc.ladderColumnCount, 16);
    QCOMPARE(app.doc.gridWidth, 16);
    QCOMPARE(app.doc.mnemonicLineWidth, 256);
    // The new document counts as changed, since it has not been saved yet.
    QCOMPARE(app.doc.changed, 1);
    QCOMPARE(QString::fromStdString(app.doc.filePath), app.Path(QStringLiteral("A/A.tav")));
    QCOMPARE(QString::fromStdString(app.doc.projectFolder), app.Path(QStringLiteral("A")));
    QCOMPARE(app.doc.projectName, std::string("A"));
    QVERIFY(!app.Exists(QStringLiteral("A/A.tav")));  // written by the first save only
    // The copy in the project folder is named CmtPC.cmt, whatever the source file was called.
    QCOMPARE(ReadBytes(app.Path(QStringLiteral("A/CmtPC.cmt"))), QByteArray("P000,start\r\n"));
  }

  void browseFillsTheCommentFileThatIsCopied() {
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    const QString chosen = app.Path(QStringLiteral("mine.cmt"));
    QVERIFY(WriteBytes(chosen, "M000,mine\r\n"));
    ScriptedUi ui;
    // One file name is queued, so the first browse gets it and the second browse gets none, which
    // counts as cancelled.
    ui.fileNames = {chosen};
    QStringList seen;
    ui.onDialog = [&](QDialog& dialog) {
      Press(dialog, 1040);
      seen << Control<QLineEdit>(dialog, 1018)->text();
      Press(dialog, 1040);  // cancelled: the field keeps the chosen file
      seen << Control<QLineEdit>(dialog, 1018)->text();
      return FillAndOk({QStringLiteral("B"), 0, 0})(dialog);
    };
    QVERIFY(RunNewProjectDialog(app.doc, ui, nullptr));
    QCOMPARE(seen, QStringList({chosen, chosen}));
    QCOMPARE(ReadBytes(app.Path(QStringLiteral("B/CmtPC.cmt"))), QByteArray("M000,mine\r\n"));
    // Indices 0 and 0 give 8 columns and a line width of 20.
    QCOMPARE(app.doc.ladderColumnCount, 8);
    QCOMPARE(app.doc.mnemonicLineWidth, 20);
  }

  void cancelCreatesNothing() {
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    ScriptedUi ui;
    ui.onDialog = [](QDialog& dialog) {
      Fill(dialog, {QStringLiteral("C"), 1, 1});
      Press(dialog, 2);
      return dialog.result();
    };
    QVERIFY(!RunNewProjectDialog(app.doc, ui, nullptr));
    QVERIFY(!app.Exists(QStringLiteral("C")));
    QVERIFY(app.doc.filePath.empty());
    // With the same cancelling script, NewProjectWithDialog also gives false and shows no message.
    QVERIFY(!NewProjectWithDialog(app.doc, ui, nullptr));
    QVERIFY(ui.shown.empty());
  }

  void newDocumentRunsTheDialogThenReadsTheProject() {
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    const QString chosen = app.Path(QStringLiteral("two.cmt"));
    QVERIFY(WriteBytes(chosen, "P000,one\r\nP001,two\r\n"));
    ScriptedUi ui;
    ui.fileNames = {chosen};
    ui.onDialog = [](QDialog& dialog) {
      Press(dialog, 1040);
      return FillAndOk({QStringLiteral("E"), 2, 2})(dialog);
    };
    // OnNewDocument runs the given callback to get the project, then reads the project's files.
    QVERIFY(app.doc.OnNewDocument(ui, [&](CRivo5Doc& d) { return RunNewProjectDialog(d, ui, nullptr); }));
    QVERIFY(ui.shown.empty());
    // The chosen file has two lines, so the copy yields two comments.
    QCOMPARE(app.doc.Comments().GetCount(), 2);  // read from the copy in the project folder
    QCOMPARE(app.doc.ladderColumnCount, 16);
    QCOMPARE(app.doc.gridWidth, 16);
  }

  void aProjectThatFailsAfterTheDialogLeavesNothingBehind() {
    AppFolder app;
    QVERIFY2(app.ready, kNeedsDefaults);
    // Without this definition file the project fails after the dialog has been accepted.
    QVERIFY(QFile::remove(app.Path(QStringLiteral("FunPC.def"))));
    ScriptedUi ui;
    ui.onDialog = FillAndOk({QStringLiteral("F"), 0, 0});
    QVERIFY(!NewProjectWithDialog(app.doc, ui, nullptr));
    QCOMPARE(ui.shown.size(), size_t{1});  // the definition reader's message
    // The folder the dialog created for F is removed again.
    QVERIFY(!app.Exists(QStringLiteral("F")));

    // A folder that was there before is the user's: it stays, with what it held.
    QVERIFY(QDir(app.dir.path()).mkdir(QStringLiteral("G")));
    QVERIFY(WriteBytes(app.Path(QStringLiteral("G/CmtPC.cmt")), "P000,kept\r\n"));
    ui.onDialog = FillAndOk({QStringLiteral("G"), 0, 0});
    QVERIFY(!NewProjectWithDialog(app.doc, ui, nullptr));
    QCOMPARE(ReadBytes(app.Path(QStringLiteral("G/CmtPC.cmt"))), QByteArray("P000,kept\r\n"));
  }

  void projectInfoShowsTheProjectSettings() {
    CRivo5Doc doc;
    doc.ladderColumnCount = 16;
    doc.mnemonicLineWidth = 256;
    ScriptedUi ui;
    QStringList shown;
    ui.onDialog = [&](QDialog& dialog) {
      // Labels 1034 and 1039 show the column count and the mnemonic line width as text.
      for (int id : {1034, 1039}) shown << Control<QLabel>(dialog, id)->text();
      Press(dialog, 1);
      return dialog.result();
    };
    RunProjectInfoDialog(doc, ui, nullptr);
    QCOMPARE(shown, QStringList({QStringLiteral("16"), QStringLiteral("256")}));
  }

  void aboutBoxShowsTheProgramIcon() {
    // Opens an about box and reads the pixel at (16, 16), the centre of a 32 × 32 icon, from the
    // first label that has a pixmap.
    const auto iconCentre = [] {
      AboutDialog dialog;
      for (auto* label : dialog.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) return label->pixmap().toImage().pixelColor(16, 16);
      return QColor();
    };
    // With no window icon set, the about box must fall back to its bundled icon, which must be
    // visible at the centre.
    QVERIFY(QApplication::windowIcon().isNull());
    const QColor bundled = iconCentre();
    QVERIFY(bundled.isValid() && bundled.alpha() > 0);

    QPixmap red(32, 32);
    red.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(red));
    // Once the application has a window icon, the about box shows that icon instead.
    QCOMPARE(iconCentre(), QColor(Qt::red));
    // Cleared so that later tests start again without a window icon.
    QApplication::setWindowIcon(QIcon());
  }

  void autoRunDialogEditsTheSettingsFile_data() {
    QTest::addColumn<QList<int>>("toggled");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("autoRun");
    QTest::addColumn<bool>("minimise");
    // 1238 and 1239 are the two check boxes, 1237 is OK and 2 is Cancel. Only OK after a toggle
    // should rewrite the file.
    QTest::newRow("OK unchanged") << QList<int>{} << 1237 << true << false;
    QTest::newRow("OK both toggled") << QList<int>{1238, 1239} << 1237 << false << true;
    QTest::newRow("cancel") << QList<int>{1238, 1239} << 2 << true << false;
  }
  void autoRunDialogEditsTheSettingsFile() {
    QFETCH(QList<int>, toggled);
    QFETCH(int, button);
    QFETCH(bool, autoRun);
    QFETCH(bool, minimise);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavo.def"));
    QVERIFY(WriteBytes(path, kSettings));
    // Assumes the file just written can be read; a failed read would dereference an empty result.
    TavoSettings settings = *ReadSettingsFile(path.toStdString());
    ScriptedUi ui;
    QList<bool> opened;
    ui.onDialog = [&](QDialog& dialog) {
      for (int id : {1238, 1239}) opened << Control<QCheckBox>(dialog, id)->isChecked();
      for (int id : toggled) Control<QCheckBox>(dialog, id)->click();
      Press(dialog, button);
      return dialog.result();
    };
    RunAutoRunDialog(settings, path.toStdString(), ui, nullptr);
    QCOMPARE(opened, QList<bool>({true, false}));
    QVERIFY(ui.shown.empty());
    QCOMPARE(settings.autoRun, autoRun);
    QCOMPARE(settings.minimiseAtStart, minimise);
    QByteArray expected(kSettings);
    // Both toggles flip the two flags, so the rewritten file has 0 and 1 where the original had 1
    // and 0.
    if (button == 1237 && !toggled.isEmpty())
      expected = QByteArray("TAVO\r\n0\tauto note\r\n1\tmin note\r\n");
    QCOMPARE(ReadBytes(path), expected);
  }

  void autoRunSettingsThatCannotBeWrittenAreReportedOnce() {
    QTemporaryDir dir;
    // The folder does not exist, so saving the settings must fail.
    const std::string path = dir.filePath(QStringLiteral("missing/tavo.def")).toStdString();
    TavoSettings settings;
    TextRecordingUi ui;
    ui.script.onDialog = [](QDialog& dialog) {
      Control<QCheckBox>(dialog, 1239)->click();
      Press(dialog, 1237);
      return dialog.result();
    };
    RunAutoRunDialog(settings, path, ui, nullptr);
    // The failure is reported once, as message 23004 with an information icon.
    QCOMPARE(ui.script.shown, std::vector<int>{23004});
    QCOMPARE(ui.messages.front().first, QStringLiteral("設定ファイル tavo.def がありません"));
    QVERIFY(ui.messages.front().second == PromptIcon::Information);
    // The toggled value still takes effect in memory even though the file could not be written.
    QVERIFY(settings.minimiseAtStart);  // kept for this session
    QVERIFY(!settings.autoRun);
  }
};

}  // namespace tavo::gui

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The included .moc file
// is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tavo::gui::AppDialogsTest)
#include "AppDialogsTest.moc"
