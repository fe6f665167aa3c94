#pragma once
// The compile command from end to end: compile the sheet, hand every instruction of
// every error-free block to the assembler, print the listing, write the .seq file and
// record the compiled state in the document.
#include <string>
#include <string_view>

#include "compiler/LadderCompiler.h"
#include "compiler/LadderSheet.h"
#include "compiler/MnemonicSink.h"

namespace tavo {

class CRivo5Doc;
class IUserPrompt;

// The document's cells, line comments and column count as the compiler reads them.
class DocumentSheet final : public ILadderSheet {
 public:
  explicit DocumentSheet(const CRivo5Doc& doc) : doc_(doc) {}
  int CellCount() const override;
  const CCell* CellAt(int index) const override;
  const CCell* FindCell(int column, int row) const override;
  const std::string* LineComment(int row) const override;
  int OutputColumn() const override;

 private:
  const CRivo5Doc& doc_;
};

// Runs the compile as the mnemonic view does. The listing (Shift-JIS, CR LF) goes to
// `sink`; messages 23400, 23401 and 23402 go through `prompt`. Returns the compiled
// state reached (1 or 2), or 0 when the .seq file could not be written or the run is
// not idle (910); nothing else changed then.
int RunCompile(CRivo5Doc& doc, IMnemonicSink& sink, IUserPrompt& prompt);

// Packs one instruction's text into the pending line of at most `width` bytes. Returns
// true when a line was finished, handing it back in `finished`. `group` counts the
// instructions since the last logic instruction.
bool PackInstruction(std::string_view text, int width, int& group, std::string& pending, std::string& finished);

// Checks every JMP box's label; prints one listing line for each missing label into
// `listing` and returns their number.
int CheckJumps(const ILadderSheet& sheet, const CLadderCompiler& compiler, std::string& listing);

// The project file's path with its extension replaced by ".seq".
std::string MnemonicFilePath(const CRivo5Doc& doc);

}  // namespace tavo
