#pragma once
// From mnemonics back to a ladder: each block's records become an element path (the
// form the path walk produces), and the paths are placed as cells on the sheet.
#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include "instructions/CMnemonic.h"
#include "compiler/RungBlock.h"

namespace tavo {

class CRivo5Doc;
class IUserPrompt;
class IMnemonicSink;
struct ReadBlock;

struct BuildResult {
  int errorId = 0;        // 0 on success
  size_t failedIndex = 0;  // the record that failed
};

struct ElementOptions {
  // An OR after an AND LD opens a junction of its own instead of joining the one
  // before; a drawing whose alternative joins a column past the group gives that path.
  bool junctionAfterJoin = false;
};

// Turns one block's records into its element path.
BuildResult BuildElements(const std::vector<CMnemonic>& mnemonics, std::vector<CRungElement>& elements,
                          ElementOptions options = {});

// Places the blocks' cells on the document's sheet, top to bottom.
// The index of the first block that does not fit the sheet's rows (it and the blocks
// after it are not placed), or nothing when every block fits.
std::optional<size_t> PlaceBlocks(CRivo5Doc& doc, const std::vector<ReadBlock>& blocks);

// The rebuild command: reads the file, empties the document, places the blocks read
// (also those before an error), reports 23106 or 23107 and, on error, appends
// "%04d行の%s" to the mnemonic views. True when the file was read without error.
// While the run is not idle: 910, false, and the sheet as it was.
bool RebuildLadder(CRivo5Doc& doc, const std::string& path, IUserPrompt& prompt, IMnemonicSink& sink);

}  // namespace tavo
