// The walk of one rung block from the left rail to the output column. Lower branches
// are walked by recursion; the recursion depth is bounded so that no sheet can
// exhaust the stack.
#include <utility>

#include "compiler/CellRoles.h"
#include "compiler/LadderCompiler.h"

namespace tavo {
namespace {

// Deeper nesting than this fails the block; a drawing never needs it, a hostile file may.
constexpr int kMaxBranchNesting = 200;
// Junction searches the slots from this one down to 1 for the highest slot in use (column not 0);
// a new junction takes the slot just above it.
constexpr int kHighestSearchedSlot = 31;

}  // namespace

// State of one WalkPath call. `link` is the name the next element follows, `branchStart` is the
// slot the lower branch grew from, `resumeColumn` is where walking restarted after a split, and
// `lastContactColumn` stays 0 until a contact is appended.
struct CLadderCompiler::WalkState {
  PathName link;
  int branchStart = 0;
  bool outputSeen = false;
  int lastContactColumn = 0;
  int resumeColumn = 0;
  int column = 0;
  int row = 0;
  int startColumn = 0;
  int lastColumn = 0;
  int lastRow = 0;
  bool succeeded = false;  // how the walk ended when a step stops it
};

// Elements go into `currentBlock.elements` in walk order, and that order is the path as it is
// later read back.
void CLadderCompiler::AppendElement(PathName link, PathName name, std::int32_t branch, std::int32_t type,
                                    CellPos cell) {
  CRungElement e;
  e.linkName = std::move(link);
  e.elementName = std::move(name);
  e.branch = branch;
  e.elementType = type;
  e.cell = cell;
  currentBlock.elements.push_back(std::move(e));
}

// The slot a branch starting right of `column` belongs to: first the slot at that
// column on the row of the current junction, then any slot at that column.
int CLadderCompiler::FindBranchStart(int column) const {
  // The row of the current depth's slot, or 0 when no junction is open. Both loops stop at the
  // first empty slot, so the slots in use must be filled from 1 with no gap.
  const int depthRow = (depth_ > 0 && depth_ < static_cast<int>(slots_.size())) ? slots_[depth_].row : 0;
  for (int s = 1; s < static_cast<int>(slots_.size()) && !slots_[s].IsNone(); ++s)
    if (slots_[s].column == column && slots_[s].row == depthRow) return s;
  for (int s = 1; s < static_cast<int>(slots_.size()) && !slots_[s].IsNone(); ++s)
    if (slots_[s].column == column) return s;
  return 0;
}

// Walks one row from `startColumn` to `lastColumn`. It returns true when the walk runs past the
// last column or the last row. Otherwise it returns the result of the step that stopped it, which
// is false after any block error.
bool CLadderCompiler::WalkPath(int startColumn, int lastColumn, int row, int lastRow) {
  // Each lower branch adds one level of recursion through Junction, so this bound limits the stack
  // depth.
  if (nesting_ >= kMaxBranchNesting) {
    SetBlockError(kErrBadConnection, startColumn, row);
    return false;
  }
  ++nesting_;
  // The guard undoes the increment on every return below, including the early ones from steps.
  struct Leave {
    int& n;
    ~Leave() { --n; }
  } leave{nesting_};

  WalkState w;
  w.startColumn = startColumn;
  w.lastColumn = lastColumn;
  w.lastRow = lastRow;
  w.column = startColumn;
  w.row = row;
  // Column 1 is the left rail. Any other start is a lower branch that begins right of a junction
  // at `startColumn - 1`, and that junction's slot becomes the branch number of its first contact.
  if (startColumn == 1) {
    w.link = PathName::Start();
  } else {
    w.link = PathName::Junction();
    w.branchStart = FindBranchStart(startColumn - 1);
  }
  for (;;) {
    if (w.column > w.lastColumn || w.row > w.lastRow) return true;
    const CCell* cell = Cell(w.column, w.row);
    // A missing cell inside the walked area means the path is broken.
    if (cell == nullptr) {
      SetBlockError(kErrBroken, w.column, w.row);
      return false;
    }
    // Copy: the sheet is not changed by the walk, but keep no pointer across calls.
    const CCell here = *cell;
    // The cell is chosen by the output column alone: there it must be an output, anywhere else it
    // goes to InnerCell.
    const bool goOn = w.column == outputColumn_ ? OutputCell(w, here) : InnerCell(w, here);
    if (!goOn) return w.succeeded;
  }
}

// Each step returns true to go on walking, or false to end the walk with w.succeeded.
bool CLadderCompiler::OutputCell(WalkState& w, const CCell& cell) {
  // A negative type means the cell in the output column is not an output kind.
  const std::int32_t type = roles::OutputType(cell.kind);
  if (type < 0) {
    SetBlockError(kErrNoOutput, w.column, w.row);
    return false;
  }
  if (const std::string* comment = sheet_.LineComment(w.row)) currentBlock.comments.push_back(*comment);
  // An output reached straight from a junction carries the current depth as its branch; after a
  // contact it carries 0.
  const std::int32_t branch = w.link.IsJunction() ? depth_ : 0;
  AppendElement(w.link, PathName::Named(cell.name), branch, type, {w.column, w.row});
  if (type == kElemF) {
    auto& e = currentBlock.elements.back();
    e.operandCount = cell.operandCount;
    e.operands = cell.operands;
  }
  // Every output is followed by an end element named after it, which closes that output path.
  AppendElement(PathName::Named(cell.name), PathName::End(), 0, kElemEnd);
  w.link = PathName::Named(cell.name);
  w.outputSeen = true;

  const bool isBox = cell.kind == kFunctionBox;
  // State 2 is set outside this file and means the block must end in a RESET box. When it does
  // not, the error points back at the counter's stored position and the state is cleared.
  if (counterState_ == 2) {
    if (!(isBox && cell.name == "RESET")) {
      SetBlockError(kErrNoCounterReset, counterPos_.column, counterPos_.row);
      counterState_ = 0;
      return false;
    }
    counterState_ = 3;
  } else if (counterState_ == 0 && isBox) {
    if (cell.name == "RESET") {
      SetBlockError(kErrNotHere, w.column, w.row);
    } else if (cell.name == "CNT") {
      counterState_ = 1;
      counterPos_ = {w.column, w.row};
    }
  }
  // END ends the block at once with success, before the contact check, so an END output needs no
  // contact.
  if (isBox && cell.name == "END") {
    endFlag = true;
    w.succeeded = true;
    return false;
  }
  if (isBox && cell.name == "JMP")
    jumps.push_back(CellPos{w.column, w.row});

  // Any other output must follow at least one contact on this walk.
  if (w.lastContactColumn == 0) {
    SetBlockError(kErrNoContact, w.column, w.row);
    return false;
  }
  // A split seen earlier means another output row branches off. Walking resumes at the split's
  // column and row with the link set to a junction, and the split is consumed.
  if (!pendingSplit_.IsNone()) {
    const CellPos split = pendingSplit_;
    w.resumeColumn = split.column;
    w.column = split.column;
    w.row = split.row;
    // A second output is refused when a counter is in play, or when the split lies left of the
    // last contact, which would put that contact on the wrong branch.
    if (counterState_ > 0 || split.column < w.lastContactColumn) {
      SetBlockError(kErrBadConnection, split.column + 1, split.row);
      counterState_ = 0;
      return false;
    }
    w.link = PathName::Junction();
    pendingSplit_ = {};
    return true;
  }
  // With no split left this output ends the walk, and it succeeds only if the rows below pass
  // CheckRowsBelow.
  w.succeeded = CheckRowsBelow(w.row, w.lastRow);
  return false;
}

bool CLadderCompiler::InnerCell(WalkState& w, const CCell& cell) {
  // A label in column 1 is a block of its own and ends it with success. The label element is
  // appended even when the label count limit then fails the block.
  if (w.column == 1 && cell.kind == kLabel) {
    AppendElement(w.link, PathName::Named(cell.name), 0, kElemLabel, {w.column, w.row});
    if (static_cast<int>(labels.size()) >= kMaxLabels) {
      SetBlockError(kErrTooManyLabels, 1, w.row);
      return false;
    }
    labels.push_back(cell.name);
    w.succeeded = true;
    return false;
  }
  // An output kind anywhere but the output column is an error.
  if (roles::IsOutput(cell.kind)) {
    SetBlockError(kErrNotHere, w.column, w.row);
    return false;
  }
  // After an output, walking resumes from the split's column; a contact right of it would sit on
  // an output row, so it is refused.
  if (w.outputSeen) {
    if (w.column > w.resumeColumn && roles::IsContact(cell.kind)) {
      SetBlockError(kErrNotHere, w.column, w.row);
      return false;
    }
  } else if (const std::int32_t type = roles::ContactType(cell.kind); type != 0) {
    PathName name = PathName::Named(cell.name);
    // An edge needs a condition before it, so it cannot follow the left rail directly. It is named
    // by the edge mark rather than by the cell's name.
    if (roles::IsEdge(cell.kind)) {
      if (w.link.IsStart()) {
        SetBlockError(kErrEdgeHere, w.column, w.row);
        return false;
      }
      name = PathName::Edge();
    }
    std::int32_t branch = 0;
    // The first contact of a lower branch carries its origin slot, a later contact after a
    // junction carries the current depth, and a contact after another contact carries 0.
    if (w.column == w.startColumn && w.link.IsJunction())
      branch = w.branchStart;
    else if (w.link.IsJunction())
      branch = depth_;
    AppendElement(w.link, name, branch, type, {w.column, w.row});
    w.lastContactColumn = w.column;
    w.link = name;
  }

  // Vertical scan below the cell.
  bool splitFound = false;
  // `n` counts the cells of the vertical run, starting at 1 for the walked cell itself.
  int n = 1;
  ScanResult result = ScanResult::RanPast;
  int joinRow = 0;
  // Scans down while the cells below are vertical kinds. A non-plain-vertical cell to the right of
  // one of them marks a split.
  for (int r = w.row + 1;; ++r) {
    if (r > w.lastRow) break;
    const CCell* below = Cell(w.column, r);
    if (below == nullptr || !roles::IsVertical(below->kind)) {
      result = ScanResult::Stop;
      break;
    }
    const CCell* right = Cell(w.column + 1, r);
    if (right != nullptr && right->kind != kVertical) {
      splitFound = true;
      // Only the first split row found in a given column is kept, so a later run in the same
      // column does not move it.
      if (pendingSplit_.column != w.column) pendingSplit_ = {w.column, r};
    }
    // Past the first output, once a split is known the rest of the run changes nothing.
    if (w.outputSeen && splitFound) {
      result = ScanResult::Stop;
      break;
    }
    // A plain vertical only continues the run. Any other vertical kind before the first output is
    // where a lower branch joins.
    if (below->kind == kVertical) {
      ++n;
      continue;
    }
    if (!w.outputSeen) {
      result = ScanResult::Join;
      joinRow = r;
      break;
    }
    // After an output, a joining cell on the last row stops the scan instead of counting further.
    if (r + 1 > w.lastRow) {
      result = ScanResult::Stop;
      break;
    }
    ++n;
  }
  if (result == ScanResult::Join) return Junction(w, joinRow);
  // A run that drops past the block's last row with neither a split nor a join is a broken line.
  if (result == ScanResult::RanPast && n > 1 && !splitFound) {
    SetBlockError(kErrBroken, w.column, w.lastRow);
    return false;
  }
  // Without a split, or once past the output, the walk just steps one column right.
  if (!splitFound || w.outputSeen) {
    ++w.column;
    return true;
  }
  // A split below this column before any output: a nested branch may not join right
  // of its outer junction.
  if (depth_ > 0 && depth_ < static_cast<int>(slots_.size()) && w.column < slots_[depth_].column) {
    const int runEnd = w.row + n - 1;
    for (int c = w.column;; ++c) {
      const CCell* x = Cell(c, runEnd);
      if (x == nullptr) break;
      if (roles::IsJoining(x->kind)) {
        if (c > slots_[depth_].column) {
          SetBlockError(kErrBadConnection, w.column + 1, runEnd);
          return false;
        }
        break;
      }
    }
  }
  return Junction(w, 0);
}

bool CLadderCompiler::Junction(WalkState& w, int joinRow) {
  const CellPos here{w.column, w.row};
  // The first junction of a block takes slot 1; a junction at the current slot's column reuses
  // that depth; any other takes the slot above the highest used.
  if (depth_ == 0) {
    depth_ = 1;
    slots_[1] = here;
  } else if (!(depth_ < static_cast<int>(slots_.size()) && slots_[depth_].column == w.column)) {
    int highest = 0;
    for (int s = kHighestSearchedSlot; s >= 1; --s)
      if (slots_[s].column != 0) {
        highest = s;
        break;
      }
    depth_ = highest + 1;
    slots_[depth_] = here;
  }
  AppendElement(w.link, PathName::Junction(), depth_, kElemJunction);
  w.link = PathName::Junction();
  // A split with no join only opens the junction, and the walk goes on to the right.
  if (joinRow == 0) {
    ++w.column;
    return true;
  }

  // Find the left end of the lower branch on its row.
  int e = 0;
  int joining = 0;
  // Looks left along the join row for the branch's left end: the second joining cell, or a plain
  // vertical, whichever comes first. If that end is at column 2 and the junction at column 5, the
  // branch is walked from column 3 to column 5.
  for (int c = w.column; c > 0; --c) {
    const CCell* x = Cell(c, joinRow);
    if (x == nullptr) {
      SetBlockError(kErrBroken, c, joinRow);
      return false;
    }
    if (roles::IsJoining(x->kind)) {
      if (++joining == 2) {
        e = c;
        break;
      }
    } else if (x->kind == kVertical) {
      e = c;
      break;
    }
  }
  // A pending split at exactly that left end belongs to this branch, so it is dropped.
  if (e > 0 && pendingSplit_ == CellPos{e, joinRow}) pendingSplit_ = {};
  // With no left end the branch reaches the left rail. That is refused inside a lower branch
  // unless the junction is already at its last column.
  if (e == 0 && w.branchStart > 0 && w.column < w.lastColumn) {
    SetBlockError(kErrBadConnection, 1, joinRow);
    return false;
  }
  // Every cell of the branch must exist, and at least one must be a contact.
  bool anyContact = false;
  for (int c = e + 1; c <= w.column; ++c) {
    const CCell* x = Cell(c, joinRow);
    if (x == nullptr) {
      SetBlockError(kErrBroken, c, joinRow);
      return false;
    }
    anyContact = anyContact || roles::IsContact(x->kind);
  }
  if (!anyContact) {
    SetBlockError(kErrNoContact, w.column, joinRow);
    return false;
  }
  // The lower branch is walked first, up to this column, so its elements come before the junction
  // that closes it.
  if (!WalkPath(e + 1, w.column, joinRow, w.lastRow)) return false;
  CloseBranch(w.column, w.row);
  w.link = PathName::Junction();
  ++w.column;
  return true;
}

// Appends the junction that joins a walked lower branch back at (column, row).
bool CLadderCompiler::CloseBranch(int column, int row) {
  const CellPos at{column, row};
  // The new closing junction follows the last element appended, which is normally the end of the
  // lower branch's path.
  const PathName last = currentBlock.elements.empty() ? PathName::Junction() : currentBlock.elements.back().elementName;
  const bool atDepth = depth_ > 0 && depth_ < static_cast<int>(slots_.size()) && slots_[depth_] == at;
  // When the current slot is not at this cell, depth falls back to a lower slot that is. When it
  // is, and the last element is already a junction, nothing is appended, so junctions are not
  // doubled.
  if (!atDepth) {
    for (int s = 1; s < depth_ && s < static_cast<int>(slots_.size()); ++s)
      if (slots_[s] == at) {
        depth_ = s;
        break;
      }
  } else if (last.IsJunction()) {
    return true;
  }
  AppendElement(last, PathName::Junction(), depth_, kElemJunction);
  return true;
}

// Checks the rows below a finished output, scanning each one from the output column leftwards. A
// row whose rightmost cell is a vertical kind is accepted, and the check moves on to the next row.
bool CLadderCompiler::CheckRowsBelow(int row, int lastRow) {
  for (int r = row + 1; r <= lastRow; ++r) {
    bool metOther = false;
    bool accepted = false;
    for (int c = outputColumn_; c >= 1; --c) {
      const CCell* x = Cell(c, r);
      if (x == nullptr) {
        if (metOther) {
          SetBlockError(kErrBroken, c, r);
          return false;
        }
        continue;
      }
      // The first cell found decides the row: if it is vertical the row is accepted; otherwise
      // every cell to its left must exist and must not be vertical.
      if (!metOther) {
        if (roles::IsVertical(x->kind)) {
          accepted = true;
          break;
        }
        metOther = true;
        continue;
      }
      if (roles::IsVertical(x->kind)) {
        SetBlockError(kErrBadConnection, c + 1, r);
        return false;
      }
    }
    // The first row that is not accepted, including an empty one, ends the check with success;
    // rows after it are not looked at.
    if (!accepted) return true;
  }
  return true;
}

}  // namespace tavo
