/*
 * Builds, overwrites and serializes one ladder grid cell. Store and Load read and write the same
 * fields in the same order: kind, column, row, name, comment, operand count, then the operand
 * strings, so any change to one must be made to the other.
 */
#include "model/CCell.h"

#include "archive/Archive.h"

namespace tavo {

CCell::CCell(std::int32_t kind_, std::int32_t column_, std::int32_t row_, std::string name_, std::string comment_)
    : column(column_), row(row_), comment(std::move(comment_)), name(std::move(name_)), kind(kind_) {}

CCell::CCell(std::int32_t kind_, std::int32_t column_, std::int32_t row_, std::string name_, std::string comment_,
             std::int16_t operandCount_, std::string op1, std::string op2, std::string op3)
    : column(column_),
      row(row_),
      comment(std::move(comment_)),
      name(std::move(name_)),
      kind(kind_),
      operandCount(operandCount_),
      operands{std::move(op1), std::move(op2), std::move(op3)} {}

void CCell::Set(std::int32_t kind_, std::int32_t column_, std::int32_t row_, std::string name_,
                std::string comment_, std::int16_t operandCount_, std::string op1, std::string op2,
                std::string op3) {
  *this = CCell(kind_, column_, row_, std::move(name_), std::move(comment_), operandCount_, std::move(op1),
                std::move(op2), std::move(op3));
}

void CCell::Store(ArchiveWriter& ar) const {
  ar.WriteI32(kind);
  ar.WriteI32(column);
  ar.WriteI32(row);
  ar.WriteString(name);
  ar.WriteString(comment);
  ar.WriteI16(operandCount);
  // All three operand strings are written whatever operandCount says, so each record's layout
  // never depends on the count.
  for (const auto& o : operands) ar.WriteString(o);
}

void CCell::Load(ArchiveReader& ar) {
  kind = ar.ReadI32();
  column = ar.ReadI32();
  row = ar.ReadI32();
  name = ar.ReadString();
  comment = ar.ReadString();
  operandCount = ar.ReadI16();
  for (auto& o : operands) o = ar.ReadString();
  // connectedBelow is never stored; clearing it here keeps an earlier work mark from surviving the
  // load.
  connectedBelow = false;
}

}  // namespace tavo
