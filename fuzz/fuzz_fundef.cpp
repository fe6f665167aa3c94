// FunPC.def from arbitrary bytes, then every entry checked against operands taken
// from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "text/Tokenizer.h"

namespace {

const tavo::CRegisterTable& Registers() {
  // Built once on the first input and never deleted, so every later input checks against the same
  // four register patterns.
  static const tavo::CRegisterTable* table = [] {
    auto* t = new tavo::CRegisterTable;
    t->LoadRegisterTableText("P???,1,R/W,000,FFF\nHT??,1,R,00,FF\nHC??,1,R,00,FF\nN???,32,R/W,000,FFF\n");
    return t;
  }();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavo::CInstructionTable table;
  tavo::LoadResult r = table.LoadInstructionTableText(bytes);
  // Loading may succeed or return -2; any other code traps.
  if (r.code != 0 && r.code != -2) __builtin_trap();
  // Even empty bytes must leave at least four entries, and never more than kCapacity.
  if (table.Count() < 4 || table.Count() > tavo::CInstructionTable::kCapacity) __builtin_trap();
  (void)r.Message();
  tavo::Tokenizer words(bytes);
  std::string_view ops[3];
  // The first three tokens of the same bytes serve as operands; a missing token becomes an empty
  // operand.
  for (auto& op : ops) op = words.Next(", \r\n").value_or("");
  for (size_t i = 0; i < table.Count(); ++i) {
    const tavo::CInstructionDef& def = table.At(i);
    if (table.FindInstruction(def.name) == nullptr) __builtin_trap();
    tavo::ArgumentCheck c = table.CheckArguments(def, ops[0], ops[1], ops[2], Registers());
    // A failed check must name operand 1, 2 or 3.
    if (!c.ok && (c.position < 1 || c.position > 3)) __builtin_trap();
    if (!c.ok && c.messageId) (void)tavo::FormatMessage(c.messageId, c.args);
  }
  return 0;
}
