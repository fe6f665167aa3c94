#pragma once
// The document's cells: owned, kept in row-then-column order with one cell per
// position, found by binary search. The number of cells in each column is kept
// alongside so that the highest used column is known without a scan.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/CCell.h"

namespace tavo {

struct CellPosition {
  std::int32_t column = 0;
  std::int32_t row = 0;
};

class CellList {
 public:
  using Items = std::vector<std::unique_ptr<CCell>>;

  size_t Count() const { return cells_.size(); }
  CCell* At(size_t index) const { return cells_[index].get(); }
  const Items& All() const { return cells_; }

  // The index of the first cell at or after (column, row) in list order.
  size_t LowerBound(std::int32_t column, std::int32_t row) const;
  // The index of the first cell of a row at or after `row`.
  size_t RowStart(std::int32_t row) const { return LowerBound(INT32_MIN, row); }
  // The index just past the last cell of rows up to `row`.
  size_t RowEnd(std::int32_t row) const;
  // The index of the cell at the position, or -1.
  std::ptrdiff_t Find(std::int32_t column, std::int32_t row) const;

  // Inserts a cell at its place; the position must be free.
  CCell& Insert(std::unique_ptr<CCell> cell);
  void Erase(size_t index);
  // Gives a cell a new position; the caller keeps the list order intact.
  void Move(CCell& cell, std::int32_t column, std::int32_t row);
  // Takes the cells of [from, to) for which `take` is true out of the list (the others
  // keep their order) and appends them and their positions to `taken` and `positions`.
  void TakeIf(size_t from, size_t to, const std::function<bool(const CCell&)>& take,
              std::vector<CellPosition>& positions, Items& taken);
  void Clear();

  // The changes the edit history makes and takes back. Each returns whether it
  // changed anything.
  // Puts held[i] (nothing when null) at positions[i] and hands back in held[i] what
  // was there. The positions are distinct and in list order; a held cell sits at its
  // position.
  bool Exchange(const std::vector<CellPosition>& positions, Items& held);
  // Cells at rows from `from` on move by `delta` rows; the rows they move into hold
  // no other cells.
  bool ShiftRows(std::int64_t from, std::int32_t delta);
  // Cells of rows first..last with a column in from..to move by `delta` columns; the
  // places they move into hold no other cells.
  bool ShiftColumns(std::int32_t firstRow, std::int32_t lastRow, std::int64_t from, std::int64_t to,
                    std::int32_t delta);

  // Takes cells in any order: sorts them by position and keeps the first of any
  // cells sharing a position. Returns how many were dropped.
  size_t Assign(Items cells);

  // The highest column and row in use; 0 when there is none above 0.
  std::int32_t MaxColumn() const;
  std::int32_t MaxRow() const;

 private:
  void Count(std::int32_t column, int delta);
  bool ExchangeOne(CellPosition at, std::unique_ptr<CCell>& held);
  // Puts held[which[0]], held[which[1]], ... (in list order, on free positions) into the list.
  void InsertSorted(Items& held, const std::vector<size_t>& which);

  Items cells_;
  std::map<std::int32_t, std::int32_t> columnUse_;
};

}  // namespace tavo
