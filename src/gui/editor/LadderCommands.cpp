/*
 * Ties the ladder editing commands to the document and the sheet view. Register binds each command
 * id to a handler and an enable test, and every test requires that the program is not running.
 * Each change to the document is made inside an EditStep scope that closes before the views are
 * updated. Element placement goes through the contact, coil, function box, label and line comment
 * dialogs and writes at the cursor, while block commands act on the rectangle Target gives.
 * Clipboard text is converted between Unicode and the document's Shift-JIS.
 */
#include "editor/LadderCommands.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <algorithm>

#include "app/CommandCatalogue.h"
#include "app/CommandMap.h"
#include "app/UiServices.h"
#include "editor/ContactDialog.h"
#include "editor/FunctionBoxDialog.h"
#include "editor/LabelDialog.h"
#include "editor/LineCommentDialog.h"
#include "editor/OutKeepDialog.h"
#include "editor/SheetPainter.h"
#include "model/CellKindTable.h"
#include "model/ClipboardText.h"
#include "text/Sjis.h"

namespace tavo::gui {
namespace {

// Message ids for the confirmations and warnings, then the command ids the menu uses.
constexpr int kMsgInsertWhileRunning = 23301;
constexpr int kMsgClearWhileRunning = 23302;
constexpr int kMsgClearCells = 23303;
constexpr int kMsgEditWhileRunning = 23304;
constexpr int kMsgDeleteRow = 23305;
constexpr int kMsgInsertColumn = 23306;
constexpr int kMsgDeleteColumn = 23307;
constexpr int kMsgCut = 23308;
constexpr int kLineCommentCommand = 32841;
constexpr int kInsertRowCommand = 32823;
constexpr int kDeleteRowCommand = 32822;
constexpr int kInsertColumnCommand = 32800;
constexpr int kDeleteColumnCommand = 32801;

bool IsOutput(int kind) { return KindHas(kind, kRoleOutput); }

}  // namespace

// -1 for a kind with no negated partner, 0 for an open contact, an out coil or a keep coil, and 1
// for any other paired kind.
int ChoiceOfKind(int kind) {
  const CellKindInfo& info = KindInfo(kind);
  if (info.negatedPartner == 0) return -1;
  if (info.sense == ContactSense::kOpen || info.output == OutputElement::kOut || info.output == OutputElement::kKeep) {
    return 0;
  }
  return 1;
}

// The kind stays as it is when it has no pair, when the choice is -1 or when the choice matches
// its own; otherwise its negated partner is returned. Example: a kind of choice 0 with choice 1
// gives that kind's negatedPartner.
int PairedKind(int kind, int choice) {
  const int own = ChoiceOfKind(kind);
  if (own < 0 || choice < 0 || own == choice) return kind;
  return KindInfo(kind).negatedPartner;
}

int KindPlacedBy(int commandId) { return ButtonCellKind(commandId); }

// Every kind with a non-zero placeCommand gets a handler; a label may be placed only in cursor
// column 1. Rows can be inserted while maxUsedRow < rowLimit, a column only when Target is one
// column wide, and copy and cut need cells in the block. The handlers capture this, so they must
// not run once this object is gone.
void LadderCommands::Register(CommandMap& commands) {
  const auto idle = [this] { return !Running(); };
  for (std::int32_t kind = kFirstCellKind; kind <= kLastCellKind; ++kind) {
    const int id = KindInfo(kind).placeCommand;
    if (id == 0) continue;
    auto enabled = kind == kLabel ? std::function<bool()>([this] { return !Running() && view_.State().cursorColumn == 1; })
                                  : std::function<bool()>(idle);
    commands.On(id, [this, id] { PlaceElement(id); }, std::move(enabled));
  }
  commands.On(kLineCommentCommand, [this] { LineComment(); }, idle);
  commands.On(kInsertRowCommand, [this] { InsertRow(); },
              [this] { return !Running() && doc_.maxUsedRow < doc_.rowLimit; });
  commands.On(kDeleteRowCommand, [this] { DeleteRow(); }, [this] { return !Running() && doc_.maxUsedRow > 0; });
  commands.On(kInsertColumnCommand, [this] { InsertColumn(); }, [this] {
    const Rect r = Target();
    return !Running() && r.left == r.right;
  });
  commands.On(kDeleteColumnCommand, [this] { DeleteColumn(); },
              [this] { return !Running() && doc_.maxUsedColumn > 0; });
  const auto hasCells = [this] {
    const Rect r = Target();
    return !Running() && BlockHasCells(doc_, {r.left, r.top, r.right, r.bottom});
  };
  commands.On(cmd::kEditCopy, [this] { Copy(); }, hasCells);
  commands.On(cmd::kEditCut, [this] { Cut(); }, hasCells);
  commands.On(cmd::kEditPaste, [this] { Paste(); },
              [this] { return !Running() && !QGuiApplication::clipboard()->text().isEmpty(); });
  commands.On(cmd::kEditUndo, [this] { Undo(); }, [this] { return !Running() && doc_.CanUndo(); });
  commands.On(cmd::kEditRedo, [this] { Redo(); }, [this] { return !Running() && doc_.CanRedo(); });
}

// Inclusive corners of the block: the cursor cell alone without a selection, else the box spanned
// by cursor and anchor. Example: cursor (5, 2) and anchor (3, 7) give left 3, top 2, right 5,
// bottom 7.
LadderCommands::Rect LadderCommands::Target() const {
  const SheetViewState& s = view_.State();
  if (!s.HasSelection()) return {s.cursorColumn, s.cursorRow, s.cursorColumn, s.cursorRow};
  return {std::min(s.cursorColumn, s.anchorColumn), std::min(s.cursorRow, s.anchorRow),
          std::max(s.cursorColumn, s.anchorColumn), std::max(s.cursorRow, s.anchorRow)};
}

// Only a Yes answer counts as confirmation.
bool LadderCommands::Confirm(int messageId) {
  return ui_.Ask(messageId, {}, PromptButtons::YesNo, PromptIcon::Exclamation) == PromptAnswer::Yes;
}

// The step closes when the function returns, after WriteCell; a non-box cell gets a count of 0 and
// empty operands.
void LadderCommands::WriteAtCursor(int kind, const std::string& name, const std::string& comment) {
  const SheetViewState& s = view_.State();
  EditStep step(doc_);
  doc_.WriteCell(kind, s.cursorColumn, s.cursorRow, name, comment, 0, "", "", "");
}

// Output elements sit in the coil column, so the view scrolls to the right end.
void LadderCommands::AfterOutput() {
  view_.ScrollToRightEnd();
  doc_.UpdateAllViews(UpdateHint::Cursor);
  view_.Repaint(UpdateHint::Repaint);
}

// The line comment command goes to its own dialog and kind 0 does nothing. Contacts, coils, the
// function box and the label are placed through dialogs; any other kind is written blank at the
// cursor and the cursor moves right.
void LadderCommands::PlaceElement(int commandId) {
  if (commandId == kLineCommentCommand) {
    LineComment();
    return;
  }
  const int kind = KindPlacedBy(commandId);
  switch (kind) {
    case 0: return;
    case kContactA:
    case kContactAOr:
    case kContactB:
    case kContactBOr: PlaceContact(kind); return;
    case kOutCoil:
    case kOutNotCoil: PlaceCoil(kind); return;
    case kFunctionBox: PlaceFunctionBox(); return;
    case kLabel: PlaceLabel(); return;
    default: break;
  }
  WriteAtCursor(kind, {}, {});
  view_.PressRight();
  doc_.UpdateAllViews(UpdateHint::Full);
}

// A non-box cell under the cursor preloads its name and comment, with its own choice when it has
// one, else the choice of the kind being placed. The dialog's choice decides between the kind and
// its partner; nothing is written unless the dialog is accepted.
void LadderCommands::PlaceContact(int kind) {
  const SheetViewState& s = view_.State();
  const CCell* cell = doc_.FindCell(s.cursorColumn, s.cursorRow);
  ContactDialog dialog(doc_, ui_, view_.Widget());
  if (cell && cell->kind != kFunctionBox) {
    const int own = ChoiceOfKind(cell->kind);
    dialog.SetValues(cell->name, cell->comment, own >= 0 ? own : ChoiceOfKind(kind));
  } else {
    dialog.SetValues({}, {}, ChoiceOfKind(kind));
  }
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  WriteAtCursor(PairedKind(kind, dialog.Choice()), dialog.Name(), dialog.Comment());
  view_.PressRight();
  doc_.UpdateAllViews(UpdateHint::Full);
}

void LadderCommands::PlaceCoil(int kind) {
  const CoilChoice choice = RunCoilFlow(doc_, kind, view_.State().cursorRow, ui_, view_.Widget());
  if (choice.kind == kNoElement) return;
  // WriteAtCursor writes at the cursor column, so the cursor is moved to the coil column first.
  view_.SetCursorColumn(doc_.ladderColumnCount);
  WriteAtCursor(choice.kind, choice.name, choice.comment);
  AfterOutput();
}

void LadderCommands::PlaceFunctionBox() {
  const int row = view_.State().cursorRow;
  const auto choice = RunFunctionBoxFlow(doc_, row, ui_, view_.Widget());
  if (!choice) return;
  view_.SetCursorColumn(doc_.ladderColumnCount);
  {
    // The braces close the step before AfterOutput redraws.
    EditStep step(doc_);
    doc_.WriteCell(kFunctionBox, doc_.ladderColumnCount, row, choice->name, {},
                   static_cast<std::int16_t>(choice->count), choice->operands[0], choice->operands[1],
                   choice->operands[2]);
  }
  AfterOutput();
}

void LadderCommands::PlaceLabel() {
  LabelDialog dialog(view_.Widget());
  dialog.SetName({});
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  WriteAtCursor(kLabel, dialog.Name(), {});
  // A label moves the cursor down rather than right.
  view_.PressDown();
  doc_.UpdateAllViews(UpdateHint::Full);
}

// Wire, empty and edge cells leave the dialogs unopened. Coils and the function box are rewritten
// only on OK; a label is rewritten only on OK, without setting rewritten. The cursor cell update
// at the end runs in every case, even when nothing changed.
void LadderCommands::EditCell() {
  if (Running()) {
    ui_.Show(kMsgEditWhileRunning, {}, PromptIcon::Exclamation);
    return;
  }
  const SheetViewState& s = view_.State();
  const int column = s.cursorColumn;
  const int row = s.cursorRow;
  const CCell* cell = doc_.FindCell(column, row);
  if (!cell) return;
  const int kind = cell->kind;
  bool rewritten = false;
  switch (kind) {
    case kHorizontal:
    case kHorizontalDown:
    case kVertical:
    case kOrConnection:
    case kEmpty:
    case kEdgeCell:
    case kEdgeNotCell:
    case kEdgeOr:
    case kEdgeNotOr: break;
    case kOutCoil:
    case kOutNotCoil:
    case kKeepCoil:
    case kKeepNotCoil: {
      const CoilChoice choice = RunCoilFlow(doc_, kind, row, ui_, view_.Widget(), column);
      if (choice.kind == kNoElement) break;
      WriteAtCursor(choice.kind, choice.name, choice.comment);
      rewritten = true;
      break;
    }
    case kFunctionBox: {
      const auto choice = RunFunctionBoxFlow(doc_, row, ui_, view_.Widget(), column);
      if (!choice) break;
      EditStep step(doc_);
      doc_.WriteCell(kFunctionBox, column, row, choice->name, {}, static_cast<std::int16_t>(choice->count),
                     choice->operands[0], choice->operands[1], choice->operands[2]);
      rewritten = true;
      break;
    }
    case kLabel: {
      LabelDialog dialog(view_.Widget());
      dialog.SetName(cell->name);
      if (ui_.Exec(dialog) == QDialog::Accepted) WriteAtCursor(kLabel, dialog.Name(), {});
      break;
    }
    default: {
      // Whatever closes the dialog, the cell is written with what it holds then.
      ContactDialog dialog(doc_, ui_, view_.Widget());
      dialog.SetValues(cell->name, cell->comment, ChoiceOfKind(kind));
      ui_.Exec(dialog);
      WriteAtCursor(PairedKind(kind, dialog.Choice()), dialog.Name(), dialog.Comment());
      break;
    }
  }
  // Only a rewritten coil or function box can set rewritten; AfterOutput still requires an output
  // kind.
  if (rewritten && IsOutput(kind)) AfterOutput();
  doc_.UpdateAllViews(UpdateHint::CursorCell);
}

// Inserts one cell at the cursor.
void LadderCommands::InsertKey() {
  if (Running()) {
    ui_.Show(kMsgInsertWhileRunning, {}, PromptIcon::Exclamation);
    return;
  }
  {
    EditStep step(doc_);
    doc_.InsertCell(view_.State().cursorColumn, view_.State().cursorRow);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

// The running check comes before the question. All cells of the block are cleared column by column
// within one step.
void LadderCommands::DeleteKey() {
  if (Running()) {
    ui_.Show(kMsgClearWhileRunning, {}, PromptIcon::Exclamation);
    return;
  }
  const Rect r = Target();
  if (!Confirm(kMsgClearCells)) return;
  {
    EditStep step(doc_);
    for (int column = r.left; column <= r.right; ++column) {
      for (int row = r.top; row <= r.bottom; ++row) doc_.ClearCell(column, row);
    }
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

// The dialog starts with the row's existing comment, or empty text when the row has none.
void LadderCommands::LineComment() {
  const int row = view_.State().cursorRow;
  LineCommentDialog dialog(view_.Widget());
  const CLineCom* comment = doc_.FindLineComment(row);
  dialog.SetText(comment ? comment->text : std::string());
  if (ui_.Exec(dialog) != QDialog::Accepted) return;
  {
    EditStep step(doc_);
    doc_.SetLineComment(row, dialog.Text());
  }
  view_.ScrollToRightEnd();
  doc_.UpdateAllViews(UpdateHint::Full);
}

// Unlike deleting, inserting a row asks no question.
void LadderCommands::InsertRow() {
  {
    EditStep step(doc_);
    doc_.InsertRow(view_.State().cursorRow);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

void LadderCommands::DeleteRow() {
  if (!Confirm(kMsgDeleteRow)) return;
  {
    EditStep step(doc_);
    doc_.DeleteRow(view_.State().cursorRow);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

void LadderCommands::InsertColumn() {
  if (!Confirm(kMsgInsertColumn)) return;
  // Only the block's left column is used, over rows top to bottom.
  const Rect r = Target();
  {
    EditStep step(doc_);
    doc_.InsertColumn(r.left, r.top, r.bottom);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

void LadderCommands::DeleteColumn() {
  if (!Confirm(kMsgDeleteColumn)) return;
  const Rect r = Target();
  {
    EditStep step(doc_);
    doc_.DeleteColumn(r.left, r.top, r.bottom);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
}

void LadderCommands::Undo() { doc_.Undo(); }

// The clipboard holds Unicode text on this desktop; the block's text is Shift-JIS.
void LadderCommands::Copy() {
  const Rect r = Target();
  const std::string text = CopyBlockText(doc_, {r.left, r.top, r.right, r.bottom});
  QGuiApplication::clipboard()->setText(QString::fromStdString(SjisToUtf8(text)));
}

// The question comes first; the text is cut inside the step and reaches the clipboard after it
// closes.
void LadderCommands::Cut() {
  if (!Confirm(kMsgCut)) return;
  const Rect r = Target();
  std::string text;
  {
    EditStep step(doc_);
    text = CutBlockText(doc_, {r.left, r.top, r.right, r.bottom});
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(SjisToUtf8(text)));
  doc_.UpdateAllViews(UpdateHint::Full);
}

// Clipboard text that is empty after conversion pastes nothing. The block goes in at Target's
// top-left cell, and the number of refused lines is reported after the views are updated.
void LadderCommands::Paste() {
  const std::string text = Utf8ToSjis(QGuiApplication::clipboard()->text().toStdString());
  if (text.empty()) return;
  const Rect r = Target();
  int refused = 0;
  {
    EditStep step(doc_);
    refused = PasteBlockText(doc_, text, r.left, r.top);
  }
  doc_.UpdateAllViews(UpdateHint::Full);
  if (refused > 0) ui_.Show(kMsgPasteLinesRefused, {std::int64_t{refused}}, PromptIcon::Exclamation);
}

void LadderCommands::Redo() { doc_.Redo(); }

}  // namespace tavo::gui
