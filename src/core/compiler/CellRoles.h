#pragma once
// How the compiler treats each cell kind, read from the kind table.
#include <cstdint>

#include "compiler/RungBlock.h"
#include "model/CCell.h"

namespace tavo::roles {

inline bool IsVertical(std::int32_t k) { return IsUpLineKind(k); }  // 4 5 10 11 26 27
inline bool IsJoining(std::int32_t k) { return IsJoiningKind(k); }  // 5 10 11 26 27
// A kind the walk reads a condition from; kinds 6 and 8 pass as wires.
inline bool IsContact(std::int32_t k) { return IsConditionContact(k); }
// Output kinds, the never-stored empty kind included: neither may stand left of the
// output column.
inline bool IsOutput(std::int32_t k) { return IsOutputKind(k) || k == kEmpty; }
inline bool IsEdge(std::int32_t k) { return IsEdgeKind(k); }
// Element type of a contact kind: A, B, or 0 for no contact.
inline std::int32_t ContactType(std::int32_t k) {
  const CellKindInfo& info = KindInfo(k);
  if (!info.Has(kRoleConditionContact)) return 0;
  return info.sense == ContactSense::kClosed ? kElemB : kElemA;
}
// Element type of an output kind, or -1.
inline std::int32_t OutputType(std::int32_t k) {
  switch (KindInfo(k).output) {
    case OutputElement::kOut: return kElemOA;
    case OutputElement::kOutNot: return kElemOB;
    case OutputElement::kKeep: return kElemKA;
    case OutputElement::kKeepNot: return kElemKB;
    case OutputElement::kBox: return kElemF;
    case OutputElement::kNone: break;
  }
  return -1;
}

}  // namespace tavo::roles
