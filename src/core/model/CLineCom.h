#pragma once
// A row's line comment: up to 80 bytes, shown as four lines of 20 bytes.
#include <array>
#include <cstdint>
#include <string>

namespace tavo {

class ArchiveReader;
class ArchiveWriter;

class CLineCom {
 public:
  std::string text;
  std::int32_t row = 0;

  CLineCom() = default;
  CLineCom(std::int32_t row_, std::string text_) : text(WithoutLineBreaks(std::move(text_))), row(row_) {}

  // A comment is one line: CR and LF become blanks.
  static std::string WithoutLineBreaks(std::string t);
  void SetText(std::string t) { text = WithoutLineBreaks(std::move(t)); }
  // Bytes 0-19, 20-39, 40-59 and 60-79; a double-byte character may be split.
  std::array<std::string, 4> SplitLines() const;

  void Store(ArchiveWriter& ar) const;
  void Load(ArchiveReader& ar);
};

}  // namespace tavo
