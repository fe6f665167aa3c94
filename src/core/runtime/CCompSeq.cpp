/*
 * Writes and reads the program's stored form. The form holds the code word count and the words,
 * then a reserved word, then all eight board settings. Each setting holds its device name, its
 * compiled mark, and four groups of four fields plus a reserved word. Store and Load must keep
 * exactly this field order.
 */
#include "runtime/CCompSeq.h"

#include "archive/Archive.h"

namespace tavo {

void CCompSeq::ClearProgram() {
  code.clear();
  labelNames.clear();
  labelAddresses.clear();
  jumpNames.clear();
  jumpPositions.clear();
}

void CCompSeq::Store(ArchiveWriter& ar) const {
  ar.WriteCount(static_cast<std::uint32_t>(code.size()));
  for (std::uint32_t w : code) ar.WriteU32(w);
  ar.WriteI32(0);  // reserved
  for (const auto& b : boardSettings) {
    ar.WriteString(b.deviceName);
    ar.WriteI32(b.compiledMark);
    for (const auto& g : b.groups) {
      ar.WriteI32(g.direction);
      ar.WriteI32(g.startContact);
      ar.WriteI32(g.contactCount);
      ar.WriteI32(g.registerStart);
      ar.WriteI32(0);  // reserved
    }
  }
}

void CCompSeq::Load(ArchiveReader& ar) {
  std::uint32_t count = ar.ReadCount(4);
  std::vector<std::uint32_t> words(count);
  for (auto& w : words) w = ar.ReadU32();
  ar.ReadI32();  // reserved
  std::array<BoardSetting, 8> boards;
  for (auto& b : boards) {
    b.deviceName = ar.ReadString();
    b.compiledMark = ar.ReadI32();
    for (auto& g : b.groups) {
      g.direction = ar.ReadI32();
      g.startContact = ar.ReadI32();
      g.contactCount = ar.ReadI32();
      g.registerStart = ar.ReadI32();
      ar.ReadI32();  // reserved
    }
  }
  // Members change only after every read has succeeded, so a thrown format error leaves the loaded
  // program untouched. The label and jump tables are not stored and start empty.
  code = std::move(words);
  boardSettings = std::move(boards);
  labelNames.clear();
  labelAddresses.clear();
  jumpNames.clear();
  jumpPositions.clear();
}

}  // namespace tavo
