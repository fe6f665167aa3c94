#include "model/ProjectFile.h"

#include "model/Archive.h"

namespace tavo {

namespace {

// The fewest bytes an item of each list can take: tag, numbers and empty strings.
constexpr size_t kMinCellBytes = 2 + 12 + 2 + 5;
constexpr size_t kMinLineCommentBytes = 2 + 4 + 1;

}  // namespace

ProjectHead ReadProjectHead(ArchiveReader& ar) {
  ProjectHead head;
  std::uint32_t cellCount = ar.ReadCount(kMinCellBytes);
  head.cells.reserve(cellCount);
  for (std::uint32_t i = 0; i < cellCount; ++i) {
    ar.ReadObjectTag("CCell");
    auto cell = std::make_unique<CCell>();
    cell->Load(ar);
    head.cells.push_back(std::move(cell));
  }
  std::uint32_t commentCount = ar.ReadCount(kMinLineCommentBytes);
  head.lineComments.reserve(commentCount);
  for (std::uint32_t i = 0; i < commentCount; ++i) {
    ar.ReadObjectTag("CLineCom");
    auto comment = std::make_unique<CLineCom>();
    comment->Load(ar);
    head.lineComments.push_back(std::move(comment));
  }
  head.reservedText = ar.ReadString();
  head.creationFolder = ar.ReadString();
  head.commentFilePath = ar.ReadString();
  head.ladderColumnCount = ar.ReadI32();
  head.mnemonicLineWidth = ar.ReadI32();
  return head;
}

void WriteCellList(ArchiveWriter& ar, const CellList::Items& cells) {
  ar.WriteCount(static_cast<std::uint32_t>(cells.size()));
  for (const auto& c : cells) {
    ar.WriteObjectTag("CCell");
    c->Store(ar);
  }
}

void WriteLineCommentList(ArchiveWriter& ar, const LineCommentList::Items& lineComments) {
  ar.WriteCount(static_cast<std::uint32_t>(lineComments.size()));
  for (const auto& c : lineComments) {
    ar.WriteObjectTag("CLineCom");
    c->Store(ar);
  }
}

}  // namespace tavo
