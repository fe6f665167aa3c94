#pragma once
// The project file's parts before the compiled program, as the file holds them
// (cells and line comments in file order). The document and tavo-cli dump read
// through this; the compiled program follows where the reader then stands.
#include <cstdint>
#include <string>

#include "model/CellList.h"
#include "model/CompiledState.h"
#include "model/LineCommentList.h"

namespace tavo {

class ArchiveReader;
class ArchiveWriter;

struct ProjectHead {
  CellList::Items cells;
  LineCommentList::Items lineComments;
  std::string reservedText;
  std::string creationFolder;
  std::string commentFilePath;
  std::int32_t ladderColumnCount = 0;
  std::int32_t mnemonicLineWidth = 0;
};

// Throws ArchiveFormatError on a malformed or truncated image.
ProjectHead ReadProjectHead(ArchiveReader& ar);

// The two object lists: a count, then each object with its class tag.
void WriteCellList(ArchiveWriter& ar, const CellList::Items& cells);
void WriteLineCommentList(ArchiveWriter& ar, const LineCommentList::Items& lineComments);

}  // namespace tavo
