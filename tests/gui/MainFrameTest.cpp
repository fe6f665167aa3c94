// The window program as a user starts and drives it: start-up with and without the
// settings file and recent files, the function-key page, view switching and window
// titles, F12 compiling into the listing, closing with unsaved changes, and messages
// posted from another thread. Every modal box is answered by the scripted UI.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <fstream>
#include <thread>

#include "app/MainFrame.h"
#include "app/ProjectDocument.h"
#include "app/TavoApp.h"
#include "compiler/CompileRun.h"
#include "editor/CRivo5View.h"
#include "editor/CellPainter.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/NewProject.h"
#include "support/ScriptedUi.h"

namespace tavo::gui {

class MainFrameTest : public QObject {
  Q_OBJECT

  struct Home {
    QTemporaryDir dir;
    // Declared after dir because it is initialized from it; the same goes for registry.
    std::string path = dir.path().toStdString();
    // Settings go to an INI file inside the temporary folder, so each test starts with no recent
    // files.
    QSettings registry{dir.filePath("registry.ini"), QSettings::IniFormat};

    explicit Home(bool withSettings = true) {
      const QString bin = QCoreApplication::applicationDirPath();
      for (const char* name : {"RegPC.def", "FunPC.def", "CmtPC.CMT"}) {
        // The definition files next to the test binary are copied into the home folder that the
        // app reads.
        QFile::copy(bin + "/" + name, dir.filePath(name));
      }
      // As the start-up test shows, these lines turn autoRun on and minimiseAtStart off.
      if (withSettings) WriteFile("tavo.def", "TAVO settings\r\n1\tauto\r\n0\tmin\r\n");
    }
    void WriteFile(const QString& name, const std::string& bytes) const {
      // Binary mode writes the CR LF bytes exactly as given.
      std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << bytes;
    }
    // A saved 12-column project with one rung: P000 to the output PO00.
    QString MakeProject(const std::string& name) const {
      CRivo5Doc doc;
      doc.definitionFolder = path;
      ScriptedUi prompt;
      NewProjectValues values;
      values.name = name;
      // Choice 1 gives the 12 ladder columns that the coil in column 12 relies on.
      values.columnChoice = 1;
      values.widthChoice = 1;
      // Returns an empty path on failure, so any check on titles or paths that follows will fail.
      if (!doc.OnNewDocument(values, prompt)) return {};
      doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
      doc.WriteCell(kOutCoil, 12, 1, "PO00", "", 0, "", "", "");
      // Saves to the path that OnNewDocument chose for the new project.
      if (!doc.OnSaveDocument(doc.pathName, prompt)) return {};
      return QString::fromStdString(doc.pathName);
    }
  };

  struct Program {
    ScriptedUi ui;
    std::unique_ptr<TavoApp> app;
    Program(Home& home, const QStringList& arguments = {}) {
      // The app takes the scripted UI for every modal box, plus the test's registry and home
      // folder.
      app = std::make_unique<TavoApp>(ui, home.registry, home.path);
      app->Start(arguments);
      // Accelerators serve the active window only.
      app->Frame().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&app->Frame()));
    }
    MainFrame& Frame() { return app->Frame(); }
    QStringList Titles() {
      QStringList titles;
      for (ChildFrame* frame : Frame().Frames()) titles << frame->windowTitle();
      return titles;
    }
  };

  static void DeleteClosedWindows() {
    // Closed windows are deleted later. Delivering the pending DeferredDelete events removes them
    // now, so Frames() and the titles reflect the close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void everyCommandShownHasItsStatusText() {
    std::vector<int> ids;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
      for (const MenuItem& item : items) {
        // Recurses into popups. A popup with a nonzero id is also collected itself.
        if (item.IsPopup()) walk(item.items);
        if (item.id != 0) ids.push_back(item.id);
      }
    };
    for (MenuResource r : {MenuResource::NoProject, MenuResource::Ladder, MenuResource::Mnemonic, MenuResource::Comment}) {
      walk(MenuOf(r));
    }
    for (int page = 1; page <= 3; ++page) {
      for (int id : ToolbarButtons(page)) {
        // These two ids are left out; viewsSwitchAndWindowsAreNumbered shows both as disabled.
        if (id != 32804 && id != 32802) ids.push_back(id);
      }
    }
    // The failure message names the id that lacks status text.
    for (int id : ids) QVERIFY2(!StatusText(id).isEmpty(), qPrintable(QString::number(id)));
    // The function keys by page, at the table's corners and its gaps.
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF2, 1), 32839);
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF2, 3), cmd::kFileOpen);
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF12, 1), cmd::kCompileByKey);
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF12, 2), cmd::kEditPaste);
    // Function-key ids are consecutive from F2, so F2 + 7 is F9. Page 3 has no command there and
    // gives 0.
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF2 + 7, 3), 0);  // F9 on page 3
    QCOMPARE(FunctionKeyCommand(cmd::kFunctionKeyF2 + 6, 2), 32829);  // F8 on page 2: label
  }

  void startUpReadsTheSettingsFileOrSaysItIsMissing() {
    Home with;
    Program a(with);
    // With the settings file present, start-up shows no message.
    QVERIFY(a.ui.shown.empty());
    QVERIFY(a.app->Settings().autoRun);
    QVERIFY(!a.app->Settings().minimiseAtStart);

    Home without(false);
    Program b(without);
    // Without the file, exactly one message appears, autoRun stays off and no project opens.
    QCOMPARE(b.ui.shown, std::vector<int>{kMsgSettingsFileMissing});
    QVERIFY(!b.app->Settings().autoRun);
    QVERIFY(b.Frame().Frames().empty());
    QCOMPARE(b.Frame().CurrentMenu(), MenuResource::NoProject);
  }

  void startUpOpensTheCommandLineOrTheMostRecentProject() {
    Home home;
    const QString first = home.MakeProject("first");
    const QString second = home.MakeProject("second");
    {
      Program p(home, {first});
      QCOMPARE(p.Titles(), QStringList{"first.tav"});
      QCOMPARE(p.Frame().CurrentMenu(), MenuResource::Ladder);
      QCOMPARE(p.app->RecentFiles().front(), first);
    }
    // Putting the second project first in the recent list, and syncing it to the INI file, makes
    // it the project opened when there is no argument.
    home.registry.setValue("Recent File List/File1", second);
    home.registry.sync();
    Program p(home);
    QCOMPARE(p.Titles(), QStringList{"second.tav"});
    QCOMPARE(p.Frame().windowTitle(), QString("TAVO - second.tav"));
  }

  void aRecentProjectThatIsGoneShowsNotFoundAndTavoGoesOn() {
    Home home;
    // The recent entry points to a file that was never created.
    home.registry.setValue("Recent File List/File1", home.dir.filePath("gone/gone.tav"));
    home.registry.sync();
    Program p(home);
    // One not-found message, no project opened, and the main window stays up.
    QCOMPARE(p.ui.shown, std::vector<int>{61858});
    QVERIFY(p.app->Projects().empty());
    QVERIFY(p.Frame().isVisible());
  }

  void ctrlAndTheRightButtonStepThroughTheFunctionKeyPages() {
    Home home;
    Program p(home, {home.MakeProject("keys")});
    QWidget* view = p.Frame().ActiveFrame()->View();
    // Builds a number from the visible toolbar pages: 1 means only page 1 is shown, and 12 would
    // mean pages 1 and 2 both are.
    const auto shownPage = [&] {
      int shown = 0;
      for (int page = 1; page <= 3; ++page) {
        if (p.Frame().Toolbar(page)->isVisible()) shown = shown * 10 + page;
      }
      return shown;
    };
    QCOMPARE(shownPage(), 1);
    // Held down with key repeat: one step.
    QTest::keyPress(view, Qt::Key_Control);
    // Auto-repeated presses of the held Ctrl do not step the page again.
    for (int i = 0; i < 5; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
      QApplication::sendEvent(view, &repeat);
    }
    QCOMPARE(p.Frame().FunctionKeyPage(), 2);
    QCOMPARE(shownPage(), 2);
    QTest::keyRelease(view, Qt::Key_Control);
    // After the release, a fresh press steps again; from page 3 the next step wraps to page 1.
    QTest::keyClick(view, Qt::Key_Control);
    QCOMPARE(p.Frame().FunctionKeyPage(), 3);
    QTest::keyClick(view, Qt::Key_Control);
    QCOMPARE(p.Frame().FunctionKeyPage(), 1);
    QCOMPARE(shownPage(), 1);
    // The right button anywhere: one step per press.
    QTest::mouseClick(p.Frame().MdiArea()->viewport(), Qt::RightButton);
    QCOMPARE(p.Frame().FunctionKeyPage(), 2);
    QTest::mouseClick(view, Qt::RightButton);
    QCOMPARE(p.Frame().FunctionKeyPage(), 3);
    QCOMPARE(shownPage(), 3);
  }

  void viewsSwitchAndWindowsAreNumbered() {
    Home home;
    Program p(home, {home.MakeProject("views")});
    MainFrame& frame = p.Frame();
    // Opens a second window for the listing, and both titles gain numbers.
    frame.Dispatch(cmd::kShowMnemonic);
    QCOMPARE(p.Titles(), (QStringList{"views.tav:1", "views.tav:2"}));
    QCOMPARE(frame.ActiveFrame()->Kind(), ViewKind::Mnemonic);
    QCOMPARE(frame.CurrentMenu(), MenuResource::Mnemonic);
    // Activates the existing ladder window instead of adding a third.
    frame.Dispatch(cmd::kShowLadder);
    QCOMPARE(frame.ActiveFrame()->Kind(), ViewKind::Ladder);
    QCOMPARE(frame.Frames().size(), std::size_t{2});
    QCOMPARE(frame.CurrentMenu(), MenuResource::Ladder);
    frame.Dispatch(cmd::kWindowNew);
    QCOMPARE(p.Titles(), (QStringList{"views.tav:1", "views.tav:2", "views.tav:3"}));
    // Closing the middle window renumbers the remaining two as 1 and 2.
    frame.Frames()[1]->close();
    DeleteClosedWindows();
    QCOMPARE(p.Titles(), (QStringList{"views.tav:1", "views.tav:2"}));
    // Commands nobody handles stay disabled; the comment list comes with editing.
    QVERIFY(!frame.IsCommandEnabled(32804));
    QVERIFY(!frame.IsCommandEnabled(32802));
    QVERIFY(frame.IsCommandEnabled(cmd::kShowMnemonic));
  }

  void f12OnThePageOneCompilesIntoTheListing() {
    Home home;
    const QString project = home.MakeProject("f12");
    Program p(home, {project});
    // On page 1, F12 compiles: one message, a .seq file in the project's folder, and the listing
    // becomes the active window.
    QTest::keyClick(p.Frame().ActiveFrame()->View(), Qt::Key_F12);
    QCOMPARE(p.ui.shown, std::vector<int>{23401});
    QVERIFY(QFile::exists(home.dir.filePath("f12/f12.seq")));
    ChildFrame* listing = p.Frame().ActiveFrame();
    QCOMPARE(listing->Kind(), ViewKind::Mnemonic);
    const QString text = static_cast<QPlainTextEdit*>(listing->View())->toPlainText();
    QVERIFY2(text.startsWith("ラダー行番号 = 0000"), qPrintable(text));
    QVERIFY(text.contains(" OUT PO00"));
    const CRivo5Doc& doc = listing->Project().Doc();
    QCOMPARE(doc.compiledState, CompiledState::Compiled);
    QCOMPARE(doc.compileOrigin, 1);
    QVERIFY(!doc.compileRequested);
    // F12 on another page is not the compile.
    QTest::keyClick(p.Frame().ActiveFrame()->View(), Qt::Key_Control);
    p.Frame().Dispatch(cmd::kShowLadder);
    p.ui.shown.clear();
    QTest::keyClick(p.Frame().ActiveFrame()->View(), Qt::Key_F12);
    QVERIFY(p.ui.shown.empty());
  }

  void theLadderWindowEditsThroughKeysAndShowsItsPanes() {
    Home home;
    Program p(home, {home.MakeProject("edit")});
    MainFrame& frame = p.Frame();
    QWidget* view = frame.ActiveFrame()->View();
    // The panes give the edit state and the cursor's place; Down changes the row part.
    QCOMPARE(frame.PaneText(kPaneEditState), QString("編集可能"));
    QCOMPARE(frame.PaneText(kPaneRowColumn), QString("0 行、1 列"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(frame.PaneText(kPaneRowColumn), QString("1 行、1 列"));
    // F6 on page 1 places a horizontal connection; Ctrl+Z takes it back.
    QTest::keyPress(view, Qt::Key_F6);
    CRivo5Doc& doc = frame.ActiveFrame()->Project().Doc();
    // A key taken as a shortcut still sets its keyboard register (PK75 for F6).
    QCOMPARE(doc.compiledProgram.memory.Get(0x1000 + 0x75), 1);
    QTest::keyRelease(view, Qt::Key_F6);
    QCOMPARE(doc.compiledProgram.memory.Get(0x1000 + 0x75), 0);
    QVERIFY(doc.FindCell(1, 2));
    QCOMPARE(frame.PaneText(kPaneRowColumn), QString("1 行、2 列"));
    // Refreshes the commands' enabled state after the edit, before Ctrl+Z is sent.
    frame.UpdateCommandUi();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!doc.FindCell(1, 2));
    // The ON colour menu checks the chosen colour.
    frame.Dispatch(32900);
    QVERIFY(frame.IsCommandChecked(32900));
    QVERIFY(!frame.IsCommandChecked(32897));
    // The mnemonic window shows no ladder panes.
    frame.Dispatch(cmd::kShowMnemonic);
    QCOMPARE(frame.PaneText(kPaneRowColumn), QString());
  }

  void theRunCommandAsksToCompileThenMonitorsTheProgram() {
    Home home;
    const QString path = home.MakeProject("run");
    Program p(home, {path});
    MainFrame& frame = p.Frame();
    ChildFrame* ladder = frame.ActiveFrame();
    CRivo5Doc& doc = ladder->Project().Doc();
    doc.WriteCell(kContactA, 1, 2, "PS00", "", 0, "", "", "");
    doc.WriteCell(kOutCoil, 12, 2, "L000", "", 0, "", "", "");
    // Cancel on the compile question leaves the project stopped after one message.
    p.ui.answers = {PromptAnswer::Cancel};
    frame.Dispatch(cmd::kRun);
    QCOMPARE(p.ui.shown, std::vector<int>{23309});
    QVERIFY(!frame.IsCommandChecked(cmd::kRun));
    p.ui.answers = {PromptAnswer::Yes};
    frame.Dispatch(cmd::kRun);
    // Yes asks again, then compiles (23401) and runs, and the ladder window stays active.
    QCOMPARE(p.ui.shown, (std::vector<int>{23309, 23309, 23401}));
    QCOMPARE(frame.ActiveFrame(), ladder);
    QVERIFY(frame.IsCommandChecked(cmd::kRun));
    QCOMPARE(doc.running, 1);
    // Editing is locked and says so; the monitor lights what is on after a tick.
    QVERIFY(!frame.IsCommandEnabled(32839));
    auto* view = static_cast<CRivo5View*>(ladder->View());
    // PS00 is on in every scan.
    QTRY_VERIFY_WITH_TIMEOUT(view->ViewState().isOn && view->ViewState().isOn("PS00"), 3000);
    QCOMPARE(frame.PaneText(kPaneEditState), QString("編集不可"));
    QVERIFY(frame.RunStatistics().startsWith("スキャン "));
    // A second project cannot run meanwhile.
    const QString other = home.MakeProject("other");
    p.app->OpenProject(other);
    p.ui.shown.clear();
    frame.Dispatch(cmd::kRun);
    // Only one project may run at a time: the second gets a refusal and stays stopped.
    QCOMPARE(p.ui.shown, std::vector<int>{23312});
    QCOMPARE(frame.ActiveFrame()->Project().Doc().running, 0);
    // Back on the running project, the command stops it.
    frame.Activate(ladder);
    frame.Dispatch(cmd::kRun);
    QCOMPARE(doc.running, 0);
    // Stopping clears the view's isOn and the run statistics.
    QVERIFY(!view->ViewState().isOn);
    QVERIFY(frame.RunStatistics().isEmpty());
    // Waits for the scan thread to end before the document goes out of scope.
    doc.scanThread.Join();
  }

  void autoRunStartsAnUpToDateProjectAtStartUp() {
    Home home;
    const QString stale = home.MakeProject("stale");
    const QString fresh = home.MakeProject("fresh");
    {
      // Compiles and saves fresh on its own, so that it opens as up to date. Stale is never
      // compiled.
      CRivo5Doc doc;
      doc.definitionFolder = home.path;
      ScriptedUi prompt;
      QVERIFY(doc.OnOpenDocument(fresh.toStdString(), prompt));
      StringMnemonicSink sink;
      QCOMPARE(RunCompile(doc, sink, prompt), 1);
      QVERIFY(doc.OnSaveDocument(doc.pathName, prompt));
    }
    {
      Program p(home, {stale});
      // A project that is not up to date neither runs nor asks to compile at start-up.
      QVERIFY(p.ui.shown.empty());  // no compile question
      QCOMPARE(p.Frame().ActiveFrame()->Project().Doc().running, 0);
    }
    Program p(home, {fresh});
    CRivo5Doc& doc = p.Frame().ActiveFrame()->Project().Doc();
    QCOMPARE(doc.running, 1);
    // Stops the auto-started scan so its thread can be joined.
    p.Frame().Dispatch(cmd::kRun);
    doc.scanThread.Join();
  }

  void closingTheLastWindowAsksToSaveTheChanges() {
    Home home;
    Program p(home, {home.MakeProject("close")});
    ProjectDocument& project = p.Frame().ActiveFrame()->Project();
    // An edit leaves the project with unsaved changes.
    project.Doc().WriteCell(kContactA, 2, 1, "P001", "", 0, "", "", "");
    p.Frame().Dispatch(cmd::kShowMnemonic);
    // Not the last window: no question.
    p.Frame().ActiveFrame()->close();
    DeleteClosedWindows();
    QVERIFY(p.ui.shown.empty());
    // Cancel on the save question keeps the last window open.
    p.ui.answers = {PromptAnswer::Cancel};
    p.Frame().ActiveFrame()->close();
    DeleteClosedWindows();
    QCOMPARE(p.ui.shown, std::vector<int>{61699});
    QCOMPARE(p.Frame().Frames().size(), std::size_t{1});
    // No discards the changes; the project closes and the menu goes back to NoProject.
    p.ui.answers = {PromptAnswer::No};
    p.Frame().Dispatch(cmd::kFileClose);
    DeleteClosedWindows();
    QVERIFY(p.Frame().Frames().empty());
    QVERIFY(p.app->Projects().empty());
    QCOMPARE(p.Frame().CurrentMenu(), MenuResource::NoProject);
  }

  void exitStopsWhenAProjectKeepsItsChanges() {
    Home home;
    Program p(home, {home.MakeProject("exit")});
    p.Frame().ActiveFrame()->Project().Doc().SetModified(1);
    p.ui.answers = {PromptAnswer::Cancel};
    // close() returns false when the save question is cancelled, so the program keeps running.
    QVERIFY(!p.Frame().close());
    QVERIFY(p.Frame().isVisible());
    QCOMPARE(p.app->Projects().size(), std::size_t{1});
  }

  void aNewProjectIsSavedAndOpensAgainAtTheNextStart() {
    Home home;
    const QString path = home.dir.filePath("fresh/fresh.tav");
    {
      Program p(home);
      p.ui.onDialog = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("1017")->setText("fresh");
        dialog.findChild<QPushButton*>("1")->click();
        return dialog.result();
      };
      p.Frame().Dispatch(cmd::kFileNew);
      QCOMPARE(p.ui.dialogTitles, std::vector<QString>{"新規作成"});
      QCOMPARE(p.Titles(), QStringList{"fresh.tav"});
      // The first save asks where, proposing the project's own path.
      p.ui.fileNames = {path};
      p.Frame().Dispatch(cmd::kFileSave);
      QVERIFY(QFile::exists(path));
      QVERIFY(p.ui.fileNames.empty());
      // The project is saved, so closing asks nothing.
      QVERIFY(p.Frame().close());
      QVERIFY(p.ui.shown.empty());
    }
    Program again(home);
    QCOMPARE(again.Titles(), QStringList{"fresh.tav"});
    // Opened again from the recent list. The new-project dialog only had its name set, and the
    // project has 8 ladder columns.
    QCOMPARE(again.Frame().ActiveFrame()->Project().Doc().ladderColumnCount, 8);
  }

  void openingAMnemonicFileStartsAProjectAndListsTheFile() {
    Home home;
    home.WriteFile("prog.seq", "LD P000\r\n OUT PO00\r\nEND");
    Program p(home);
    // The file dialog takes this path, then the name dialog names the new project.
    p.ui.fileNames = {home.dir.filePath("prog.seq")};
    p.ui.onDialog = [](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("1017")->setText("fromseq");
      dialog.findChild<QPushButton*>("1")->click();
      return dialog.result();
    };
    p.Frame().Dispatch(cmd::kOpenMnemonicFile);
    QCOMPARE(p.Titles(), (QStringList{"fromseq.tav:1", "fromseq.tav:2"}));
    ChildFrame* listing = p.Frame().ActiveFrame();
    QCOMPARE(listing->Kind(), ViewKind::Mnemonic);
    // The listing numbers each line of the file as it was written.
    QCOMPARE(static_cast<QPlainTextEdit*>(listing->View())->toPlainText(),
             QString("0001: LD P000\n0002:  OUT PO00\n0003: END\n"));
    QCOMPARE(listing->Project().Doc().mnemonicFileShown, 1);
    QCOMPARE(p.app->MnemonicFilePath(), home.dir.filePath("prog.seq").toStdString());
    // F5 on the third page rebuilds the ladder from the kept file, as one undo step.
    p.Frame().Dispatch(cmd::kShowLadder);
    QWidget* ladder = p.Frame().ActiveFrame()->View();
    // Two Ctrl clicks step from page 1 to page 3.
    QTest::keyClick(ladder, Qt::Key_Control);
    QTest::keyClick(ladder, Qt::Key_Control);
    QCOMPARE(p.Frame().FunctionKeyPage(), 3);
    p.ui.shown.clear();
    // F5 on page 3 rebuilds the ladder from the kept file, shows one message, and leaves an undo
    // step.
    QTest::keyClick(ladder, Qt::Key_F5);
    QCOMPARE(p.ui.shown, std::vector<int>{23106});
    CRivo5Doc& doc = listing->Project().Doc();
    QVERIFY(doc.FindCell(1, 1));
    QCOMPARE(doc.FindCell(1, 1)->name, std::string("P000"));
    QVERIFY(doc.CanUndo());
    // Cancelling the file dialog starts nothing.
    p.Frame().Dispatch(cmd::kOpenMnemonicFile);
    QCOMPARE(p.app->Projects().size(), std::size_t{1});
  }

  void anOpenProjectIsOnlyActivated() {
    Home home;
    const QString path = home.MakeProject("twice");
    Program p(home, {path});
    p.ui.fileNames = {path};
    // Opening a project that is already open adds no second project or window.
    p.Frame().Dispatch(cmd::kFileOpen);
    QCOMPARE(p.app->Projects().size(), std::size_t{1});
    QCOMPARE(p.Titles(), QStringList{"twice.tav"});
  }

  void aFileThatCannotBeReadLeavesWhatWasOpen() {
    Home home;
    const QString good = home.MakeProject("good");
    Program p(home, {good});
    home.WriteFile("bad.tav", std::string("\x05\x00\xff\xff\x01\x00", 6));
    p.ui.fileNames = {home.dir.filePath("bad.tav")};
    p.Frame().Dispatch(cmd::kFileOpen);
    // One error message appears, and the good project stays open as the only one.
    QCOMPARE(p.ui.shown, std::vector<int>{61728});
    QCOMPARE(p.app->Projects().size(), std::size_t{1});
    QCOMPARE(p.Titles(), QStringList{"good.tav"});
  }

  void messagesFromTheScanThreadAreShownOnTheUserInterfaceThread() {
    Home home;
    Program p(home);
    std::thread worker([&] { p.app->WorkerPrompt().Show(23008, {}, PromptIcon::Exclamation); });
    worker.join();
    // Show from another thread is posted rather than shown at once, so nothing is shown right
    // after join.
    QVERIFY(p.ui.shown.empty());
    // QTRY_COMPARE runs the event loop until the posted message reaches the scripted UI.
    QTRY_COMPARE(p.ui.shown, std::vector<int>{23008});
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::MainFrameTest)
#include "MainFrameTest.moc"
