#pragma once
// One reversible change of the sheet (cells and line comments). A change holds only
// what the sheet does not: the cells or comments of the other side, or how far things
// moved. Applying a change turns it into its own inverse, so one record serves undo
// and redo alike, and nothing is copied on the way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "model/CellList.h"
#include "model/LineCommentList.h"

namespace tavo {

struct Sheet {
  CellList& cells;
  LineCommentList& comments;
};

// The positions (distinct, in list order) exchange their cells with `held`:
// held[i] is what position i holds on the other side (null: nothing).
struct CellsExchange {
  std::vector<CellPosition> positions;
  CellList::Items held;
};

// Cells and line comments at rows from `from` on move by `delta` rows.
struct RowShift {
  std::int64_t from = 0;
  std::int32_t delta = 0;
};

// Cells of rows first..last with a column in from..to move by `delta` columns.
struct ColumnShift {
  std::int32_t firstRow = 0;
  std::int32_t lastRow = 0;
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int32_t delta = 0;
};

// The line comment at list position `index`: inserted from `held`, or taken out into
// it; with `inPlace`, exchanged with the one held (a changed text).
struct CommentExchange {
  size_t index = 0;
  std::unique_ptr<CLineCom> held;
  bool inPlace = false;
};

// The whole sheet exchanged with the one held.
struct HeldSheet {
  CellList cells;
  LineCommentList comments;
};
struct SheetExchange {
  std::unique_ptr<HeldSheet> held = std::make_unique<HeldSheet>();
};

using SheetChange = std::variant<CellsExchange, RowShift, ColumnShift, CommentExchange, SheetExchange>;

// Applies the change to the sheet and leaves its inverse in `change`. False when the
// sheet did not change (the change then stays as it was).
bool ApplyChange(Sheet sheet, SheetChange& change);

// The bytes a change keeps alive, its cells and texts included.
size_t ChangeBytes(const SheetChange& change);

}  // namespace tavo
