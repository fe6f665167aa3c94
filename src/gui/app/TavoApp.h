#pragma once
// The application object: starts the program, keeps the open projects, the settings
// file, the recent files and the shared block, and handles the application-wide
// commands (new, open, open mnemonic file, recent files, about, auto-run settings,
// printer setup, exit).
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandMap.h"
#include "app/GuiSystemActions.h"
#include "app/ProjectDocument.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"
#include "app/TavoSettings.h"
#include "model/CRivo5Doc.h"
#include "platform/DeferredPrompt.h"
#include "runtime/CSharedRegisters.h"

class QPrinter;

namespace tavo::gui {

class ProjectDocument;
class UiServices;

class TavoApp final : public QObject, public ICommandTarget {
  Q_OBJECT

 public:
  // `registry` holds the recent files; `applicationFolder` is where the definition
  // files and tavo.def lie and below which projects are created.
  TavoApp(UiServices& ui, QSettings& registry, std::string applicationFolder);
  ~TavoApp() override;

  // The start-up: recent files, the shared block, tavo.def, the main window, then the
  // project named on the command line or the most recent one. `arguments` without the
  // program's own name.
  void Start(const QStringList& arguments);

  MainFrame& Frame() { return *frame_; }
  const CommandMap& Commands() const override { return commands_; }
  const std::vector<std::unique_ptr<ProjectDocument>>& Projects() const { return projects_; }
  const TavoSettings& Settings() const { return settings_; }
  const std::string& SettingsPath() const { return settingsPath_; }
  const QStringList& RecentFiles() const { return recent_.Paths(); }
  const std::string& MnemonicFilePath() const { return mnemonicFilePath_; }
  const RunningProject& Running() const { return running_; }
  CSharedRegisters& Shared() { return shared_; }

  // Creates a project through the new-project dialog and opens its ladder window.
  ProjectDocument* NewProject();
  // Opens a project file (an open one is only activated); nullptr when it cannot be
  // read (the message was shown).
  ProjectDocument* OpenProject(const QString& path);
  // Asks every project to close (saving its changes); false when one refused.
  bool CloseAllProjects();
  // Open mnemonic file: choose a .seq, start a new project and list the file.
  void OpenMnemonicFile();
  // Lists the kept mnemonic file in the active project's mnemonic views.
  void ShowMnemonicFile();

  // Runs a task on the user-interface thread (from any thread).
  PostToUi UiPoster();
  // Messages from the scan thread: shown on the user-interface thread.
  IUserPrompt& WorkerPrompt() { return workerPrompt_; }

 private:
  void BuildCommands();
  void ReadSettings();
  ProjectDocument* Adopt(std::unique_ptr<CRivo5Doc> doc);
  std::unique_ptr<CRivo5Doc> NewDocument() const;
  void OpenRecent(int index);
  void RememberRecent(const QString& path);
  void Exit();
  RunServices RunServicesForScan();

  UiServices& ui_;
  RecentFileList recent_;
  std::string applicationFolder_;
  std::string settingsPath_;
  TavoSettings settings_;
  CSharedRegisters shared_;
  std::string mnemonicFilePath_;
  bool newProjectCreated_ = false;
  std::unique_ptr<MainFrame> frame_;
  DeferredPrompt workerPrompt_;
  GuiSystemActions actions_;
  RunningProject running_;
  AppContext context_;
  std::vector<std::unique_ptr<ProjectDocument>> projects_;
  CommandMap commands_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace tavo::gui
