/*
 * Compiles one placed block's cells on their own and checks that they give that block's own
 * records. PlacedRows copies the document's cells from `firstIndex` to the end of the list and
 * shifts them so that `firstRow` becomes row 1. It then serves them to a CLadderCompiler as a
 * sheet of their own. CompilesBack runs that compile and compares the result record by record with
 * the expected list.
 */
#include "compiler/PlacementCheck.h"

#include <algorithm>
#include <string>
#include <utility>

#include "compiler/LadderCompiler.h"
#include "compiler/LadderSheet.h"
#include "model/CRivo5Doc.h"

namespace tavo {
namespace {

// A placed block's rows as a sheet of their own (rows from 1), to compile them alone.
// Counter and reset boxes read as coils: each compiles without its partner.
class PlacedRows final : public ILadderSheet {
 public:
  // The coil name that CNT and RESET boxes are turned into. CompilesBack then expects an OUT of
  // exactly this operand wherever the expected list holds CNT or RESET.
  static constexpr const char* kStandIn = "R000";

  PlacedRows(const CRivo5Doc& doc, int firstIndex, int firstRow) : columns_(doc.ladderColumnCount) {
    for (int i = firstIndex; i < doc.GetCellCount(); ++i) {
      CCell c = *doc.GetCellAt(i);
      // Shifts rows so the block starts at row 1: with `firstRow` 7, row 7 becomes 1 and row 9
      // becomes 3.
      c.row -= firstRow - 1;
      // The replacement coil keeps the box's column and row, so the walk still finds an output
      // cell there.
      if (c.kind == kFunctionBox && (c.name == "CNT" || c.name == "RESET")) c = CCell(kOutCoil, c.column, c.row, kStandIn, "");
      cells_.push_back(std::move(c));
    }
  }
  int CellCount() const override { return static_cast<int>(cells_.size()); }
  const CCell* CellAt(int i) const override {
    return i >= 0 && i < CellCount() ? &cells_[static_cast<size_t>(i)] : nullptr;
  }
  const CCell* FindCell(int column, int row) const override {
    // lower_bound is a binary search, so `cells_` must be ordered by (row, column); a cell out of
    // that order may not be found.
    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                               [](const CCell& c, std::pair<int, int> at) { return std::pair(c.row, c.column) < at; });
    return it != cells_.end() && it->row == row && it->column == column ? &*it : nullptr;
  }
  const std::string* LineComment(int) const override { return nullptr; }
  // The output column is the document's ladder column count, the column the walk treats as the
  // output column.
  int OutputColumn() const override { return columns_; }

 private:
  std::vector<CCell> cells_;  // in list order, as the document keeps them
  int columns_;
};

}  // namespace

bool CompilesBack(const CRivo5Doc& doc, int firstIndex, int firstRow, const std::vector<CMnemonic>& expected) {
  const PlacedRows rows(doc, firstIndex, firstRow);
  CLadderCompiler compiler(rows);
  // The copied cells must compile without error into exactly one block; anything else fails the
  // check.
  if (!compiler.CompileLadder() || compiler.blocks.size() != 1) return false;
  const auto& got = compiler.blocks.front().mnemonics;
  if (got.size() != expected.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    const bool standIn = expected[i].code == kCnt || expected[i].code == kReset;
    if (standIn ? !(got[i].code == kOut && got[i].operands[0] == PlacedRows::kStandIn) : got[i].Text() != expected[i].Text())
      return false;
  }
  return true;
}

}  // namespace tavo
