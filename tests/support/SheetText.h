#pragma once
// A document's sheet as one comparable text: every field of every cell in list order,
// the line comments in list order, and the grid size derived from them. Two sheets
// are the same exactly when their texts are.
#include <sstream>
#include <string>

#include "model/CRivo5Doc.h"

namespace tavo::test {

inline std::string SheetText(const CRivo5Doc& doc) {
  std::ostringstream s;
  for (int i = 0; i < doc.GetCellCount(); ++i) {
    const CCell& c = *doc.GetCellAt(i);
    s << c.column << ',' << c.row << ',' << c.kind << ',' << c.name << ',' << c.comment << ',' << c.operandCount
      << ',' << c.operands[0] << ',' << c.operands[1] << ',' << c.operands[2] << ',' << c.connectedBelow << ' ';
  }
  s << '|';
  for (const auto& lc : doc.LineComments()) s << ' ' << lc->row << ':' << lc->text;
  s << " | " << doc.maxUsedColumn << ',' << doc.maxUsedRow << ',' << doc.gridWidth << ',' << doc.gridHeight;
  return s.str();
}

}  // namespace tavo::test
