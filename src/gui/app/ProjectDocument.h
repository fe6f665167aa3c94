#pragma once
// One open project in the window program: the core document, its windows (one per
// view opened, numbered ":1", ":2" in their titles when there are several), the sink
// that reaches all of its mnemonic views, and the project's own commands (close,
// save, save as, compile, project information, I/O boards, retained memory).
#include <QObject>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "app/ChildFrame.h"
#include "app/CommandMap.h"
#include "app/RunControl.h"
#include "model/CRivo5Doc.h"
#include "views/MnemonicViews.h"

namespace tavo::gui {

class UiServices;
class MainFrame;

// What every project of the program shares.
struct AppContext {
  UiServices& ui;
  MainFrame& frame;
  // The kept mnemonic file, which the rebuild reads.
  const std::string& mnemonicFilePath;
  // The one project whose program runs.
  RunningProject& running;
  // What a run's scan thread may reach.
  std::function<RunServices()> runServices;
};

extern const QString kProjectFilter;
extern const QString kProjectSuffix;

class ProjectDocument final : public QObject, public ICommandTarget {
  Q_OBJECT

 public:
  ProjectDocument(std::unique_ptr<CRivo5Doc> doc, AppContext& app);
  ~ProjectDocument() override;

  CRivo5Doc& Doc() const { return *doc_; }
  MnemonicViews& MnemonicSink() { return mnemonicViews_; }
  const std::vector<ChildFrame*>& Frames() const { return frames_; }
  const CommandMap& Commands() const override { return commands_; }

  // A new window of this project showing a view of `kind`; the view's initial update
  // has run.
  ChildFrame* CreateFrame(ViewKind kind);
  // The first window showing a view of `kind`, or nullptr.
  ChildFrame* FindFrame(ViewKind kind) const;
  // Runs the view's initial update again (the mnemonic view compiles when asked to).
  void InitialUpdate(ChildFrame& frame);
  // Window titles: the document's title, with ":n" when the project has several.
  void UpdateTitles();

  // Before a window closes: the last one asks to save the changes. True: it may close.
  bool CanCloseFrame(ChildFrame* frame);
  void ForgetFrame(ChildFrame* frame);
  // SaveModified, then every window closed without asking again. False: kept open.
  bool Close();
  // Saves under the document's path name, asking for a name when the file does not
  // exist yet or is read-only, or always when `askName`.
  bool Save(bool askName);

 signals:
  // The last window is gone: the application drops the project.
  void closed(ProjectDocument* project);
  void titlesChanged();
  // Saved under `path`: it goes to the top of the recent files.
  void saved(const QString& path);

 private:
  void BuildCommands();
  // The commands of a window's view.
  void BuildFrameCommands(ChildFrame& frame);
  void Compile();
  void Rebuild();
  // The I/O board sheet; refused while the program runs.
  void EditBoardSettings();
  QWidget* CreateView(ViewKind kind);

  std::unique_ptr<CRivo5Doc> doc_;
  AppContext& app_;
  UiServices& ui_;
  MainFrame& mainFrame_;
  MnemonicViews mnemonicViews_;
  std::vector<ChildFrame*> frames_;
  CommandMap commands_;
  bool closing_ = false;
  bool destroying_ = false;
};

}  // namespace tavo::gui
