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

bool CellList::ExchangeOne(CellPosition at, std::unique_ptr<CCell>& held) {
  size_t i = LowerBound(at.column, at.row);
  const bool here = i < cells_.size() && cells_[i]->column == at.column && cells_[i]->row == at.row;
  if (here && held) {
    std::swap(cells_[i], held);
  } else if (here) {
    Count(at.column, -1);
    held = std::move(cells_[i]);
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(i));
  } else if (held) {
    Count(at.column, +1);
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(i), std::move(held));
  } else {
    return false;
  }
  return true;
}

bool CellList::Exchange(const std::vector<CellPosition>& positions, Items& held) {
  if (positions.empty()) return false;
  if (positions.size() == 1) return ExchangeOne(positions.front(), held.front());
  // One pass over the tail of the list from the first position, so that a whole
  // column of a long sheet costs no more than one insertion.
  const size_t start = LowerBound(positions.front().column, positions.front().row);
  Items tail;
  tail.reserve(cells_.size() - start + positions.size());
  size_t i = start;
  bool changed = false;
  for (size_t k = 0; k < positions.size(); ++k) {
    const CellPosition at = positions[k];
    while (i < cells_.size() && Before(*cells_[i], at.column, at.row)) tail.push_back(std::move(cells_[i++]));
    std::unique_ptr<CCell> taken;
    if (i < cells_.size() && cells_[i]->column == at.column && cells_[i]->row == at.row) {
      Count(at.column, -1);
      taken = std::move(cells_[i++]);
    }
    if (held[k]) {
      Count(at.column, +1);
      tail.push_back(std::move(held[k]));
      changed = true;
    }
    changed = changed || taken;
    held[k] = std::move(taken);
  }
  while (i < cells_.size()) tail.push_back(std::move(cells_[i++]));
  cells_.resize(start);
  cells_.insert(cells_.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
  return changed;
}

bool CellList::ShiftRows(std::int64_t from, std::int32_t delta) {
  if (from > INT32_MAX) return false;
  const size_t first = RowStart(static_cast<std::int32_t>(std::max<std::int64_t>(from, INT32_MIN)));
  for (size_t i = first; i < cells_.size(); ++i) cells_[i]->row += delta;
  return first < cells_.size();
}

bool CellList::ShiftColumns(std::int32_t firstRow, std::int32_t lastRow, std::int64_t from, std::int64_t to,
                            std::int32_t delta) {
  bool moved = false;
  for (size_t i = RowStart(firstRow), end = RowEnd(lastRow); i < end; ++i) {
    CCell& c = *cells_[i];
    if (c.column < from || c.column > to) continue;
    Move(c, c.column + delta, c.row);
    moved = true;
  }
  return moved;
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
