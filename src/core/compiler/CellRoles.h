#pragma once
// How the compiler treats each cell kind.
#include <cstdint>

#include "compiler/RungBlock.h"
#include "model/CCell.h"

namespace tavo::roles {

inline bool IsVertical(std::int32_t k) { return IsUpLineKind(k); }  // 4 5 10 11 26 27
inline bool IsJoining(std::int32_t k) {
  return k == kContactBOr || k == kOrConnection || k == kContactAOr || k == kEdgeOr || k == kEdgeNotOr;
}
inline bool IsContact(std::int32_t k) {
  return k == kContactBOr || k == kContactA || k == kContactAOr || k == kContactB || k == kEdgeCell ||
         k == kEdgeNotCell || k == kEdgeOr || k == kEdgeNotOr;
}
// Output kinds, the never-stored empty kind included.
inline bool IsOutput(std::int32_t k) {
  return k == kOutCoil || k == kFunctionBox || k == kEmpty || k == kOutNotCoil || k == kKeepCoil ||
         k == kKeepNotCoil;
}
inline bool IsEdge(std::int32_t k) { return IsEdgeKind(k); }
// Element type of a contact kind: A, B, or 0 for no contact.
inline std::int32_t ContactType(std::int32_t k) {
  switch (k) {
    case kContactA: case kContactAOr: case kEdgeCell: case kEdgeOr: return kElemA;
    case kContactBOr: case kContactB: case kEdgeNotCell: case kEdgeNotOr: return kElemB;
    default: return 0;
  }
}
// Element type of an output kind, or -1.
inline std::int32_t OutputType(std::int32_t k) {
  switch (k) {
    case kOutCoil: return kElemOA;
    case kOutNotCoil: return kElemOB;
    case kKeepCoil: return kElemKA;
    case kKeepNotCoil: return kElemKB;
    case kFunctionBox: return kElemF;
    default: return -1;
  }
}

}  // namespace tavo::roles
