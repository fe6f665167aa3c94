// The editing operations on the ladder grid. Each keeps the cell list in
// row-then-column order by moving cells in ways that cannot reorder them, so no
// operation needs a sort.
#include <algorithm>

#include "model/DocumentImpl.h"

namespace tavo {

namespace {

bool OnGrid(int column, int row) { return column >= 1 && row >= 1; }

}  // namespace

void CRivo5Doc::WriteCell(std::int32_t kind, int column, int row, std::string name, std::string comment,
                          std::int16_t operandCount, std::string op1, std::string op2, std::string op3,
                          bool noFill) {
  if (!IsRunIdle()) return;
  if (column > ladderColumnCount || row > rowLimit || !OnGrid(column, row)) return;
  CellList& cells = impl_->cells;
  if (auto i = cells.Find(column, row); i >= 0) {
    cells.At(static_cast<size_t>(i))
        ->Set(kind, column, row, std::move(name), std::move(comment), operandCount, std::move(op1), std::move(op2),
              std::move(op3));
  } else {
    cells.Insert(std::make_unique<CCell>(kind, column, row, std::move(name), std::move(comment), operandCount,
                                         std::move(op1), std::move(op2), std::move(op3)));
  }
  if (IsOutputKind(kind) && !noFill) {
    for (int c = column - 1; c > 0 && cells.Find(c, row) < 0; --c)
      cells.Insert(std::make_unique<CCell>(kHorizontal, c, row, std::string(), std::string()));
  }
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::ClearCell(int column, int row) {
  if (!IsRunIdle()) return;
  auto i = impl_->cells.Find(column, row);
  if (i < 0) return;
  impl_->cells.Erase(static_cast<size_t>(i));
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::InsertCell(int column, int row) {
  if (!IsRunIdle()) return;
  CellList& cells = impl_->cells;
  size_t from = cells.RowStart(row);
  size_t to = cells.RowEnd(row);
  int full = std::max(column, static_cast<int>(ladderColumnCount));
  for (size_t i = from; i < to; ++i)
    if (cells.At(i)->column >= full) return;
  for (size_t i = from; i < to; ++i) {
    CCell& c = *cells.At(i);
    if (c.column >= column) cells.Move(c, c.column + 1, c.row);
  }
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::InsertRow(int row) {
  if (!IsRunIdle()) return;
  CellList& cells = impl_->cells;
  if (cells.MaxRow() >= rowLimit) return;
  for (size_t i = cells.RowStart(row); i < cells.Count(); ++i) {
    CCell& c = *cells.At(i);
    cells.Move(c, c.column, c.row + 1);
  }
  impl_->lineComments.InsertRow(row);
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::DeleteRow(int row) {
  if (!IsRunIdle()) return;
  CellList& cells = impl_->cells;
  if (cells.MaxRow() <= 0) return;
  size_t from = cells.RowStart(row);
  cells.EraseIf(from, cells.RowEnd(row), [](const CCell&) { return true; });
  for (size_t i = from; i < cells.Count(); ++i) {
    CCell& c = *cells.At(i);
    cells.Move(c, c.column, c.row - 1);
  }
  impl_->lineComments.DeleteRow(row);
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::InsertColumn(int column, int firstRow, int lastRow) {
  if (!IsRunIdle()) return;
  // A column inserted right of the output column would only destroy the output
  // column's cells; nothing can move into that place.
  if (column > ladderColumnCount) return;
  CellList& cells = impl_->cells;
  const std::int32_t last = ladderColumnCount;
  if (firstRow <= lastRow) {
    cells.EraseIf(cells.RowStart(firstRow), cells.RowEnd(lastRow), [&](const CCell& c) { return c.column == last; });
    for (size_t i = cells.RowStart(firstRow), end = cells.RowEnd(lastRow); i < end; ++i) {
      CCell& c = *cells.At(i);
      if (c.column >= column && c.column < last) cells.Move(c, c.column + 1, c.row);
    }
  }
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::DeleteColumn(int column, int firstRow, int lastRow) {
  if (!IsRunIdle()) return;
  CellList& cells = impl_->cells;
  if (cells.MaxColumn() <= 0) return;
  if (firstRow <= lastRow) {
    cells.EraseIf(cells.RowStart(firstRow), cells.RowEnd(lastRow), [&](const CCell& c) { return c.column == column; });
    for (size_t i = cells.RowStart(firstRow), end = cells.RowEnd(lastRow); i < end; ++i) {
      CCell& c = *cells.At(i);
      if (c.column > column) cells.Move(c, c.column - 1, c.row);
    }
  }
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::SetLineComment(int row, std::string text) {
  if (!IsRunIdle()) return;
  if (row > rowLimit || row < 1) return;
  impl_->lineComments.Set(row, std::move(text));
  RecomputeGridSize();
  SetModified(1);
}

void CRivo5Doc::DeleteLineComment(int row) {
  if (!IsRunIdle()) return;
  if (!impl_->lineComments.Remove(row)) return;
  RecomputeGridSize();
  SetModified(1);
}

}  // namespace tavo
