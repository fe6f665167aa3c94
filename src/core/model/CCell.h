#pragma once
// One occupied position of the ladder grid.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/CellKindTable.h"

namespace tavo {

class ArchiveReader;
class ArchiveWriter;

class CCell {
 public:
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::string comment;
  std::string name;
  std::int32_t kind = kEmpty;
  bool connectedBelow = false;  // drawing and rebuild work mark; never stored
  std::int16_t operandCount = 0;
  std::array<std::string, 3> operands;

  CCell() = default;
  CCell(std::int32_t kind, std::int32_t column, std::int32_t row, std::string name, std::string comment);
  CCell(std::int32_t kind, std::int32_t column, std::int32_t row, std::string name, std::string comment,
        std::int16_t operandCount, std::string op1, std::string op2, std::string op3);

  void Set(std::int32_t kind, std::int32_t column, std::int32_t row, std::string name, std::string comment,
           std::int16_t operandCount, std::string op1, std::string op2, std::string op3);
  void SetName(std::string_view text) { name = std::string(text); }
  void SetComment(std::string_view text) { comment = std::string(text); }
  bool HasUpLine() const { return IsUpLineKind(kind); }
  // The kind as a code of the closed set; nothing for a number a file held that is no kind.
  std::optional<CellKind> KnownKind() const { return ToCellKind(kind); }
  const CellKindInfo& KindRow() const { return KindInfo(kind); }

  // The cell's own part of the archive (the class tag is written by the list).
  void Store(ArchiveWriter& ar) const;
  void Load(ArchiveReader& ar);

  bool SameContent(const CCell& o) const {
    return column == o.column && row == o.row && comment == o.comment && name == o.name && kind == o.kind &&
           operandCount == o.operandCount && operands == o.operands;
  }
};

}  // namespace tavo
