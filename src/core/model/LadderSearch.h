#pragma once
// Jump, search and replace over the document's cell list, apart from any window: which
// row a jump goes to, which cell the next search finds, what a replace changes. Names
// compare as the exact Shift-JIS bytes the cells hold.
#include <array>
#include <string>
#include <string_view>

#include "model/ElementChecks.h"

namespace tavo {

class CRivo5Doc;
class CRegisterTable;

// The names searched so far in one ladder view, oldest first; empty entries trail.
class SearchHistory {
 public:
  static constexpr int kSize = 10;
  // A name already held stays where it is; a new one takes the first empty entry, or,
  // when none is left, drops the oldest and becomes the last.
  void Add(const std::string& name);
  const std::array<std::string, kSize>& Entries() const { return entries_; }

 private:
  std::array<std::string, kSize> entries_;
};

enum class JumpChoice { FirstRow = 0, GivenRow = 1, LastRow = 2 };

// The sheet row (from 0) a jump goes to, given the last used row (0 for an empty list)
// and the row number typed for JumpChoice::GivenRow.
int JumpTargetRow(int lastRow, JumpChoice choice, int given);

enum class SearchDirection { Up = 0, Down = 1 };

// The index of the next cell named `name` from the cursor, -1 when the end of the list
// is passed (no wrap). Without a cell at the cursor the scan starts at the list's far
// end, so a cell beside the cursor's row may still qualify by its column alone.
int FindNextCell(const CRivo5Doc& doc, std::string_view name, int cursorColumn, int cursorRow,
                 SearchDirection direction);
// The first cell of the whole list named `name` that lies after the cursor by its row
// or by its column; -1 when there is none.
int FindReplaceCandidate(const CRivo5Doc& doc, std::string_view name, int cursorColumn, int cursorRow);

// The replace dialog's checks: `field` is 0 for the name to find, 1 for the new name.
// Find next wants both names (41473, 41474).
ElementRefusal CheckReplaceSearch(std::string_view findName, std::string_view newName);
// A replace wants both names (41473 for either) and a new name of a 1-bit register (41476).
ElementRefusal CheckReplaceNames(const CRegisterTable& registers, std::string_view findName,
                                 std::string_view newName);

// Whether a single replace may rename a cell of this kind: lines, empty positions,
// box middles and labels keep their names.
bool SingleReplaceAllowed(int kind);

// Renames the cell at (column, row) when it is named `findName` and its kind allows it;
// its comment becomes the comment table's one for the new name. True when it did;
// never while the run is not idle.
bool ReplaceCell(CRivo5Doc& doc, int column, int row, std::string_view findName, const std::string& newName);
// Renames every cell named `findName`, of any kind, as one undo step; the number of
// cells so named (0 while the run is not idle).
int ReplaceAllCells(CRivo5Doc& doc, std::string_view findName, const std::string& newName);

}  // namespace tavo
