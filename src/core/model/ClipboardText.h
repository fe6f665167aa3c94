#pragma once
// The ladder's clipboard text: a block of cells, and for a whole-width block the line
// comments of its rows, as Shift-JIS lines ended by CR LF. Any program that writes
// this text can paste into the ladder.
#include <string>
#include <string_view>

namespace tavo {

class CRivo5Doc;

// Document columns and rows from 1, both corners included.
struct CellBlock {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
};

// The longest quoted field read back; a longer one ends the paste.
inline constexpr size_t kClipboardFieldBytes = 255;

// Whether the block holds at least one cell (copy and cut need one).
bool BlockHasCells(const CRivo5Doc& doc, const CellBlock& block);
// The text of the block, the document unchanged.
std::string CopyBlockText(const CRivo5Doc& doc, const CellBlock& block);
// The same text; every cell written is cleared and, for a whole-width block, every
// line comment written is deleted.
std::string CutBlockText(CRivo5Doc& doc, const CellBlock& block);
// Writes the text's line comments and cells with the block's top-left corner at
// (column, row); pasted coils add no connections. False when a malformed line ended
// it early (what was written stays); true when it read to the end of its lines.
bool PasteBlockText(CRivo5Doc& doc, std::string_view text, int column, int row);

}  // namespace tavo
