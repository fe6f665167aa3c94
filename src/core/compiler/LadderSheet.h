#pragma once
// What the compiler reads of a project: its cells by position and in list order, the
// line comments and the output column. The document answers through its own index;
// tests and benchmarks may supply a plain sheet.
#include <string>

#include "model/CCell.h"

namespace tavo {

class ILadderSheet {
 public:
  virtual ~ILadderSheet() = default;
  virtual int CellCount() const = 0;
  // The cell at a list position (ordered by row, then column), or nullptr.
  virtual const CCell* CellAt(int index) const = 0;
  virtual const CCell* FindCell(int column, int row) const = 0;
  // The line comment of a row, or nullptr.
  virtual const std::string* LineComment(int row) const = 0;
  // The sheet's column count: outputs stand in this column.
  virtual int OutputColumn() const = 0;
};

}  // namespace tavo
