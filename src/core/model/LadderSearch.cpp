#include "model/LadderSearch.h"

#include <algorithm>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/CRegisterTable.h"
#include "text/Sjis.h"

namespace tavo {
namespace {

constexpr int kMsgFindNameEmpty = 41473;
constexpr int kMsgNewNameEmpty = 41474;
constexpr int kMsgNotBitRegister = 41476;
constexpr int kFindField = 0;
constexpr int kNewNameField = 1;

// A cell "after" the cursor by the row or by the column alone, and "before" it likewise:
// a cell of a later row but an earlier column counts as both.
bool After(const CCell& cell, int column, int row) { return cell.row > row || cell.column > column; }
bool Before(const CCell& cell, int column, int row) { return cell.row < row || cell.column < column; }

// Renames a cell in place through the editing operation, so undo restores it; the
// gap left of an output stays as it is.
void Rename(CRivo5Doc& doc, const CCell& cell, const std::string& newName, const std::string& comment) {
  doc.WriteCell(cell.kind, cell.column, cell.row, newName, comment, cell.operandCount, cell.operands[0],
                cell.operands[1], cell.operands[2], true);
}

}  // namespace

void SearchHistory::Add(const std::string& name) {
  for (std::string& entry : entries_) {
    if (entry == name) return;
    if (entry.empty()) {
      entry = name;
      return;
    }
  }
  std::rotate(entries_.begin(), entries_.begin() + 1, entries_.end());
  entries_.back() = name;
}

int JumpTargetRow(int lastRow, JumpChoice choice, int given) {
  int target = 0;
  switch (choice) {
    case JumpChoice::FirstRow: target = 0; break;
    case JumpChoice::LastRow: target = lastRow - 1; break;
    case JumpChoice::GivenRow: target = std::min(lastRow - 1, given); break;
  }
  return std::max(target, 0);
}

int FindNextCell(const CRivo5Doc& doc, std::string_view name, int cursorColumn, int cursorRow,
                 SearchDirection direction) {
  const int count = doc.GetCellCount();
  if (count == 0) return -1;
  const int here = doc.FindCellIndex(cursorColumn, cursorRow);
  if (direction == SearchDirection::Up) {
    for (int i = here >= 0 ? here : count - 1; i >= 0; --i) {
      const CCell& cell = *doc.GetCellAt(i);
      if (cell.name == name && Before(cell, cursorColumn, cursorRow)) return i;
    }
    return -1;
  }
  for (int i = here >= 0 ? here : 0; i < count; ++i) {
    const CCell& cell = *doc.GetCellAt(i);
    if (cell.name == name && After(cell, cursorColumn, cursorRow)) return i;
  }
  return -1;
}

int FindReplaceCandidate(const CRivo5Doc& doc, std::string_view name, int cursorColumn, int cursorRow) {
  for (int i = 0; i < doc.GetCellCount(); ++i) {
    const CCell& cell = *doc.GetCellAt(i);
    if (cell.name == name && After(cell, cursorColumn, cursorRow)) return i;
  }
  return -1;
}

ElementRefusal CheckReplaceSearch(std::string_view findName, std::string_view newName) {
  if (findName.empty()) return {true, kMsgFindNameEmpty, {}, kFindField};
  if (newName.empty()) return {true, kMsgNewNameEmpty, {}, kNewNameField};
  return {};
}

ElementRefusal CheckReplaceNames(const CRegisterTable& registers, std::string_view findName,
                                 std::string_view newName) {
  if (findName.empty()) return {true, kMsgFindNameEmpty, {}, kFindField};
  // The replace buttons ask for the new name with the find field's message.
  if (newName.empty()) return {true, kMsgFindNameEmpty, {}, kNewNameField};
  const RegisterLookup reg = registers.LookupRegister(newName);
  if (!reg.found || reg.width != 1) return {true, kMsgNotBitRegister, {SjisToUtf8(newName)}, kNewNameField};
  return {};
}

bool SingleReplaceAllowed(int kind) {
  switch (kind) {
    case kHorizontal:
    case kHorizontalDown:
    case kVertical:
    case kEmpty:
    case kBoxMiddle:
    case kNoElement:
    case kLabel: return false;
    default: return true;
  }
}

bool ReplaceCell(CRivo5Doc& doc, int column, int row, std::string_view findName, const std::string& newName) {
  if (!doc.IsRunIdle()) return false;
  const CCell* cell = doc.FindCell(column, row);
  if (!cell || !SingleReplaceAllowed(cell->kind) || cell->name != findName) return false;
  const std::string comment = doc.Comments().Lookup(newName);
  {
    EditStep step(doc);
    Rename(doc, *cell, newName, comment);
  }
  // Renaming a cell to the name it has still counts as a change of the program.
  doc.SetModified(1);
  return true;
}

int ReplaceAllCells(CRivo5Doc& doc, std::string_view findName, const std::string& newName) {
  if (!doc.IsRunIdle()) return 0;
  const std::string comment = doc.Comments().Lookup(newName);
  int replaced = 0;
  EditStep step(doc);
  // Renaming leaves every position as it is, so the indices stay valid.
  for (int i = 0; i < doc.GetCellCount(); ++i) {
    const CCell& cell = *doc.GetCellAt(i);
    if (cell.name != findName) continue;
    Rename(doc, cell, newName, comment);
    ++replaced;
  }
  if (replaced > 0) doc.SetModified(1);
  return replaced;
}

}  // namespace tavo
