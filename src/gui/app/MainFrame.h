#pragma once
// The main window: the MDI area with the project windows, the menu of the active
// view, the three ladder toolbars of which the function-key page shows one, and the
// status bar. Menus, toolbars, accelerators and function keys send command ids; the
// frame hands each id to the active window, its project, itself and the application,
// in that order.
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "app/ChildFrame.h"
#include "app/CommandCatalogue.h"
#include "app/CommandMap.h"

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace tavo::gui {

class ProjectDocument;

class MainFrame final : public QMainWindow, public ICommandTarget {
  Q_OBJECT

 public:
  explicit MainFrame(QWidget* parent = nullptr);
  ~MainFrame() override;

  // The application's commands: the last handler asked.
  void SetApplication(ICommandTarget* application) { application_ = application; }
  // Asked before the main window closes; false keeps it open.
  void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
  // The recent files the File menu lists, newest first.
  void SetRecentFiles(const QStringList& paths);

  // --- project windows ---
  void AddFrame(ChildFrame* frame);
  void Activate(ChildFrame* frame);
  ChildFrame* ActiveFrame() const;
  std::vector<ChildFrame*> Frames() const;
  ProjectDocument* ActiveProject() const;
  QMdiArea* MdiArea() const { return mdi_; }

  // Activates the active project's window of `kind`, or opens one; nullptr when no
  // project window is active (or the view cannot be shown).
  ChildFrame* ShowView(ViewKind kind);
  ChildFrame* ShowLadderView() { return ShowView(ViewKind::Ladder); }
  ChildFrame* ShowMnemonicView() { return ShowView(ViewKind::Mnemonic); }
  ChildFrame* ShowCommentView() { return ShowView(ViewKind::Comment); }
  // The mnemonic view, then, after a good compile, the first shown window titled
  // fileName + ":1" brought to the top.
  void ShowCompileResult(const QString& fileName);

  // --- status bar ---
  void ClearStatusPanes();
  // The panes of the active window: the ladder view's texts, empty for other views.
  void ShowPanesOf(ChildFrame* frame);
  void SetPaneText(int paneId, const QString& text);
  QString PaneText(int paneId) const;
  // The cycle statistics of a running program; empty hides them.
  void SetRunStatistics(const QString& text);
  QString RunStatistics() const;

  // --- commands ---
  const CommandMap& Commands() const override { return commands_; }
  void Dispatch(int id);
  bool IsCommandEnabled(int id) const;
  bool IsCommandChecked(int id) const;
  // Refreshes the enabled and checked state of the toolbars and the accelerators.
  void UpdateCommandUi();

  // --- function-key page ---
  int FunctionKeyPage() const { return page_; }
  QToolBar* Toolbar(int page) const { return toolbars_.at(page - 1); }
  MenuResource CurrentMenu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCommands();
  void BuildToolbars();
  void BuildStatusBar();
  void BuildAccelerators();
  void BuildMenu(MenuResource resource);
  void FillMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void AddRecentFiles(QMenu* menu, const MenuItem& placeholder);
  void RefreshMenu(QMenu* menu);
  void FillWindowList(QMenu* menu);
  void OnActiveFrameChanged();
  void UpdateTitle();
  void AdvancePage();
  QAction* CommandAction(int id, const QString& text, QObject* owner);
  const CommandEntry* FindHandler(int id) const;
  void RunFunctionKey(int id);
  void NewWindow();
  void ArrangeIcons();

  QMdiArea* mdi_ = nullptr;
  std::array<QToolBar*, 3> toolbars_{};
  std::vector<QAction*> toolbarActions_;
  std::vector<QAction*> accelerators_;
  QLabel* idlePane_ = nullptr;
  QLabel* onOffPane_ = nullptr;
  QLabel* rowColumnPane_ = nullptr;
  QLabel* statisticsPane_ = nullptr;
  ICommandTarget* application_ = nullptr;
  std::function<bool()> closeGuard_;
  QStringList recentFiles_;
  CommandMap commands_;
  MenuResource menu_ = MenuResource::NoProject;
  int page_ = 1;
  // A page switch happened and its key or button is still down (one per process).
  bool pageKeyHeld_ = false;
};

}  // namespace tavo::gui
