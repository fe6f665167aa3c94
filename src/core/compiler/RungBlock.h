#pragma once
// A rung block of the compile and the elements of its walked path.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instructions/CMnemonic.h"

namespace tavo {

// Element types; ElementTypeName gives the short names used when elements are listed.
enum ElementType : std::int32_t {
  kElemJunction = 0,
  kElemA = 1,
  kElemB = 2,
  kElemOA = 3,
  kElemOB = 4,
  kElemKA = 5,
  kElemKB = 6,
  kElemF = 7,
  kElemEnd = 8,
  kElemLabel = 9,
  kElemEA = 10,
  kElemEB = 11,
};

std::string_view ElementTypeName(std::int32_t type);

// A grid position, columns and rows from 1; (0, 0) is "none".
struct CellPos {
  std::int32_t column = 0;
  std::int32_t row = 0;
  bool IsNone() const { return column == 0 && row == 0; }
  bool operator==(const CellPos&) const = default;
  auto operator<=>(const CellPos&) const = default;
};

// What an element is or follows: a name (contact, coil, box instruction, label), or one
// of the path's own marks: the left rail at the start of a block, a junction, the end of
// an output path, an edge. Marks are not strings, so that no name read from a sheet or a
// file can pass for one.
class PathName {
 public:
  enum class Mark : std::uint8_t { kNone, kStart, kJunction, kEnd, kEdge };

  PathName() = default;
  static PathName Named(std::string name) { return PathName(Mark::kNone, std::move(name)); }
  static PathName Start() { return PathName(Mark::kStart, {}); }
  static PathName Junction() { return PathName(Mark::kJunction, {}); }
  static PathName End() { return PathName(Mark::kEnd, {}); }
  static PathName Edge() { return PathName(Mark::kEdge, {}); }

  bool IsStart() const { return mark_ == Mark::kStart; }
  bool IsJunction() const { return mark_ == Mark::kJunction; }
  bool IsEnd() const { return mark_ == Mark::kEnd; }
  bool IsEdge() const { return mark_ == Mark::kEdge; }
  // The name; empty for a mark.
  const std::string& Name() const { return name_; }
  // How listings show it: "SP", "IP", "EP", "EDGE" for the marks, else the name.
  std::string Text() const;

  bool operator==(const PathName&) const = default;

 private:
  PathName(Mark mark, std::string name) : mark_(mark), name_(std::move(name)) {}
  Mark mark_ = Mark::kNone;
  std::string name_;
};

class CRungElement {
 public:
  PathName linkName;
  PathName elementName;
  std::int32_t branch = 0;
  std::int32_t elementType = 0;
  std::int32_t state = 0;
  std::int32_t operandCount = 0;
  std::array<std::string, 3> operands;
  CellPos cell;  // where the element was drawn; none for junction and end elements

  bool operator==(const CRungElement&) const = default;
};

class CRungBlock {
 public:
  std::int32_t firstRow = 0;  // from 0
  std::int32_t lastRow = 0;   // from 0
  std::int32_t errorId = 0;
  std::int32_t errorColumn = 0;  // from 1
  std::int32_t errorRow = 0;     // from 0
  std::vector<std::string> comments;
  std::vector<CMnemonic> mnemonics;
  std::vector<CRungElement> elements;
  // For each record of `mnemonics`, the cell it was made from (none for AND LD / OR LD).
  std::vector<CellPos> sources;

  void Clear() { *this = CRungBlock{}; }
  void AppendMnemonic(const CMnemonic& m, CellPos source) {
    mnemonics.push_back(m);
    sources.push_back(source);
  }
};

// "SP→P000 (A, 0)" lines, one per element; used by tests and diagnostics.
std::string DescribeElements(const std::vector<CRungElement>& elements);

}  // namespace tavo
