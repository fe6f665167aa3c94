#pragma once
// The rebuild's check of a placed block: its rows compiled on their own must give the
// block's own records.
#include <vector>

#include "instructions/CMnemonic.h"

namespace tavo {

class CRivo5Doc;

// Whether the cells from list position `firstIndex` on (one block, its first row
// `firstRow`) compile to `expected`. Counter and reset boxes read as coils, so that each
// block of a counter pair compiles without its partner.
bool CompilesBack(const CRivo5Doc& doc, int firstIndex, int firstRow, const std::vector<CMnemonic>& expected);

}  // namespace tavo
