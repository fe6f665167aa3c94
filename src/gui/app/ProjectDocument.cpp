/*
 * Ties one core document to the MDI windows that show it and to the commands the project answers.
 * The constructor registers the project-wide commands. CreateFrame makes a view and registers that
 * window's own commands in the frame's CommandMap. It then gives the frame to MainFrame, renumbers
 * the titles and runs the view's initial update. Closing is coordinated by two flags: closing_
 * makes CanCloseFrame and Close stop asking to save, and destroying_ keeps ForgetFrame from
 * emitting closed or retitling while the destructor deletes the remaining windows.
 */
#include "app/ProjectDocument.h"

#include <QFileInfo>

#include "app/CommandCatalogue.h"
#include "app/MainFrame.h"
#include "app/ProjectInfoDialog.h"
#include "app/UiServices.h"
#include "compiler/LadderRebuild.h"
#include "editor/CRivo5View.h"
#include "editor/DeviceSheet.h"
#include "editor/LadderPrint.h"
#include "editor/RetainedMemoryDialog.h"
#include "editor/RunMonitor.h"
#include "editor/SearchCommands.h"
#include "editor/SystemParameterDialog.h"
#include "runtime/CRegisterTable.h"
#include "views/CCmtView.h"
#include "views/CMneView.h"

namespace tavo::gui {

// The ladder template's file filter and extension.
const QString kProjectFilter = QStringLiteral("Tavo データファイル(*.tav)");
const QString kProjectSuffix = QStringLiteral("tav");

ProjectDocument::ProjectDocument(std::unique_ptr<CRivo5Doc> doc, AppContext& app)
    : doc_(std::move(doc)), app_(app), ui_(app.ui), mainFrame_(app.frame) {
  BuildCommands();
}

ProjectDocument::~ProjectDocument() {
  // With closing_ set, CanCloseFrame lets each window go without a save prompt.
  closing_ = true;
  // destroying_ makes ForgetFrame only erase the frame, with no closed signal and no title update,
  // while the project is being torn down.
  destroying_ = true;
  // Windows still open (the program ends) go first: their views observe the document.
  for (ChildFrame* frame : std::vector<ChildFrame*>(frames_)) delete frame;
  // A run still going is stopped and joined by the document itself.
}

void ProjectDocument::BuildCommands() {
  // This predicate is used as the enabling rule for both compile commands, so neither can be
  // chosen while a run is not idle.
  const auto idle = [this] { return doc_->IsRunIdle(); };
  commands_.On(cmd::kFileClose, [this] { Close(); });
  commands_.On(cmd::kFileSave, [this] { Save(false); });
  commands_.On(cmd::kFileSaveAs, [this] { Save(true); });
  commands_.On(cmd::kCompile, [this] { Compile(); }, idle);
  commands_.On(cmd::kCompileByKey, [this] {
    // A compile started by key marks the document with origin 1, and the run monitor's hook uses
    // 2. A menu compile leaves the value as it was.
    doc_->compileOrigin = 1;
    Compile();
  }, idle);
  // Rebuild can be chosen only while mnemonicFileShown is non-zero. Rebuild() repeats that test
  // itself.
  commands_.On(cmd::kRebuild, [this] { Rebuild(); }, [this] { return doc_->mnemonicFileShown != 0; });
  commands_.On(cmd::kProjectInfo, [this] { RunProjectInfoDialog(*doc_, ui_, &mainFrame_); });
  // Enabled only when the program is not running and the run is idle, the same test
  // EditBoardSettings makes before opening the sheet.
  commands_.On(cmd::kBoardSettings, [this] { EditBoardSettings(); },
               [this] { return doc_->running == 0 && doc_->IsRunIdle(); });
  // The cells are the running program's own: changing them while it runs is the point.
  commands_.On(cmd::kRetainedMemory, [this] { RunRetainedMemoryDialog(doc_->compiledProgram, ui_, &mainFrame_); });
}

void ProjectDocument::EditBoardSettings() {
  // Refused while the program runs, as every change to the project is: marking it
  // modified would call the running program out of date.
  if (doc_->running != 0 || !doc_->IsRunIdle()) {
    ui_.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
    return;
  }
  // The document is marked modified only when the sheet reports a change by returning true.
  if (RunDeviceSheet(doc_->compiledProgram.boardSettings, ui_, &mainFrame_)) doc_->SetModified(1);
}

// compileRequested is set first because the mnemonic view's initial update compiles only when
// asked. An existing mnemonic window is activated and updated again; otherwise CreateFrame makes
// one and runs the update itself.
void ProjectDocument::Compile() {
  doc_->compileRequested = true;
  if (ChildFrame* frame = FindFrame(ViewKind::Mnemonic)) {
    mainFrame_.Activate(frame);
    InitialUpdate(*frame);
    return;
  }
  CreateFrame(ViewKind::Mnemonic);
}

void ProjectDocument::Rebuild() {
  // The function key runs this without the menu's enabling rule: the same test here.
  if (!doc_->mnemonicFileShown || app_.mnemonicFilePath.empty()) return;
  {
    // The inner braces end `step` before UpdateAllViews runs, so the views refresh after the
    // rebuild's edit step is over.
    EditStep step(*doc_);
    RebuildLadder(*doc_, app_.mnemonicFilePath, ui_, mnemonicViews_);
  }
  doc_->UpdateAllViews(UpdateHint::Full);
}

QWidget* ProjectDocument::CreateView(ViewKind kind) {
  switch (kind) {
    case ViewKind::Ladder: return new CRivo5View(*doc_);
    case ViewKind::Mnemonic: {
      auto* view = new CMneView(*doc_);
      // Each mnemonic view joins the sink and leaves it again when destroyed, so the sink holds no
      // pointer to a deleted view.
      mnemonicViews_.Add(view);
      connect(view, &QObject::destroyed, this, [this, view] { mnemonicViews_.Remove(view); });
      return view;
    }
    case ViewKind::Comment: return new CCmtView(*doc_, ui_);
  }
  // An unknown kind yields nullptr, and CreateFrame then returns nullptr without making a window.
  return nullptr;
}

ChildFrame* ProjectDocument::CreateFrame(ViewKind kind) {
  QWidget* view = CreateView(kind);
  if (!view) return nullptr;
  auto* frame = new ChildFrame(*this, kind, view);
  // The frame is appended before UpdateTitles so the numbering counts it. Its commands are
  // registered before MainFrame receives it, and the initial update runs last.
  frames_.push_back(frame);
  BuildFrameCommands(*frame);
  mainFrame_.AddFrame(frame);
  UpdateTitles();
  InitialUpdate(*frame);
  return frame;
}

void ProjectDocument::BuildFrameCommands(ChildFrame& frame) {
  CommandMap& c = frame.MutableCommands();
  switch (frame.Kind()) {
    case ViewKind::Ladder: {
      auto* view = static_cast<CRivo5View*>(frame.View());
      auto editing = std::make_shared<LadderCommands>(*doc_, ui_, *view);
      editing->Register(c);
      // The frame keeps the shared command objects, so they live as long as the window. The
      // connections below use the frame as context, so they end when the frame is destroyed.
      frame.Keep(editing);
      auto search = std::make_shared<SearchCommands>(*doc_, ui_, *view);
      search->Register(c);
      frame.Keep(search);
      connect(view, &CRivo5View::editCellRequested, &frame, [e = editing.get()] { e->EditCell(); });
      connect(view, &CRivo5View::insertRequested, &frame, [e = editing.get()] { e->InsertKey(); });
      connect(view, &CRivo5View::deleteRequested, &frame, [e = editing.get()] { e->DeleteKey(); });
      connect(view, &CRivo5View::statusChanged, &frame, [this, f = &frame](const QString& state, const QString& rc) {
        // Only the active window's ladder view may write the shared status panes.
        if (mainFrame_.ActiveFrame() != f) return;
        mainFrame_.SetPaneText(kPaneEditState, state);
        mainFrame_.SetPaneText(kPaneRowColumn, rc);
      });
      c.On(cmd::kFilePrint, [this, view] { OnLadderPrint(*doc_, ui_, view); });
      c.On(cmd::kFilePrintDirect, [this, view] { OnLadderPrint(*doc_, ui_, view); });
      c.On(cmd::kFilePrintPreview, [this, view] { OnLadderPrintPreview(*doc_, ui_, view); });
      c.On(cmd::kSystemParameters,
           [this, view] { RunSystemParameterDialog(doc_->RegisterTable().systemParameters, ui_, view); });
      c.On(cmd::kShowComments, [this] { mainFrame_.ShowCommentView(); });
      c.On(cmd::kShowCommentsAlt, [this] { mainFrame_.ShowCommentView(); });
      RunMonitor::Hooks hooks;
      // A compile requested from the run monitor marks origin 2, compiles, then shows the result
      // for the document's title.
      hooks.compile = [this] {
        doc_->compileOrigin = 2;
        Compile();
        mainFrame_.ShowCompileResult(QString::fromStdString(doc_->GetTitle()));
      };
      hooks.raise = [this, f = &frame] { mainFrame_.Activate(f); };
      hooks.services = app_.runServices;
      auto monitor = std::make_shared<RunMonitor>(*doc_, ui_, *view, app_.running, std::move(hooks));
      monitor->Register(c);
      frame.Keep(monitor);
      connect(monitor.get(), &RunMonitor::statisticsChanged, &mainFrame_, &MainFrame::SetRunStatistics);
      for (int id = cmd::kOnColourFirst; id <= cmd::kOnColourLast; ++id) {
        // One command per colour id from kOnColourFirst to kOnColourLast, with no enabling rule.
        // It is checked when the view's current colour equals that id.
        c.On(id, [view, id] { view->SetOnColour(id); }, {}, [view, id] { return view->OnColour() == id; });
      }
      break;
    }
    case ViewKind::Mnemonic: {
      auto* mne = static_cast<CMneView*>(frame.View());
      c.On(cmd::kFilePrint, [this, mne] { mne->OnFilePrint(ui_); });
      c.On(cmd::kFilePrintDirect, [this, mne] { mne->OnFilePrint(ui_); });
      c.On(cmd::kFilePrintPreview, [this, mne] { mne->OnFilePrintPreview(ui_); });
      c.On(cmd::kEditCopy, [mne] { mne->OnEditCopy(); }, [mne] { return mne->CanCopy(); });
      break;
    }
    case ViewKind::Comment: {
      auto* list = static_cast<CCmtView*>(frame.View());
      const auto selected = [list] { return list->HasSelection(); };
      c.On(cmd::kCommentAdd, [list] { list->OnAdd(); });
      c.On(cmd::kCommentEdit, [list] { list->OnEdit(); }, selected);
      c.On(cmd::kCommentDelete, [list] { list->OnDelete(); }, selected);
      c.On(cmd::kFilePrint, [this, list] { list->OnFilePrint(ui_); });
      c.On(cmd::kFilePrintDirect, [this, list] { list->OnFilePrint(ui_); });
      c.On(cmd::kFilePrintPreview, [this, list] { list->OnFilePrintPreview(ui_); });
      break;
    }
  }
}

// Searches in creation order, so with two ladder windows the older one is returned.
ChildFrame* ProjectDocument::FindFrame(ViewKind kind) const {
  for (ChildFrame* frame : frames_) {
    if (frame->Kind() == kind) return frame;
  }
  return nullptr;
}

// A ladder view has no initial update here; only mnemonic and comment views are refreshed.
void ProjectDocument::InitialUpdate(ChildFrame& frame) {
  if (frame.Kind() == ViewKind::Mnemonic) static_cast<CMneView*>(frame.View())->InitialUpdate(mnemonicViews_, ui_);
  if (frame.Kind() == ViewKind::Comment) static_cast<CCmtView*>(frame.View())->InitialUpdate();
}

void ProjectDocument::UpdateTitles() {
  const QString title = QString::fromStdString(doc_->GetTitle());
  const bool numbered = frames_.size() > 1;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    // Titles are numbered by position: title "abc" with three windows gives "abc:1", "abc:2" and
    // "abc:3", and with one window just "abc". ForgetFrame calls this after a window closes, so
    // the remaining windows are renumbered.
    frames_[i]->setWindowTitle(numbered ? QStringLiteral("%1:%2").arg(title).arg(i + 1) : title);
  }
  emit titlesChanged();
}

bool ProjectDocument::CanCloseFrame(ChildFrame*) {
  // Only the last window of a project that is not already closing prompts to save.
  if (closing_ || frames_.size() > 1) return true;
  // SaveModified gets Save(false) as its save action. A declined or failed save returns false,
  // which keeps the window open.
  if (!doc_->SaveModified(ui_, [this] { return Save(false); })) return false;
  closing_ = true;
  return true;
}

void ProjectDocument::ForgetFrame(ChildFrame* frame) {
  // The frame is erased first so the empty test below sees the remaining windows.
  std::erase(frames_, frame);
  if (destroying_) return;
  if (frames_.empty()) {
    closing_ = true;
    // Once the last window is gone, closed tells the application to drop this project.
    emit closed(this);
    return;
  }
  UpdateTitles();
}

bool ProjectDocument::Close() {
  // The save prompt is skipped when closing already started. closing_ is then set before the
  // windows close so none of them asks again.
  if (!closing_ && !doc_->SaveModified(ui_, [this] { return Save(false); })) return false;
  closing_ = true;
  // The loop walks a copy of frames_, so it is unaffected if windows are erased while they close.
  for (ChildFrame* frame : std::vector<ChildFrame*>(frames_)) frame->close();
  return true;
}

bool ProjectDocument::Save(bool askName) {
  std::string path = doc_->pathName;
  const QFileInfo file(QString::fromStdString(path));
  // A name is asked for when askName is set, the path is empty, or the file is missing or not
  // writable. The file dialog starts at the current path.
  if (askName || path.empty() || !file.exists() || !file.isWritable()) {
    const QString chosen = ui_.SaveFileName(&mainFrame_, kProjectFilter, kProjectSuffix, file.filePath());
    // Cancelling the name dialog returns false and saves nothing.
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
  }
  if (!doc_->OnSaveDocument(path, ui_)) return false;
  // Titles are rebuilt because the document's title can change with a new path, and saved carries
  // the path actually written.
  UpdateTitles();
  emit saved(QString::fromStdString(path));
  return true;
}

}  // namespace tavo::gui
