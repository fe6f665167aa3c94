#include "model/CellList.h"

#include <algorithm>

namespace tavo {

namespace {

bool Before(const CCell& c, std::int32_t column, std::int32_t row) {
  return c.row < row || (c.row == row && c.column < column);
}

bool SamePosition(const CCell& a, const CCell& b) { return a.row == b.row && a.column == b.column; }

}  // namespace

size_t CellList::LowerBound(std::int32_t column, std::int32_t row) const {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), 0, [&](const std::unique_ptr<CCell>& c, int) {
    return Before(*c, column, row);
  });
  return static_cast<size_t>(it - cells_.begin());
}

size_t CellList::RowEnd(std::int32_t row) const {
  auto it = std::upper_bound(cells_.begin(), cells_.end(), row,
                             [](std::int32_t r, const std::unique_ptr<CCell>& c) { return r < c->row; });
  return static_cast<size_t>(it - cells_.begin());
}

std::ptrdiff_t CellList::Find(std::int32_t column, std::int32_t row) const {
  size_t i = LowerBound(column, row);
  if (i < cells_.size() && cells_[i]->column == column && cells_[i]->row == row) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void CellList::Count(std::int32_t column, int delta) {
  auto& n = columnUse_[column];
  n += delta;
  if (n == 0) columnUse_.erase(column);
}

CCell& CellList::Insert(std::unique_ptr<CCell> cell) {
  size_t i = LowerBound(cell->column, cell->row);
  Count(cell->column, +1);
  return **cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(i), std::move(cell));
}

void CellList::Erase(size_t index) {
  Count(cells_[index]->column, -1);
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CellList::Move(CCell& cell, std::int32_t column, std::int32_t row) {
  if (column != cell.column) {
    Count(cell.column, -1);
    Count(column, +1);
  }
  cell.column = column;
  cell.row = row;
}

void CellList::EraseIf(size_t from, size_t to, const std::function<bool(const CCell&)>& remove) {
  size_t out = from;
  for (size_t i = from; i < to; ++i) {
    if (remove(*cells_[i])) {
      Count(cells_[i]->column, -1);
      cells_[i].reset();
      continue;
    }
    if (out != i) cells_[out] = std::move(cells_[i]);
    ++out;
  }
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(out), cells_.begin() + static_cast<std::ptrdiff_t>(to));
}

void CellList::Clear() {
  cells_.clear();
  columnUse_.clear();
}

size_t CellList::Assign(Items cells) {
  auto less = [](const std::unique_ptr<CCell>& a, const std::unique_ptr<CCell>& b) {
    return Before(*a, b->column, b->row);
  };
  size_t dropped = 0;
  if (!std::is_sorted(cells.begin(), cells.end(), less) ||
      std::adjacent_find(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return SamePosition(*a, *b);
      }) != cells.end()) {
    // Stable, so that of several cells on one position the first in the file stays:
    // the one every lookup found before.
    std::stable_sort(cells.begin(), cells.end(), less);
    auto end = std::unique(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return SamePosition(*a, *b);
    });
    dropped = static_cast<size_t>(cells.end() - end);
    cells.erase(end, cells.end());
  }
  cells_ = std::move(cells);
  columnUse_.clear();
  for (const auto& c : cells_) ++columnUse_[c->column];
  return dropped;
}

std::int32_t CellList::MaxColumn() const {
  return columnUse_.empty() ? 0 : std::max<std::int32_t>(0, columnUse_.rbegin()->first);
}

std::int32_t CellList::MaxRow() const { return cells_.empty() ? 0 : std::max<std::int32_t>(0, cells_.back()->row); }

}  // namespace tavo
