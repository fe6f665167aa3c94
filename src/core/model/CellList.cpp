/*
 * Keeps the document's cells as a vector of owned pointers sorted by row, then column, and finds
 * positions in it with binary searches built on Before. Alongside, columnUse_ maps each column in
 * use to its number of cells. Insert, Erase, Move, TakeIf, Exchange and Assign each adjust that
 * map, and Clear empties it, so MaxColumn reads the highest key instead of scanning. Exchange
 * swaps cells in and out in one forward walk, then closes the emptied slots and merges new cells
 * through InsertSorted. ShiftRows and ShiftColumns rewrite positions in place and rely on the
 * caller to keep the order intact.
 */
#include "model/CellList.h"

#include <algorithm>

namespace tavo {

namespace {

// Strict row-major order: (column 5, row 2) comes before (column 1, row 3), and a cell is never
// before its own position.
bool Before(const CCell& c, std::int32_t column, std::int32_t row) {
  return c.row < row || (c.row == row && c.column < column);
}

bool SamePosition(const CCell& a, const CCell& b) { return a.row == b.row && a.column == b.column; }

}  // namespace

size_t CellList::LowerBound(std::int32_t column, std::int32_t row) const {
  // The searched value 0 is a placeholder that the comparator ignores; every cell is compared
  // against the captured (column, row), so the result is the first cell not before that position.
  auto it = std::lower_bound(cells_.begin(), cells_.end(), 0, [&](const std::unique_ptr<CCell>& c, int) {
    return Before(*c, column, row);
  });
  return static_cast<size_t>(it - cells_.begin());
}

size_t CellList::RowEnd(std::int32_t row) const {
  // The first cell whose row is greater than `row`, so RowEnd(3) lies past every cell of row 3 and
  // RowStart(3)..RowEnd(3) spans exactly that row.
  auto it = std::upper_bound(cells_.begin(), cells_.end(), row,
                             [](std::int32_t r, const std::unique_ptr<CCell>& c) { return r < c->row; });
  return static_cast<size_t>(it - cells_.begin());
}

std::ptrdiff_t CellList::Find(std::int32_t column, std::int32_t row) const {
  size_t i = LowerBound(column, row);
  // The lower bound may land on the next occupied position, so both coordinates are checked before
  // the index is returned.
  if (i < cells_.size() && cells_[i]->column == column && cells_[i]->row == row) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void CellList::Count(std::int32_t column, int delta) {
  // operator[] starts an unseen column at zero. A column whose count falls to zero is erased, so
  // the map's keys stay the columns in use and rbegin() is the highest one.
  auto& n = columnUse_[column];
  n += delta;
  if (n == 0) columnUse_.erase(column);
}

CCell& CellList::Insert(std::unique_ptr<CCell> cell) {
  // Nothing here rejects an occupied position; that the position is free is the caller's
  // precondition.
  size_t i = LowerBound(cell->column, cell->row);
  Count(cell->column, +1);
  return **cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(i), std::move(cell));
}

void CellList::Erase(size_t index) {
  Count(cells_[index]->column, -1);
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CellList::Move(CCell& cell, std::int32_t column, std::int32_t row) {
  // The list index is left unchanged and only the counts move between columns; whether the new
  // position still fits the sort order is up to the caller.
  if (column != cell.column) {
    Count(cell.column, -1);
    Count(column, +1);
  }
  cell.column = column;
  cell.row = row;
}

void CellList::TakeIf(size_t from, size_t to, const std::function<bool(const CCell&)>& take,
                      std::vector<CellPosition>& positions, Items& taken) {
  // Compacts in place: `out` is the next slot for a kept cell. Taken cells leave moved-from slots
  // that are later overwritten, and [out, to) is erased at the end. Example: from 0, to 4, cells 1
  // and 3 taken: cells 0 and 2 end in slots 0 and 1, and slots 2..3 are erased.
  size_t out = from;
  for (size_t i = from; i < to; ++i) {
    if (take(*cells_[i])) {
      Count(cells_[i]->column, -1);
      positions.push_back({cells_[i]->column, cells_[i]->row});
      taken.push_back(std::move(cells_[i]));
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
  // Four cases: replace a cell, remove one, insert one, or neither, which returns false. A
  // replacement keeps the column counts, since the held cell sits at the same position.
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

namespace {

// Up to this many cells are put in one by one; more are merged in one pass.
constexpr size_t kFewCells = 32;

}  // namespace

bool CellList::Exchange(const std::vector<CellPosition>& positions, Items& held) {
  if (positions.empty()) return false;
  // With one position, held.front() is the cell for positions.front().
  if (positions.size() == 1) return ExchangeOne(positions.front(), held.front());
  // In place and in one walk from the first position: a whole column of a long sheet
  // costs about as much as one insertion. Cells taken out leave empty slots that are
  // closed up at the end; cells to put where there was none are placed afterwards.
  const size_t start = LowerBound(positions.front().column, positions.front().row);
  std::vector<size_t> toInsert;
  bool removed = false;
  bool changed = false;
  // `i` only moves forward, which is why the positions must be in list order: each search resumes
  // where the last one stopped.
  size_t i = start;
  for (size_t k = 0; k < positions.size(); ++k) {
    const CellPosition at = positions[k];
    while (i < cells_.size() && Before(*cells_[i], at.column, at.row)) ++i;
    if (i < cells_.size() && cells_[i]->column == at.column && cells_[i]->row == at.row) {
      // Swapping a null into the list leaves an empty slot, closed up below; the old cell goes
      // back to the caller in held[k].
      if (!held[k]) {
        Count(at.column, -1);
        removed = true;
      }
      std::swap(cells_[i++], held[k]);
      changed = true;
    } else if (held[k]) {
      toInsert.push_back(k);
      changed = true;
    }
  }
  if (removed) {
    // The list holds no nulls except the slots this walk emptied, all at or after `start`, so one
    // remove-erase closes them up.
    cells_.erase(std::remove(cells_.begin() + static_cast<std::ptrdiff_t>(start), cells_.end(), nullptr),
                 cells_.end());
  }
  InsertSorted(held, toInsert);
  return changed;
}

void CellList::InsertSorted(Items& held, const std::vector<size_t>& which) {
  if (which.empty()) return;
  size_t end = cells_.size();
  // The list grows by the number of new cells; the null slots at the back are filled as existing
  // cells shift toward them.
  cells_.resize(end + which.size());
  if (which.size() > kFewCells) {
    // Many: one merge from the back, reading the cells in the order they lie.
    size_t write = end + which.size();
    // New cells go from last to first. Each existing cell not before the new one moves to the
    // back, then the new cell goes in. Example: existing A C, new B D: D lands in slot 3, C moves
    // to slot 2, B lands in slot 1, giving A B C D.
    for (size_t q = which.size(); q-- > 0;) {
      std::unique_ptr<CCell>& cell = held[which[q]];
      while (end > 0 && !Before(*cells_[end - 1], cell->column, cell->row)) cells_[--write] = std::move(cells_[--end]);
      Count(cell->column, +1);
      cells_[--write] = std::move(cell);
    }
    return;
  }
  // Few: from the last new cell back, each found by a binary search, each moving the
  // block of cells after it once.
  for (size_t q = which.size(); q-- > 0;) {
    std::unique_ptr<CCell>& cell = held[which[q]];
    auto before = [&](const std::unique_ptr<CCell>& c, int) { return Before(*c, cell->column, cell->row); };
    // The search covers only [0, end), the cells not yet shifted; all of them come before the new
    // cells still to be placed.
    auto it = std::lower_bound(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(end), 0, before);
    const auto at = static_cast<size_t>(it - cells_.begin());
    // The block [at, end) shifts up by q + 1 slots: room for this cell and for the q earlier new
    // cells still to come before it. This cell then sits at at + q, and `end` becomes `at`.
    std::move_backward(it, cells_.begin() + static_cast<std::ptrdiff_t>(end),
                       cells_.begin() + static_cast<std::ptrdiff_t>(end + q + 1));
    Count(cell->column, +1);
    cells_[at + q] = std::move(cell);
    end = at;
  }
}

bool CellList::ShiftRows(std::int64_t from, std::int32_t delta) {
  // No row can be above INT32_MAX, so the shift is a no-op. DeleteRow passes row + 1 as a 64-bit
  // value so that this case can arise.
  if (from > INT32_MAX) return false;
  const size_t first = RowStart(static_cast<std::int32_t>(std::max<std::int64_t>(from, INT32_MIN)));
  // Every cell from `first` on moves by the same delta, so the list order holds. Columns are
  // unchanged, so the column counts stay as they are.
  for (size_t i = first; i < cells_.size(); ++i) cells_[i]->row += delta;
  return first < cells_.size();
}

bool CellList::ShiftColumns(std::int32_t firstRow, std::int32_t lastRow, std::int64_t from, std::int64_t to,
                            std::int32_t delta) {
  if (columnUse_.empty()) return false;
  // The column counts change once per column, not twice per cell: a column moved
  // over 10,000 rows would otherwise cost 20,000 map updates.
  const std::int64_t lowest = columnUse_.begin()->first;
  const std::int64_t span = std::int64_t{columnUse_.rbegin()->first} - lowest + 1;
  constexpr std::int64_t kMaxCountedSpan = 4096;
  // One counter per column from lowest to highest in use. Example: columns 3..12 in use give 10
  // counters. When that span exceeds 4096, the per-cell Move path is used and the vector goes
  // unused.
  std::vector<int> movedFrom(static_cast<size_t>(std::min(span, kMaxCountedSpan)));
  bool moved = false;
  for (size_t i = RowStart(firstRow), end = RowEnd(lastRow); i < end; ++i) {
    CCell& c = *cells_[i];
    if (c.column < from || c.column > to) continue;
    moved = true;
    if (span > kMaxCountedSpan) {
      Move(c, c.column + delta, c.row);
      continue;
    }
    // A moved cell's column is a column in use, so column - lowest falls within the span and the
    // index is in range.
    ++movedFrom[static_cast<size_t>(c.column - lowest)];
    c.column += delta;
  }
  for (size_t k = 0; k < movedFrom.size() && span <= kMaxCountedSpan; ++k) {
    if (!movedFrom[k]) continue;
    const auto column = static_cast<std::int32_t>(lowest + static_cast<std::int64_t>(k));
    Count(column + delta, movedFrom[k]);
    Count(column, -movedFrom[k]);
  }
  return moved;
}

size_t CellList::Assign(Items cells) {
  // Two cells on the same position compare as equal, so is_sorted alone accepts duplicates;
  // adjacent_find catches them.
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
    // unique keeps the first cell of each run with one position. Example: three cells at (2, 1)
    // leave one, and dropped is 2.
    auto end = std::unique(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return SamePosition(*a, *b);
    });
    dropped = static_cast<size_t>(cells.end() - end);
    cells.erase(end, cells.end());
  }
  cells_ = std::move(cells);
  // The counts are rebuilt from scratch because the old ones describe the list being replaced.
  columnUse_.clear();
  for (const auto& c : cells_) ++columnUse_[c->column];
  return dropped;
}

std::int32_t CellList::MaxColumn() const {
  return columnUse_.empty() ? 0 : std::max<std::int32_t>(0, columnUse_.rbegin()->first);
}

// The last cell has the highest row because the list is sorted by row first.
std::int32_t CellList::MaxRow() const { return cells_.empty() ? 0 : std::max<std::int32_t>(0, cells_.back()->row); }

}  // namespace tavo
