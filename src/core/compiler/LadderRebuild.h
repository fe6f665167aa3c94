#pragma once
// From mnemonics back to a ladder: each block's records become an element path (the
// form the path walk produces), and the paths are placed as cells on the sheet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/CMnemonic.h"

namespace tavo {

class CRivo5Doc;
class IUserPrompt;
class IMnemonicSink;
struct ReadBlock;

// One element of a block's path, as the path walk links them: what it follows
// ("SP" the left rail, "IP" a junction, or the element before), its own name, type,
// the stack depth it was made at (state) and its junction slot (branch).
struct PathElement {
  std::string linkName;
  std::string elementName;
  std::int32_t branch = 0;
  std::int32_t elementType = 0;
  std::int32_t state = 0;
  std::int32_t operandCount = 0;
  std::array<std::string, 3> operands;
};

enum ElementType : std::int32_t {
  kElemJunction = 0,
  kElemA = 1,
  kElemB = 2,
  kElemOutA = 3,
  kElemOutB = 4,
  kElemKeepA = 5,
  kElemKeepB = 6,
  kElemBox = 7,
  kElemEnd = 8,
  kElemLabel = 9,
  kElemEdgeA = 10,
  kElemEdgeB = 11,
};

struct BuildResult {
  int errorId = 0;        // 0 on success
  size_t failedIndex = 0;  // the record that failed
};

// Turns one block's records into its element path.
BuildResult BuildElements(const std::vector<CMnemonic>& mnemonics, std::vector<PathElement>& elements);

// Places the blocks' cells on the document's sheet, top to bottom.
void PlaceBlocks(CRivo5Doc& doc, const std::vector<ReadBlock>& blocks);

// The rebuild command: reads the file, empties the document, places the blocks read
// (also those before an error), reports 23106 or 23107 and, on error, appends
// "%04d行の%s" to the mnemonic views. True when the file was read without error.
bool RebuildLadder(CRivo5Doc& doc, const std::string& path, IUserPrompt& prompt, IMnemonicSink& sink);

}  // namespace tavo
