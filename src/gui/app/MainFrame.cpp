/*
 * Runs the MDI main window. Menus, toolbars, accelerators and function keys all become actions
 * that carry a command id and call Dispatch, which looks the id up along the chain: active frame,
 * its project, this frame, then the application. Enabled and checked states are polled every 200
 * ms for toolbars and accelerators, and on aboutToShow for menus. Activating another child window
 * rebuilds the menu bar for its view kind and refreshes the panes and the title. An
 * application-wide event filter turns Ctrl or the right mouse button into a switch to the next of
 * three toolbar and function-key pages.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/ProjectDocument.h"
#include "app/ToolbarIcons.h"
#include "editor/CRivo5View.h"

namespace tavo::gui {
namespace {

constexpr int kCommandUiPeriodMs = 200;

int IdOf(const QAction* action) { return action->data().toInt(); }

}  // namespace

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("TAVO"));
  // The window starts at 17/20 of the screen's available area: 1920 by 1040 gives 1632 by 884.
  // With no primary screen the default size stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    resize(available.width() * 17 / 20, available.height() * 17 / 20);
  }
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { OnActiveFrameChanged(); });
  BuildCommands();
  BuildToolbars();
  BuildStatusBar();
  BuildAccelerators();
  BuildMenu(MenuResource::NoProject);
  ClearStatusPanes();
  // The filter sees the events of every object in the application, so Ctrl and the right button
  // switch pages whichever widget has focus. The destructor removes the filter again.
  qApp->installEventFilter(this);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainFrame::UpdateCommandUi);
  timer->start(kCommandUiPeriodMs);
}

MainFrame::~MainFrame() { qApp->removeEventFilter(this); }

// --- commands ---

void MainFrame::BuildCommands() {
  commands_.On(cmd::kShowLadder, [this] { ShowLadderView(); });
  commands_.On(cmd::kShowLadderAlt, [this] { ShowLadderView(); });
  commands_.On(cmd::kShowMnemonic, [this] { ShowMnemonicView(); });
  commands_.On(cmd::kWindowNew, [this] { NewWindow(); }, [this] { return ActiveFrame() != nullptr; });
  commands_.On(cmd::kWindowCascade, [this] { mdi_->cascadeSubWindows(); });
  commands_.On(cmd::kWindowTile, [this] { mdi_->tileSubWindows(); });
  commands_.On(cmd::kWindowArrange, [this] { ArrangeIcons(); });
  commands_.On(
      cmd::kViewToolbar, [this] { Toolbar(page_)->setVisible(!Toolbar(page_)->isVisible()); }, {},
      [this] { return Toolbar(page_)->isVisible(); });
  commands_.On(
      cmd::kViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }, {},
      [this] { return statusBar()->isVisible(); });
  // Function keys are enabled only while a ladder window is active; RunFunctionKey then picks the
  // command by page.
  const auto onLadder = [this] { return ActiveFrame() && ActiveFrame()->Kind() == ViewKind::Ladder; };
  for (int id = cmd::kFunctionKeyF2; id <= cmd::kFunctionKeyF12; ++id) {
    commands_.On(id, [this, id] { RunFunctionKey(id); }, onLadder);
  }
}

const CommandEntry* MainFrame::FindHandler(int id) const {
  ChildFrame* frame = ActiveFrame();
  // The first map that has the id wins, even when its entry is disabled: Dispatch then does
  // nothing instead of trying the next target. Null entries are skipped; with no active frame,
  // both the frame and the project are null.
  const ICommandTarget* chain[] = {frame, frame ? &frame->Project() : nullptr, this, application_};
  for (const ICommandTarget* target : chain) {
    if (!target) continue;
    if (const CommandEntry* entry = target->Commands().Find(id)) return entry;
  }
  return nullptr;
}

void MainFrame::Dispatch(int id) {
  const CommandEntry* entry = FindHandler(id);
  // A command with no handler, or a disabled one, is dropped without notice.
  if (!entry || (entry->enabled && !entry->enabled())) return;
  entry->run();
}

bool MainFrame::IsCommandEnabled(int id) const {
  const CommandEntry* entry = FindHandler(id);
  return entry && (!entry->enabled || entry->enabled());
}

bool MainFrame::IsCommandChecked(int id) const {
  const CommandEntry* entry = FindHandler(id);
  return entry && entry->checked && entry->checked();
}

void MainFrame::RunFunctionKey(int id) {
  // A function key runs its command's handler even when the command's menu item is
  // disabled; the handler itself refuses what it must.
  const int target = FunctionKeyCommand(id, page_);
  if (target == 0) return;
  if (const CommandEntry* entry = FindHandler(target)) entry->run();
}

// The id is stored in the action's data, which IdOf and RefreshMenu read back; an action without
// data is not treated as a command.
QAction* MainFrame::CommandAction(int id, const QString& text, QObject* owner) {
  auto* action = new QAction(text, owner);
  action->setData(id);
  action->setStatusTip(StatusText(id));
  connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
  return action;
}

void MainFrame::UpdateCommandUi() {
  for (QAction* action : toolbarActions_) action->setEnabled(IsCommandEnabled(IdOf(action)));
  for (QAction* action : accelerators_) action->setEnabled(IsCommandEnabled(IdOf(action)));
}

// --- toolbars and the function-key page ---

void MainFrame::BuildToolbars() {
  // Toolbars are named 162, 163 and 164 for pages 1 to 3; only page 1 is visible at start.
  for (int page = 1; page <= 3; ++page) {
    auto* bar = new QToolBar(QString::number(161 + page), this);
    bar->setObjectName(QString::number(161 + page));
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    bar->setIconSize(QSize(32, 26));
    for (int id : ToolbarButtons(page)) {
      QAction* action = CommandAction(id, StatusText(id), bar);
      action->setIcon(ToolbarIcon(id));
      action->setToolTip(StatusText(id));
      bar->addAction(action);
      toolbarActions_.push_back(action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(page == 1);
    toolbars_[page - 1] = bar;
  }
}

void MainFrame::AdvancePage() {
  // Only one page toolbar is shown at a time, and it takes the visibility of the previous one, so
  // a hidden toolbar stays hidden across switches.
  const bool shown = Toolbar(page_)->isVisible();
  Toolbar(page_)->setVisible(false);
  page_ = page_ % 3 + 1;
  Toolbar(page_)->setVisible(shown);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool keyEvent = type == QEvent::KeyPress || type == QEvent::KeyRelease;
  const auto* key = keyEvent ? static_cast<QKeyEvent*>(event) : nullptr;
  const bool ctrlKey = key && key->key() == Qt::Key_Control;
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick;
  const bool rightButton = mouse && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
  // pageKeyHeld_ makes one hold worth one page step. Auto-repeated Ctrl presses find it set and do
  // nothing, and only a Ctrl release that is not auto-repeat, or a right-button release, clears
  // it.
  if ((ctrlKey && type == QEvent::KeyRelease && !key->isAutoRepeat()) ||
      (rightButton && type == QEvent::MouseButtonRelease)) {
    pageKeyHeld_ = false;
  } else if (!pageKeyHeld_ && ((ctrlKey && type == QEvent::KeyPress) ||
                               (rightButton && type != QEvent::MouseButtonRelease))) {
    pageKeyHeld_ = true;
    AdvancePage();
  }
  // The event is passed on to the base filter and is not consumed here, so typing and clicking
  // still reach their widgets.
  return QMainWindow::eventFilter(watched, event);
}

// --- status bar ---

void MainFrame::BuildStatusBar() {
  // The idle message takes the stretching part of the bar. The run-statistics pane stays hidden
  // until SetRunStatistics gets non-empty text.
  idlePane_ = new QLabel(StatusText(cmd::kIdleMessage));
  statusBar()->addWidget(idlePane_, 1);
  const auto pane = [this](int id, int width) {
    auto* label = new QLabel;
    label->setObjectName(QString::number(id));
    label->setMinimumWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    statusBar()->addPermanentWidget(label);
    return label;
  };
  statisticsPane_ = new QLabel;
  statisticsPane_->setVisible(false);
  statusBar()->addPermanentWidget(statisticsPane_);
  onOffPane_ = pane(kPaneEditState, 70);
  rowColumnPane_ = pane(kPaneRowColumn, 100);
}

void MainFrame::ShowPanesOf(ChildFrame* frame) {
  // Only ladder views (CRivo5View) have edit-state and row/column texts; any other view, or no
  // frame, clears both panes.
  auto* ladder = frame ? qobject_cast<CRivo5View*>(frame->View()) : nullptr;
  if (!ladder) {
    ClearStatusPanes();
    return;
  }
  SetPaneText(kPaneEditState, ladder->EditStateText());
  SetPaneText(kPaneRowColumn, ladder->RowColumnText());
}

void MainFrame::ClearStatusPanes() {
  onOffPane_->clear();
  rowColumnPane_->clear();
}

void MainFrame::SetPaneText(int paneId, const QString& text) {
  if (paneId == kPaneEditState) onOffPane_->setText(text);
  if (paneId == kPaneRowColumn) rowColumnPane_->setText(text);
}

void MainFrame::SetRunStatistics(const QString& text) {
  statisticsPane_->setText(text);
  statisticsPane_->setVisible(!text.isEmpty());
}

QString MainFrame::RunStatistics() const { return statisticsPane_->text(); }

QString MainFrame::PaneText(int paneId) const {
  if (paneId == kPaneEditState) return onOffPane_->text();
  if (paneId == kPaneRowColumn) return rowColumnPane_->text();
  return {};
}

// --- accelerators and menus ---

void MainFrame::BuildAccelerators() {
  for (const Accelerator& acc : Accelerators()) {
    // Shortcut actions have no text and sit on the main window with WindowShortcut context, so
    // they fire whichever child window has focus.
    QAction* action = CommandAction(acc.id, QString(), this);
    action->setShortcut(acc.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    accelerators_.push_back(action);
  }
}

void MainFrame::BuildMenu(MenuResource resource) {
  menu_ = resource;
  // The whole menu bar is rebuilt. menu_ remembers the resource so SetRecentFiles can rebuild the
  // same one.
  menuBar()->clear();
  for (const MenuItem& popup : MenuOf(resource)) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
    FillMenu(menu, popup.items);
  }
}

void MainFrame::FillMenu(QMenu* menu, const std::vector<MenuItem>& items) {
  // Every menu and submenu refreshes its enabled and checked states each time it is about to show.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshMenu(menu); });
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (item.IsPopup()) {
      FillMenu(menu->addMenu(QString::fromUtf8(item.text)), item.items);
    } else if (item.id == cmd::kFileMru1) {
      AddRecentFiles(menu, item);
    } else {
      menu->addAction(CommandAction(item.id, QString::fromUtf8(item.text), menu));
    }
  }
  // The window menu is recognised by its first entry being the new-window command; RefreshMenu
  // then appends the window list to it.
  if (!items.empty() && items.front().id == cmd::kWindowNew) menu->setProperty("windowList", true);
}

void MainFrame::AddRecentFiles(QMenu* menu, const MenuItem& placeholder) {
  // With no recent files the menu text is shown disabled, so the menu keeps its entry.
  if (recentFiles_.isEmpty()) {
    QAction* action = menu->addAction(QString::fromUtf8(placeholder.text));
    action->setEnabled(false);
    return;
  }
  // Shows at most four files, with ids 57616 to 57619; the second file reads "&2 path", so key 2
  // selects it.
  for (int i = 0; i < recentFiles_.size() && i < 4; ++i) {
    menu->addAction(CommandAction(cmd::kFileMru1 + i, QStringLiteral("&%1 %2").arg(i + 1).arg(recentFiles_[i]), menu));
  }
}

void MainFrame::SetRecentFiles(const QStringList& paths) {
  recentFiles_ = paths;
  BuildMenu(menu_);
}

void MainFrame::RefreshMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->menu() || action->isSeparator() || !action->data().isValid()) continue;
    const int id = IdOf(action);
    action->setEnabled(IsCommandEnabled(id));
    // Whether an item is a check item follows its current handler, so the same id can be a plain
    // item in one view and a checked one in another.
    const bool checkable = FindHandler(id) && FindHandler(id)->checked;
    action->setCheckable(checkable);
    if (checkable) action->setChecked(IsCommandChecked(id));
  }
  if (menu->property("windowList").toBool()) FillWindowList(menu);
}

void MainFrame::FillWindowList(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->property("windowEntry").toBool()) delete action;
  }
  const std::vector<ChildFrame*> frames = Frames();
  if (frames.empty()) return;
  QAction* separator = menu->addSeparator();
  separator->setProperty("windowEntry", true);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ChildFrame* frame = frames[i];
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(frame->windowTitle()));
    action->setProperty("windowEntry", true);
    action->setCheckable(true);
    action->setChecked(frame == ActiveFrame());
    connect(action, &QAction::triggered, this, [this, frame] { Activate(frame); });
  }
}

// --- project windows ---

void MainFrame::AddFrame(ChildFrame* frame) {
  mdi_->addSubWindow(frame);
  // A new window takes most of the area, stepped down from the others as a cascade.
  const int step = 24 * static_cast<int>(mdi_->subWindowList().size() - 1) % 240;
  const QSize area = mdi_->viewport()->size();
  frame->resize(std::max(400, area.width() * 4 / 5), std::max(300, area.height() * 4 / 5));
  frame->move(step, step);
  // Several windows share one project, so UniqueConnection keeps one title connection per project.
  connect(&frame->Project(), &ProjectDocument::titlesChanged, this, &MainFrame::UpdateTitle,
          Qt::UniqueConnection);
  // Deferred with a zero timer, so the update runs from the event loop after the window's
  // destruction has finished.
  connect(frame, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { OnActiveFrameChanged(); }); });
  frame->show();
  Activate(frame);
}

void MainFrame::Activate(ChildFrame* frame) {
  if (frame->isMinimized()) frame->showNormal();
  mdi_->setActiveSubWindow(frame);
  frame->widget()->setFocus();
  OnActiveFrameChanged();
}

ChildFrame* MainFrame::ActiveFrame() const { return qobject_cast<ChildFrame*>(mdi_->activeSubWindow()); }

std::vector<ChildFrame*> MainFrame::Frames() const {
  std::vector<ChildFrame*> frames;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* frame = qobject_cast<ChildFrame*>(window)) frames.push_back(frame);
  }
  return frames;
}

ProjectDocument* MainFrame::ActiveProject() const {
  ChildFrame* frame = ActiveFrame();
  return frame ? &frame->Project() : nullptr;
}

ChildFrame* MainFrame::ShowView(ViewKind kind) {
  ProjectDocument* project = ActiveProject();
  if (!project) return nullptr;
  // An existing window of that kind in the active project is reused, and only otherwise does the
  // project create one. With no active project nothing happens and null is returned.
  if (ChildFrame* frame = project->FindFrame(kind)) {
    Activate(frame);
    return frame;
  }
  return project->CreateFrame(kind);
}

void MainFrame::ShowCompileResult(const QString& fileName) {
  ShowMnemonicView();
  ProjectDocument* project = ActiveProject();
  // After the mnemonic view is shown, a compiled project's window titled "<fileName>:1" is raised
  // unless it is minimised; only the first such window is raised.
  if (!project || project->Doc().compiledState != CompiledState::Compiled) return;
  const QString title = fileName + QStringLiteral(":1");
  for (ChildFrame* frame : Frames()) {
    if (frame->isMinimized() || frame->windowTitle() != title) continue;
    frame->raise();
    return;
  }
}

void MainFrame::NewWindow() {
  ChildFrame* active = ActiveFrame();
  if (active) active->Project().CreateFrame(active->Kind());
}

void MainFrame::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the MDI area.
  int x = 0;
  for (ChildFrame* frame : Frames()) {
    if (!frame->isMinimized()) continue;
    frame->move(x, mdi_->viewport()->height() - frame->height());
    x += frame->width();
  }
}

void MainFrame::OnActiveFrameChanged() {
  ChildFrame* frame = ActiveFrame();
  MenuResource wanted = MenuResource::NoProject;
  if (frame) {
    switch (frame->Kind()) {
      case ViewKind::Ladder: wanted = MenuResource::Ladder; break;
      case ViewKind::Mnemonic: wanted = MenuResource::Mnemonic; break;
      case ViewKind::Comment: wanted = MenuResource::Comment; break;
    }
  }
  ShowPanesOf(frame);
  // Menus are rebuilt only when the view kind changes, since BuildMenu clears the whole menu bar.
  if (wanted != menu_) BuildMenu(wanted);
  UpdateTitle();
  UpdateCommandUi();
}

void MainFrame::UpdateTitle() {
  ChildFrame* frame = ActiveFrame();
  if (!frame) {
    setWindowTitle(QStringLiteral("TAVO"));
    return;
  }
  const QString title = frame->windowTitle();
  setWindowTitle(frame->isMaximized() ? QStringLiteral("TAVO - [%1]").arg(title) : QStringLiteral("TAVO - %1").arg(title));
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // Without a close guard the window closes; a guard returning false keeps it open.
  if (closeGuard_ && !closeGuard_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace tavo::gui
