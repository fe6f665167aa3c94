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

// The longest fields a paste takes, as the dialogs enter them; a line with a longer
// one is refused.
inline constexpr size_t kPastedNameBytes = 12;
inline constexpr size_t kPastedCommentBytes = 24;
inline constexpr size_t kPastedOperandBytes = 12;
inline constexpr size_t kPastedLineCommentBytes = 80;
// "%d 行は貼り付けられませんでした": lines a paste refused.
inline constexpr int kMsgPasteLinesRefused = 912;

// Whether the block holds at least one cell (copy and cut need one).
bool BlockHasCells(const CRivo5Doc& doc, const CellBlock& block);
// The text of the block, the document unchanged. A double quote inside a text, which
// the text cannot carry, is written as the full-width quotation mark, so that the cell
// still pastes.
std::string CopyBlockText(const CRivo5Doc& doc, const CellBlock& block);
// The same text; every cell written is cleared and, for a whole-width block, every
// line comment written is deleted.
std::string CutBlockText(CRivo5Doc& doc, const CellBlock& block);
// Writes the text's line comments and cells with the block's top-left corner at
// (column, row); pasted coils add no connections. A malformed line, or one with a
// field longer than the dialogs allow, is refused and the lines after it still paste.
// Returns the number of refused lines.
int PasteBlockText(CRivo5Doc& doc, std::string_view text, int column, int row);

}  // namespace tavo
