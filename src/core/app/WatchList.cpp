/*
 * Builds the watch list from the visible ladder cells, then refreshes each entry by name from the
 * running program's registers and formats its value as decimal or hexadecimal text. Entries are
 * looked up by exact name and the first match wins. BuildWatchList clears the list before filling
 * it.
 */
#include "app/WatchList.h"

#include <algorithm>

#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/CCompSeq.h"
#include "runtime/CInstructionTable.h"
#include "text/Messages.h"

namespace tavo {
namespace {

bool WatchedByName(std::int32_t kind) {
  switch (kind) {
    case kContactBOr:
    case kContactA:
    case kOutCoil:
    case kContactAOr:
    case kContactB:
    case kOutNotCoil:
    case kKeepCoil:
    case kKeepNotCoil: return true;
    default: return false;
  }
}

}  // namespace

bool WatchList::Add(std::string_view name, std::int32_t state) {
  if (Count() >= kCapacity) return false;
  // Duplicate names are allowed; StateOf and TextOf see only the first.
  entries_.push_back({std::string(name.substr(0, kNameBytes)), state, {}});
  return true;
}

const WatchList::Entry* WatchList::Find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::int32_t WatchList::StateOf(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->state : 0;
}

const std::string* WatchList::TextOf(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? &e->text : nullptr;
}

void WatchList::Refresh(const CCompSeq& program, bool hexadecimal) {
  for (Entry& e : entries_) {
    const RegisterValue value = program.ReadRegister(e.name);
    if (!value.found) continue;
    e.state = value.bit;
    e.text = FormatWatchValue(value.data, hexadecimal);
  }
}

std::string FormatWatchValue(std::int32_t value, bool hexadecimal) {
  if (!hexadecimal) return FormatText("%d", {std::int64_t{value}});
  // The cast shows a negative value's 32 bits: -1 becomes FFFFFFFFH.
  return FormatText("%XH", {std::int64_t{static_cast<std::uint32_t>(value)}});
}

void BuildWatchList(WatchList& list, const CRivo5Doc& doc, const VisibleCells& visible) {
  list.Clear();
  // Goes one row past the last visible one; each sheet row's cell is looked up at document row row
  // + 1.
  for (int row = visible.firstRow; row <= visible.lastRow + 1; ++row) {
    for (int column = visible.firstColumn; column <= visible.lastColumn; ++column) {
      const CCell* cell = doc.FindCell(column, row + 1);
      if (!cell) continue;
      if (WatchedByName(cell->kind)) {
        list.Add(cell->name, 0);
        continue;
      }
      if (cell->kind != kFunctionBox) continue;
      // At most three operands are read, even when the count says more. Once the list is full, Add
      // refuses and later names are not listed.
      const int count = std::clamp<int>(cell->operandCount, 0, 3);
      for (int i = 0; i < count; ++i) {
        const std::string& operand = cell->operands[static_cast<size_t>(i)];
        if (!IsConstantText(operand)) list.Add(operand, 0);
      }
    }
  }
}

}  // namespace tavo
