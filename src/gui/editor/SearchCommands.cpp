/*
 * Carries out the ladder view's jump, search and replace commands. Each command opens a modal
 * dialog through ui_. The search and replace dialogs call back into FindNext, ReplaceFindNext,
 * ReplaceOne and ReplaceAll while they stay open. A found cell is shown by MoveTo, which places
 * the cursor, clears the anchor and scrolls when needed. Names that are searched go into history_,
 * which later dialogs offer. Replacing first checks the names and that the run is idle, and only
 * then changes the document.
 */
#include "editor/SearchCommands.h"

#include <QComboBox>

#include "app/CommandCatalogue.h"
#include "app/CommandMap.h"
#include "app/UiServices.h"
#include "editor/DialogFields.h"
#include "editor/JumpDialog.h"
#include "editor/ReplaceDialog.h"
#include "editor/SearchDialog.h"
#include "editor/SheetPainter.h"
#include "text/Sjis.h"

namespace tavo::gui {
namespace {

constexpr int kJumpCommand = 32821;
constexpr int kMsgSearchNameEmpty = 41480;
constexpr int kMsgSearchNotFound = 41481;
constexpr int kMsgReplaceNotFound = 41475;
constexpr int kMsgAskReplaceAll = 41477;
constexpr int kMsgReplacedAll = 41478;
constexpr int kMsgNothingReplaced = 41479;
// The jump puts its row this many rows below the top of the view.
constexpr int kJumpRowsAbove = 3;

}  // namespace

void SearchCommands::Register(CommandMap& commands) {
  commands.On(kJumpCommand, [this] { Jump(); });
  commands.On(cmd::kEditFind, [this] { Search(); });
  // The replace command is enabled only while the document is not running.
  commands.On(cmd::kEditReplace, [this] { Replace(); }, [this] { return doc_.running == 0; });
}

void SearchCommands::Jump() {
  JumpDialog dialog(view_.Widget());
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  // The cursor uses the sheet's row numbers, which are one more than the view rows. For example, a
  // target of 10 scrolls the view to row 7 and puts the cursor on row 11, keeping the current
  // column.
  const int target = JumpTargetRow(doc_.GetLastRow(), dialog.Choice(), dialog.Row());
  view_.ScrollToRow(target - kJumpRowsAbove);
  view_.SetCursor(view_.State().cursorColumn, target + 1);
  view_.SetAnchor(0, 0);
  view_.Repaint(UpdateHint::Repaint);
}

void SearchCommands::Search() {
  SearchDialog dialog(history_, view_.Widget());
  // The callbacks hold the dialog by reference; this works because Exec blocks until the dialog
  // closes.
  dialog.onFindNext = [this, &dialog] { FindNext(dialog); };
  ui_.Exec(dialog);
}

void SearchCommands::Replace() {
  ReplaceDialog dialog(history_, view_.Widget());
  dialog.onFindNext = [this, &dialog] { ReplaceFindNext(dialog); };
  dialog.onReplace = [this, &dialog] { ReplaceOne(dialog); };
  dialog.onReplaceAll = [this, &dialog] { ReplaceAll(dialog); };
  ui_.Exec(dialog);
}

bool SearchCommands::RefusedWhileRunning() {
  // A function key opens the dialog even while the program runs; the sheet stays locked.
  if (doc_.running == 0 && doc_.IsRunIdle()) return false;
  ui_.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
  return true;
}

// Cell rows are one more than view rows, so row - 1 is the cell's view row. The view scrolls
// vertically, putting that row at the top, only when the row is above the first visible row or at
// or below the last. It scrolls horizontally to column - 1 when that column is at or left of the
// first visible column, or at or right of the last.
void SearchCommands::MoveTo(int index) {
  const CCell* cell = doc_.GetCellAt(index);
  const int column = cell->column;
  const int row = cell->row;
  view_.SetCursor(column, row);
  view_.SetAnchor(0, 0);
  const VisibleCells visible = view_.Visible();
  if (row - 1 < visible.firstRow || row >= visible.lastRow) view_.ScrollToRow(row - 1);
  if (column - 1 <= visible.firstColumn || column - 1 >= visible.lastColumn) view_.ScrollToColumn(column - 1);
  view_.Repaint(UpdateHint::Repaint);
}

void SearchCommands::FindNext(SearchDialog& dialog) {
  const std::string name = dialog.Name();
  if (name.empty()) {
    // An empty name is refused with focus returned to the name field, and nothing is added to the
    // history.
    RefuseOk(ui_, {true, kMsgSearchNameEmpty, {}, 0}, dialog.NameField());
    return;
  }
  // The name is remembered before searching, so names that are not found stay in the history too.
  history_.Add(name);
  const SheetViewState& s = view_.State();
  // The search starts from the cursor cell, going the way the dialog's direction says.
  const int found = FindNextCell(doc_, name, s.cursorColumn, s.cursorRow, dialog.Direction());
  if (found < 0) {
    ui_.Show(kMsgSearchNotFound, {SjisToUtf8(name)}, PromptIcon::None);
    return;
  }
  MoveTo(found);
}

void SearchCommands::ReplaceFindNext(ReplaceDialog& dialog) {
  const std::string findName = dialog.FindName();
  // Only the pair of names is checked here, without the register table; a find from the replace
  // dialog adds nothing to the history.
  const ElementRefusal refusal = CheckReplaceSearch(findName, dialog.NewName());
  if (refusal.refused) {
    RefuseOk(ui_, refusal, dialog.Field(refusal.field));
    return;
  }
  const SheetViewState& s = view_.State();
  const int found = FindReplaceCandidate(doc_, findName, s.cursorColumn, s.cursorRow);
  if (found < 0) {
    ui_.Show(kMsgReplaceNotFound, {SjisToUtf8(findName)}, PromptIcon::Exclamation);
    return;
  }
  MoveTo(found);
}

bool SearchCommands::ReplaceAllowed(ReplaceDialog& dialog, const std::string& findName, const std::string& newName) {
  // The names are checked against the register table before the run state, so a name refusal is
  // shown first.
  const ElementRefusal refusal = CheckReplaceNames(doc_.RegisterTable(), findName, newName);
  if (refusal.refused) {
    RefuseOk(ui_, refusal, dialog.Field(refusal.field));
    return false;
  }
  return !RefusedWhileRunning();
}

void SearchCommands::ReplaceOne(ReplaceDialog& dialog) {
  const std::string findName = dialog.FindName();
  const std::string newName = dialog.NewName();
  if (!ReplaceAllowed(dialog, findName, newName)) return;
  const SheetViewState& s = view_.State();
  // Only the cell under the cursor is changed, and only when ReplaceCell reports a change. The
  // search then moves on to the next candidate either way.
  if (ReplaceCell(doc_, s.cursorColumn, s.cursorRow, findName, newName)) doc_.UpdateAllViews(UpdateHint::CursorCell);
  ReplaceFindNext(dialog);
}

void SearchCommands::ReplaceAll(ReplaceDialog& dialog) {
  const std::string findName = dialog.FindName();
  const std::string newName = dialog.NewName();
  if (!ReplaceAllowed(dialog, findName, newName)) return;
  // Any answer other than Yes cancels without changing anything.
  if (ui_.Ask(kMsgAskReplaceAll, {}, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) return;
  // When nothing matched, no view is repainted.
  if (ReplaceAllCells(doc_, findName, newName) == 0) {
    ui_.Show(kMsgNothingReplaced, {}, PromptIcon::None);
    return;
  }
  // Every view of the project shows the new names, not only this one.
  doc_.UpdateAllViews(UpdateHint::Repaint);
  ui_.Show(kMsgReplacedAll, {}, PromptIcon::None);
}

}  // namespace tavo::gui
