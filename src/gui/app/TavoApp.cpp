/*
 * Owns the main window, the open projects, the recent-file list, the settings and the shared
 * block, and wires the application-wide commands in the constructor. Start then loads the recent
 * list, creates the shared block, reads the settings file, shows the window and opens one project.
 * Each document is wrapped in a ProjectDocument kept in projects_; it gets its ladder window when
 * adopted and is erased only after its closed signal comes back through the event queue. Opening,
 * creating and saving feed the recent list, which is pushed to the frame's menu after every
 * change.
 */
#include "app/TavoApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

#include "app/AboutDialog.h"
#include "app/AutoRunDialog.h"
#include "app/NewProjectDialog.h"
#include "app/ProjectDocument.h"
#include "app/UiServices.h"
#include "compiler/MnemonicFileListing.h"
#include "platform/ApplicationFolder.h"
#include "text/Messages.h"

namespace tavo::gui {
namespace {

// canonicalFilePath is empty for a file that does not exist, so the absolute path is used then.
// Comparing canonical forms lets a relative or linked path match an open project.
QString Canonical(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

// context_ holds references to frame_, mnemonicFilePath_ and running_, which are declared before
// it, so they exist when it is built. Its lambda builds fresh RunServices on each call.
TavoApp::TavoApp(UiServices& ui, QSettings& registry, std::string applicationFolder)
    : ui_(ui),
      recent_(registry),
      applicationFolder_(std::move(applicationFolder)),
      settingsPath_(JoinPath(applicationFolder_, kSettingsFileName)),
      frame_(std::make_unique<MainFrame>()),
      workerPrompt_(ui, UiPoster()),
      actions_(UiPoster()),
      context_{ui, *frame_, mnemonicFilePath_, running_, [this] { return RunServicesForScan(); }} {
  BuildCommands();
  frame_->SetApplication(this);
  frame_->SetCloseGuard([this] { return CloseAllProjects(); });
}

TavoApp::~TavoApp() {
  // The windows observe the documents: they go before the projects.
  projects_.clear();
  frame_.reset();
}

void TavoApp::BuildCommands() {
  commands_.On(cmd::kFileNew, [this] { NewProject(); });
  const auto open = [this] {
    const QString path = ui_.OpenFileName(frame_.get(), kProjectFilter, kProjectSuffix, QString());
    if (!path.isEmpty()) OpenProject(path);
  };
  commands_.On(cmd::kFileOpen, open);
  commands_.On(cmd::kOpenProject, open);
  commands_.On(cmd::kOpenMnemonicFile, [this] { OpenMnemonicFile(); });
  commands_.On(cmd::kFilePrintSetup, [this] {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    ui_.PageSetup(*printer_, frame_.get());
  });
  commands_.On(cmd::kAppAbout, [this] { RunAboutDialog(ui_, frame_.get()); });
  commands_.On(cmd::kAutoRunSettings, [this] { RunAutoRunDialog(settings_, settingsPath_, ui_, frame_.get()); });
  commands_.On(cmd::kAppExit, [this] { Exit(); });
  // One command per recent-file slot. The second callback is true only while the list has an entry
  // at that index, so with two paths only kFileMru1 and kFileMru1 + 1 pass it.
  for (int i = 0; i < RecentFileList::kSize; ++i) {
    commands_.On(cmd::kFileMru1 + i, [this, i] { OpenRecent(i); }, [this, i] { return i < recent_.Paths().size(); });
  }
}

void TavoApp::Start(const QStringList& arguments) {
  recent_.Load();
  frame_->SetRecentFiles(recent_.Paths());
  // The shared block exists before any project opens, so a scan started by auto-run below finds it
  // through RunServicesForScan.
  shared_.CreateBlock();
  ReadSettings();
  if (settings_.minimiseAtStart) {
    frame_->showMinimized();
  } else {
    frame_->show();
  }
  ProjectDocument* project = nullptr;
  // A command-line path wins over the recent list. A failed open leaves project null, which skips
  // auto-run.
  if (!arguments.isEmpty()) {
    project = OpenProject(arguments.front());
  } else if (!recent_.Paths().isEmpty()) {
    project = OpenProject(recent_.Paths().front());
  }
  // Auto-run: the project opened at start-up runs by itself when its program is up to
  // date; it never asks to compile, and an out-of-date one opens stopped.
  if (project && settings_.autoRun && project->Doc().compiledState == CompiledState::Compiled) {
    frame_->Dispatch(cmd::kRun);
  }
}

void TavoApp::ReadSettings() {
  // Reset first so that, when nothing is read, the defaults stay in force; the message then goes
  // both to a box and to stderr.
  settings_ = TavoSettings{};
  if (std::optional<TavoSettings> read = ReadSettingsFile(settingsPath_)) {
    settings_ = std::move(*read);
    return;
  }
  const MessageArgs args{std::string(kSettingsFileName)};
  ui_.Show(kMsgSettingsFileMissing, args, PromptIcon::Information);
  std::fprintf(stderr, "%s\n", FormatMessage(kMsgSettingsFileMissing, args).c_str());
}

std::unique_ptr<CRivo5Doc> TavoApp::NewDocument() const {
  auto doc = std::make_unique<CRivo5Doc>();
  doc->definitionFolder = applicationFolder_;
  return doc;
}

ProjectDocument* TavoApp::Adopt(std::unique_ptr<CRivo5Doc> doc) {
  projects_.push_back(std::make_unique<ProjectDocument>(std::move(doc), context_));
  ProjectDocument* project = projects_.back().get();
  // Closing must not destroy the ProjectDocument while it is still emitting its closed signal, so
  // the erase is queued to run later.
  connect(project, &ProjectDocument::saved, this, &TavoApp::RememberRecent);
  connect(
      project, &ProjectDocument::closed, this,
      [this](ProjectDocument* closed) {
        std::erase_if(projects_, [closed](const auto& p) { return p.get() == closed; });
      },
      Qt::QueuedConnection);
  project->CreateFrame(ViewKind::Ladder);
  return project;
}

ProjectDocument* TavoApp::NewProject() {
  // Cleared first so that OpenMnemonicFile can tell a finished dialog from a cancelled one.
  newProjectCreated_ = false;
  std::unique_ptr<CRivo5Doc> doc = NewDocument();
  if (!NewProjectWithDialog(*doc, ui_, frame_.get())) return nullptr;
  newProjectCreated_ = true;
  // Recorded before Adopt, because the unique_ptr is moved away there.
  RememberRecent(QString::fromStdString(doc->pathName));
  return Adopt(std::move(doc));
}

ProjectDocument* TavoApp::OpenProject(const QString& path) {
  const QString wanted = Canonical(path);
  // An already open project is only brought to the front, not read a second time.
  for (const auto& project : projects_) {
    if (Canonical(QString::fromStdString(project->Doc().pathName)) != wanted) continue;
    if (!project->Frames().empty()) frame_->Activate(project->Frames().front());
    return project.get();
  }
  std::unique_ptr<CRivo5Doc> doc = NewDocument();
  if (!doc->OnOpenDocument(path.toStdString(), ui_)) return nullptr;
  RememberRecent(path);
  return Adopt(std::move(doc));
}

void TavoApp::OpenRecent(int index) {
  // An index past the list's end does nothing.
  if (index >= recent_.Paths().size()) return;
  const QString path = recent_.Paths()[index];
  if (OpenProject(path)) return;
  // A project that cannot be opened leaves the list, as it always has.
  recent_.Remove(path);
  frame_->SetRecentFiles(recent_.Paths());
}

void TavoApp::RememberRecent(const QString& path) {
  if (path.isEmpty()) return;
  // Stored as an absolute path, so one file given by relative and absolute names makes one entry.
  recent_.Add(QFileInfo(path).absoluteFilePath());
  frame_->SetRecentFiles(recent_.Paths());
}

bool TavoApp::CloseAllProjects() {
  // Stops at the first refusal. Projects earlier in the list have already closed by then.
  for (const auto& project : projects_) {
    if (!project->Close()) return false;
  }
  return true;
}

void TavoApp::Exit() {
  if (!CloseAllProjects()) return;
  // The guard is cleared because the projects are already closed, so closing the frame must not
  // ask them again.
  frame_->SetCloseGuard({});
  frame_->close();
  QApplication::quit();
}

void TavoApp::OpenMnemonicFile() {
  const QString path =
      ui_.OpenFileName(frame_.get(), QStringLiteral("seq files (*.seq)"), QStringLiteral("seq"), QString());
  if (path.isEmpty()) return;
  // Kept in the member because ShowMnemonicFile reads it after NewProject. A cancelled new-project
  // dialog lists nothing.
  mnemonicFilePath_ = path.toStdString();
  newProjectCreated_ = false;
  ProjectDocument* project = NewProject();
  if (!project || !newProjectCreated_) return;
  ShowMnemonicFile();
}

void TavoApp::ShowMnemonicFile() {
  // Nothing is listed when the frame cannot show a mnemonic view.
  if (!frame_->ShowMnemonicView()) return;
  ProjectDocument* project = frame_->ActiveProject();
  project->Doc().mnemonicFileShown = 1;
  tavo::ShowMnemonicFile(mnemonicFilePath_, project->MnemonicSink(), ui_);
}

RunServices TavoApp::RunServicesForScan() {
  RunServices services;
  // A scan gets a null shared pointer when no block was created.
  services.shared = shared_.HasBlock() ? &shared_ : nullptr;
  services.actions = &actions_;
  services.prompt = &ui_;
  services.postToUi = UiPoster();
  return services;
}

PostToUi TavoApp::UiPoster() {
  // The call is queued on this object, so the task always runs later from its event loop, even
  // when it is posted from that thread itself.
  return [this](UiTask task) {
    QMetaObject::invokeMethod(this, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
  };
}

}  // namespace tavo::gui
