#pragma once
// The condition a drawing gives each of its outputs, worked out from the grid alone:
// power enters every row from the left rail, passes a cell from its left edge to its
// right edge (wires always, contacts when closed, edges on a change of the power they
// receive), and a vertical connection joins the right edges it touches. An edge watches
// the series of its own branch, from the rail or from the point where its branch splits
// off up to the edge. Only shapes that reduce to series and parallel parts have a
// condition here; an edge with nothing in front of it on its branch has none either.
#include <optional>
#include <vector>

#include "compiler/LadderSheet.h"
#include "compiler/LogicFormula.h"

namespace tavo {

struct DrawnOutput {
  CellPos cell;
  int condition = 0;     // formula in the arena; valid when `reducible`
  bool reducible = true;
  // Not reducible because this edge has nothing in front of it on its branch.
  std::optional<CellPos> edgeWithoutCondition;
};

// Where a block's cells are in the sheet's list: [begin, end) holds every cell of the
// block's rows when `complete`; otherwise the cells are looked up by position.
struct CellRange {
  int begin = 0;
  int end = 0;
  bool complete = false;
};

// Every output cell in the output column of rows firstRow..lastRow (from 1), in row order.
std::vector<DrawnOutput> DrawnConditions(const ILadderSheet& sheet, int firstRow, int lastRow, logic::Arena& arena,
                                         CellRange range = {});

}  // namespace tavo
