/*
 * Cleans, splits and serializes a row's line comment; the archive holds the row, then the text.
 */
#include "model/CLineCom.h"

#include "archive/Archive.h"

namespace tavo {

std::string CLineCom::WithoutLineBreaks(std::string t) {
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  return t;
}

std::array<std::string, 4> CLineCom::SplitLines() const {
  std::array<std::string, 4> lines;
  for (size_t i = 0; i < 4; ++i)
    if (text.size() > i * 20) lines[i] = text.substr(i * 20, 20);
  return lines;
}

void CLineCom::Store(ArchiveWriter& ar) const {
  ar.WriteI32(row);
  ar.WriteString(text);
}

void CLineCom::Load(ArchiveReader& ar) {
  row = ar.ReadI32();
  text = ar.ReadString();
}

}  // namespace tavo
