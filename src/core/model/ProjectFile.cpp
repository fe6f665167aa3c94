#include "model/ProjectFile.h"

#include "archive/Archive.h"

namespace tavo {

namespace {

// The fewest bytes an item of each list can take: tag, numbers and empty strings.
constexpr size_t kMinCellBytes = 2 + 12 + 2 + 5;
constexpr size_t kMinLineCommentBytes = 2 + 4 + 1;

// A count, then each object behind its class tag; the count must fit what is left.
template <typename T>
std::vector<std::unique_ptr<T>> ReadObjectList(ArchiveReader& ar, std::string_view className, size_t minItemBytes) {
  std::vector<std::unique_ptr<T>> items;
  const std::uint32_t count = ar.ReadCount(minItemBytes);
  items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    ar.ReadObjectTag(className);
    auto item = std::make_unique<T>();
    item->Load(ar);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

ProjectHead ReadProjectHead(ArchiveReader& ar) {
  ProjectHead head;
  head.cells = ReadObjectList<CCell>(ar, "CCell", kMinCellBytes);
  head.lineComments = ReadObjectList<CLineCom>(ar, "CLineCom", kMinLineCommentBytes);
  head.reservedText = ar.ReadString();
  head.creationFolder = ar.ReadString();
  head.commentFilePath = ar.ReadString();
  head.ladderColumnCount = ar.ReadI32();
  head.mnemonicLineWidth = ar.ReadI32();
  // A sheet of another width could not be edited or compiled as drawn (an all-zero file
  // would open with no columns at all). 10 is the width a document starts with.
  const bool columnsValid = head.ladderColumnCount == 8 || head.ladderColumnCount == 12 || head.ladderColumnCount == 16;
  const int w = head.mnemonicLineWidth;
  if (!columnsValid || (w != 10 && w != 20 && w != 100 && w != 256))
    throw ArchiveFormatError("project settings outside their values");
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
