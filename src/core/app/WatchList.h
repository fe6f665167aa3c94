#pragma once
// The monitor's watch list: the names of the visible contacts, coils and register
// operands, their bit states and their values as text, refreshed from the running
// program's register memory (read without locks; each cell is read whole).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/SheetGeometry.h"

namespace tavo {

class CCompSeq;
class CRivo5Doc;

class WatchList {
 public:
  static constexpr int kCapacity = 256;
  static constexpr size_t kNameBytes = 19;

  void Clear() { entries_.clear(); }
  // False when the list is full. A longer name is kept to its first 19 bytes.
  bool Add(std::string_view name, std::int32_t state);
  // The state of the first entry of that name, 0 when none.
  std::int32_t StateOf(std::string_view name) const;
  // The value text of the first entry of that name, nullptr when none.
  const std::string* TextOf(std::string_view name) const;
  // Reads every entry's register; an entry that cannot be read keeps what it had.
  void Refresh(const CCompSeq& program, bool hexadecimal);
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::string name;
    std::int32_t state = 0;
    std::string text;
  };
  const Entry* Find(std::string_view name) const;
  std::vector<Entry> entries_;
};

// "%d", or "%XH" (upper-case hexadecimal of the 32 bits, then "H").
std::string FormatWatchValue(std::int32_t value, bool hexadecimal);

// The list anew from the visible cells and one row more: the names of contacts and
// coils, and the operands of function boxes that are not numbers.
void BuildWatchList(WatchList& list, const CRivo5Doc& doc, const VisibleCells& visible);

}  // namespace tavo
