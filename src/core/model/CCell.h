#pragma once
// One occupied position of the ladder grid.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

class ArchiveReader;
class ArchiveWriter;

// Cell kind codes, shared by the file, the compiler, the drawing and the editor.
enum CellKind : std::int32_t {
  kHorizontal = 2,
  kHorizontalDown = 3,
  kVertical = 4,
  kContactBOr = 5,
  kContactADown = 6,
  kContactA = 7,
  kContactBDown = 8,
  kOutCoil = 9,
  kOrConnection = 10,
  kContactAOr = 11,
  kFunctionBox = 12,
  kContactB = 13,
  kEmpty = 14,
  kBoxTop = 15,
  kBoxMiddle = 16,
  kBoxBottom = 17,
  kEdgeCell = 18,
  kEdgeNotCell = 19,
  kOutNotCoil = 20,
  kKeepCoil = 21,
  kKeepNotCoil = 22,
  kEndBox = 23,
  kNoElement = 24,
  kLabel = 25,
  kEdgeOr = 26,
  kEdgeNotOr = 27,
};

bool IsUpLineKind(std::int32_t kind);    // 4 5 10 11 26 27
bool IsContactKind(std::int32_t kind);   // 5 6 7 8 11 13
bool IsOutputKind(std::int32_t kind);    // 9 12 20 21 22
bool IsEdgeKind(std::int32_t kind);      // 18 19 26 27
// The other kind of a plain/negated pair, or the kind itself when it has none.
std::int32_t ToggledKind(std::int32_t kind);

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

  // The cell's own part of the archive (the class tag is written by the list).
  void Store(ArchiveWriter& ar) const;
  void Load(ArchiveReader& ar);

  bool SameContent(const CCell& o) const {
    return column == o.column && row == o.row && comment == o.comment && name == o.name && kind == o.kind &&
           operandCount == o.operandCount && operands == o.operands;
  }
};

}  // namespace tavo
