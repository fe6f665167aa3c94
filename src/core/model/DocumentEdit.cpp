// The editing operations on the ladder grid. Each is made of reversible sheet changes
// (model/SheetChange.h) that go through the edit history, so that every edit can be
// undone. The changes move cells in ways that cannot reorder them, so no operation
// needs a sort.
#include <algorithm>
#include <functional>

#include "model/DocumentImpl.h"

namespace tavo {

namespace {

bool OnGrid(int column, int row) { return column >= 1 && row >= 1; }

// A cell with the same content and the same connection below would be rewritten unchanged, so
// WriteCell treats it as no change.
bool SameCell(const CCell& a, const CCell& b) { return a.SameContent(b) && a.connectedBelow == b.connectedBelow; }

// Takes the cells of rows first..last that `take` names out of the sheet, in one pass,
// and keeps them in the history to be put back.
bool TakeCells(CellList& cells, EditHistory& history, std::int32_t firstRow, std::int32_t lastRow,
               const std::function<bool(const CCell&)>& take) {
  CellsExchange change;
  // TakeIf fills the change's positions and cells, so the cells are already out of the list when
  // the change goes to history.Keep.
  cells.TakeIf(cells.RowStart(firstRow), cells.RowEnd(lastRow), take, change.positions, change.held);
  if (change.positions.empty()) return false;
  history.Keep(std::move(change));
  return true;
}

}  // namespace

bool CRivo5Doc::WriteCell(std::int32_t kind, int column, int row, std::string name, std::string comment,
                          std::int16_t operandCount, std::string op1, std::string op2, std::string op3,
                          bool noFill) {
  if (!IsRunIdle()) return false;
  // Positions past the ladder's columns or rowLimit, or below 1, are refused before any history
  // step is opened.
  if (column > ladderColumnCount || row > rowLimit || !OnGrid(column, row)) return false;
  CellList& cells = impl_->cells;
  EditStep step(*this);
  auto cell = std::make_unique<CCell>(kind, column, row, std::move(name), std::move(comment), operandCount,
                                      std::move(op1), std::move(op2), std::move(op3));
  bool changed = false;
  const std::ptrdiff_t at = cells.Find(column, row);
  const CCell* there = at >= 0 ? cells.At(static_cast<size_t>(at)) : nullptr;
  // Only a write that differs from the cell already there becomes an exchange, so an identical
  // rewrite leaves no history entry.
  if (!there || !SameCell(*there, *cell)) {
    CellsExchange write{{{column, row}}, {}};
    write.held.push_back(std::move(cell));
    changed = impl_->history.Apply(std::move(write));
  }
  if (IsOutputKind(kind) && !noFill) {
    CellsExchange fill;
    // Walks left from the output cell until the first occupied position or column 1. Example: an
    // output cell at column 8 with a cell at column 3 fills columns 4..7.
    for (int c = column - 1; c > 0 && cells.Find(c, row) < 0; --c) fill.positions.push_back({c, row});
    // The walk collected the positions right to left; Exchange needs them in list order, which
    // within one row is ascending column.
    std::reverse(fill.positions.begin(), fill.positions.end());
    for (const CellPosition& p : fill.positions)
      fill.held.push_back(std::make_unique<CCell>(kHorizontal, p.column, p.row, std::string(), std::string()));
    // Apply comes first in the expression, so it runs even when `changed` is already true.
    changed = impl_->history.Apply(std::move(fill)) || changed;
  }
  if (!changed) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::ClearCell(int column, int row) {
  if (!IsRunIdle()) return false;
  if (impl_->cells.Find(column, row) < 0) return false;
  EditStep step(*this);
  CellsExchange clear{{{column, row}}, {}};
  // One null held cell makes the exchange remove the cell at that position.
  clear.held.resize(1);
  impl_->history.Apply(std::move(clear));
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::InsertCell(int column, int row) {
  if (!IsRunIdle()) return false;
  CellList& cells = impl_->cells;
  const size_t from = cells.RowStart(row);
  const size_t to = cells.RowEnd(row);
  // Refused when the row is empty or its last cell lies left of `column`.
  if (from == to || cells.At(to - 1)->column < column) return false;
  const int full = std::max(column, static_cast<int>(ladderColumnCount));
  // If the row's last cell already sits at the output column (or beyond), shifting would push it
  // off the grid. Example: with 10 columns and cells at 2, 5 and 9, inserting at 4 moves 5 and 9
  // to 6 and 10.
  if (cells.At(to - 1)->column >= full) return false;
  EditStep step(*this);
  impl_->history.Apply(ColumnShift{row, row, column, cells.At(to - 1)->column, +1});
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::InsertRow(int row) {
  if (!IsRunIdle()) return false;
  CellList& cells = impl_->cells;
  // If the last row is already at the limit, shifting it down would push it past the limit.
  if (cells.MaxRow() >= rowLimit) return false;
  EditStep step(*this);
  if (!impl_->history.Apply(RowShift{row, +1})) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::DeleteRow(int row) {
  if (!IsRunIdle()) return false;
  CellList& cells = impl_->cells;
  if (cells.MaxRow() <= 0) return false;
  EditStep step(*this);
  // Removes the row's cells, then its comments, then moves the rows below up one; row + 1 is taken
  // as 64 bits so that row INT32_MAX does not overflow.
  bool changed = TakeCells(cells, impl_->history, row, row, [](const CCell&) { return true; });
  // From the back, so that each comment's list position is the one it had.
  const auto& comments = impl_->lineComments.All();
  for (size_t i = comments.size(); i-- > 0;) {
    // Removing by index from the back leaves the indices of the comments still to be checked
    // unchanged.
    if (comments[i]->row == row) changed = impl_->history.Apply(CommentExchange{i, nullptr, false}) || changed;
  }
  changed = impl_->history.Apply(RowShift{std::int64_t{row} + 1, -1}) || changed;
  if (!changed) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::InsertColumn(int column, int firstRow, int lastRow) {
  if (!IsRunIdle()) return false;
  // A column inserted right of the output column would only destroy the output
  // column's cells; nothing can move into that place.
  if (column > ladderColumnCount || firstRow > lastRow) return false;
  CellList& cells = impl_->cells;
  const std::int32_t last = ladderColumnCount;
  EditStep step(*this);
  // The row's cells in the output column are taken out first, which frees that column for the
  // shift of column..last - 1 to the right.
  bool changed = TakeCells(cells, impl_->history, firstRow, lastRow, [&](const CCell& c) { return c.column == last; });
  changed = impl_->history.Apply(ColumnShift{firstRow, lastRow, column, std::int64_t{last} - 1, +1}) || changed;
  if (!changed) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::DeleteColumn(int column, int firstRow, int lastRow) {
  if (!IsRunIdle()) return false;
  CellList& cells = impl_->cells;
  if (cells.MaxColumn() <= 0 || firstRow > lastRow) return false;
  EditStep step(*this);
  bool changed =
      TakeCells(cells, impl_->history, firstRow, lastRow, [&](const CCell& c) { return c.column == column; });
  changed = impl_->history.Apply(ColumnShift{firstRow, lastRow, std::int64_t{column} + 1, INT32_MAX, -1}) || changed;
  if (!changed) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::SetLineComment(int row, std::string text) {
  if (!IsRunIdle()) return false;
  if (row > rowLimit || row < 1) return false;
  LineCommentList& comments = impl_->lineComments;
  const std::ptrdiff_t i = comments.IndexOf(row);
  // Setting the text a comment already has changes nothing and opens no history step.
  if (i >= 0 && comments.All()[static_cast<size_t>(i)]->text == text) return false;
  EditStep step(*this);
  auto comment = std::make_unique<CLineCom>(row, std::move(text));
  // A comment on this row is replaced where it is in the list; otherwise the new one goes in at
  // the index InsertPosition gives for the row.
  if (i >= 0)
    impl_->history.Apply(CommentExchange{static_cast<size_t>(i), std::move(comment), true});
  else
    impl_->history.Apply(CommentExchange{comments.InsertPosition(row), std::move(comment), false});
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::DeleteLineComment(int row) {
  if (!IsRunIdle()) return false;
  const auto& comments = impl_->lineComments.All();
  EditStep step(*this);
  bool changed = false;
  // Every comment on the row is removed, from the back so that the remaining indices hold.
  for (size_t i = comments.size(); i-- > 0;) {
    if (comments[i]->row == row) changed = impl_->history.Apply(CommentExchange{i, nullptr, false}) || changed;
  }
  if (!changed) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

bool CRivo5Doc::ClearSheet() {
  if (!IsRunIdle()) return false;
  EditStep step(*this);
  if (!impl_->history.Apply(SheetExchange{})) return false;
  RecomputeGridSize();
  SetModified(1);
  return true;
}

}  // namespace tavo
