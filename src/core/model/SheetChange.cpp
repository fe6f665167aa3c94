/*
 * Applies and sizes the reversible sheet changes by visiting the variant. Applier works on a Sheet
 * of references to the caller's lists, and Sizer adds up the heap a held change keeps alive.
 * Exchanges swap what the sheet holds with what the change holds. Shifts move the lists and then
 * rewrite their own fields into the inverse, but only when something moved. A false result from a
 * shift therefore leaves the record as it was.
 */
#include "model/SheetChange.h"

#include <utility>

namespace tavo {

namespace {

// Heap bytes of a string beyond the object itself (short strings live inside it).
size_t TextBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

// A held cell costs its object plus the heap text of its name, its comment and each operand. A
// null slot, meaning nothing on that side, costs nothing.
size_t CellBytes(const CCell* c) {
  if (!c) return 0;
  size_t n = sizeof(CCell) + TextBytes(c->name) + TextBytes(c->comment);
  for (const auto& o : c->operands) n += TextBytes(o);
  return n;
}

size_t CommentBytes(const CLineCom* c) { return c ? sizeof(CLineCom) + TextBytes(c->text) : 0; }

struct Applier {
  Sheet sheet;

  bool operator()(CellsExchange& c) const { return sheet.cells.Exchange(c.positions, c.held); }

  // Example: from 10 with delta 3 moves rows 10 and on to 13 and on, and the record becomes from
  // 13 with delta -3. It counts as a change when either list moved.
  bool operator()(RowShift& c) const {
    const bool cells = sheet.cells.ShiftRows(c.from, c.delta);
    const bool comments = sheet.comments.ShiftRows(c.from, c.delta);
    if (!cells && !comments) return false;
    c.from += c.delta;
    c.delta = -c.delta;
    return true;
  }

  // The same inversion for a column range: from 2, to 5, delta 1 becomes from 3, to 6, delta -1.
  // The rows stay as they are.
  bool operator()(ColumnShift& c) const {
    if (!sheet.cells.ShiftColumns(c.firstRow, c.lastRow, c.from, c.to, c.delta)) return false;
    c.from += c.delta;
    c.to += c.delta;
    c.delta = -c.delta;
    return true;
  }

  bool operator()(CommentExchange& c) const { return sheet.comments.Exchange(c.index, c.held, c.inPlace); }

  bool operator()(SheetExchange& c) const {
    // This is decided before the swap, so exchanging two empty sheets reports no change, though
    // the swap still happens.
    const bool changed = sheet.cells.Count() || !sheet.comments.All().empty() || c.held->cells.Count() ||
                         !c.held->comments.All().empty();
    std::swap(sheet.cells, c.held->cells);
    std::swap(sheet.comments, c.held->comments);
    return changed;
  }
};

struct Sizer {
  size_t operator()(const CellsExchange& c) const {
    size_t n = c.positions.capacity() * sizeof(CellPosition) + c.held.capacity() * sizeof(c.held[0]);
    for (const auto& cell : c.held) n += CellBytes(cell.get());
    return n;
  }
  // A shift holds no objects, so it costs only the variant that ChangeBytes adds.
  size_t operator()(const RowShift&) const { return 0; }
  size_t operator()(const ColumnShift&) const { return 0; }
  size_t operator()(const CommentExchange& c) const { return CommentBytes(c.held.get()); }
  size_t operator()(const SheetExchange& c) const {
    size_t n = sizeof(HeldSheet);
    for (const auto& cell : c.held->cells.All()) n += sizeof(cell) + CellBytes(cell.get());
    // Each comment also has an entry in the list's row index.
    for (const auto& comment : c.held->comments.All())
      n += sizeof(comment) + 2 * sizeof(void*) + CommentBytes(comment.get());
    return n;
  }
};

}  // namespace

// Sheet holds references, so the copy inside Applier still edits the caller's lists.
bool ApplyChange(Sheet sheet, SheetChange& change) { return std::visit(Applier{sheet}, change); }

size_t ChangeBytes(const SheetChange& change) { return sizeof(SheetChange) + std::visit(Sizer{}, change); }

}  // namespace tavo
