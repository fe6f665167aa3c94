// A comment file from arbitrary bytes: every piece gives one entry, and the table
// written back reads again without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comments/CCmt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavo::CCmt table;
  table.LoadText(bytes);
  if (static_cast<std::size_t>(table.GetCount()) > size) __builtin_trap();
  if (table.changed != 0) __builtin_trap();
  std::string written;
  for (int i = 0; i < table.GetCount(); ++i) {
    const tavo::CCmtStr* e = table.GetAt(i);
    if (e->GetName().size() > 255 || e->GetComment().size() > 255) __builtin_trap();
    (void)table.Lookup(e->GetName());
    written += e->GetName() + "," + e->GetComment() + "\r\n";
  }
  tavo::CCmt again;
  again.LoadText(written);
  return 0;
}
