// RegPC.def from arbitrary bytes, then lookups of every line of the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/CRegisterTable.h"
#include "text/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavo::CRegisterTable table;
  tavo::LoadResult r = table.LoadRegisterTableText(bytes);
  // Success and -2 are the only load results allowed.
  if (r.code != 0 && r.code != -2) __builtin_trap();
  (void)r.Message();
  tavo::Tokenizer names(bytes);
  // Up to 64 tokens, split at commas and line ends, are looked up; any register found must report
  // a positive width.
  for (int i = 0; i < 64; ++i) {
    auto name = names.Next(",\r\n");
    if (!name) break;
    tavo::RegisterLookup found = table.LookupRegister(*name);
    if (found.found && found.width <= 0) __builtin_trap();
  }
  return 0;
}
