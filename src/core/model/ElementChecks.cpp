/*
 * Checks names and operands typed into the element dialogs against the register and instruction
 * tables, answering with an ElementRefusal that holds a message and the field to focus. Contact
 * and coil names share one check that differs only in its message ids and the register access it
 * refuses. The function box check stops at its first failure: an empty name, an instruction not
 * found regardless of case, a missing operand, then whatever the table's own argument check
 * refuses.
 */
#include "model/ElementChecks.h"

#include <algorithm>
#include <cctype>

#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "text/Sjis.h"

namespace tavo {
namespace {

struct NameMessages {
  int empty;
  int notBit;
  int wrongDirection;
  int refusedAccess;  // the register access that this element cannot use
};

// The name must be a found register of width 1 before its access is looked at, so an unknown name
// reports notBit, never wrongDirection.
ElementRefusal CheckBitName(const CRegisterTable& registers, std::string_view name, const NameMessages& m) {
  if (name.empty()) return {true, m.empty, {}, 0};
  const RegisterLookup reg = registers.LookupRegister(name);
  if (!reg.found || reg.width != 1) return {true, m.notBit, {SjisToUtf8(name)}, 0};
  if (reg.access == m.refusedAccess) return {true, m.wrongDirection, {SjisToUtf8(name)}, 0};
  return {};
}

// Lengths are compared first; bytes then compare through toupper on their unsigned values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// A linear scan; the first match in table order wins.
const CInstructionDef* FindIgnoringCase(const CInstructionTable& instructions, std::string_view name) {
  for (size_t i = 0; i < instructions.Count(); ++i) {
    if (SameIgnoringCase(instructions.At(i).name, name)) return &instructions.At(i);
  }
  return nullptr;
}

// The operand that takes the focus when one is missing: the last empty one.
int MissingOperand(int count, const std::array<std::string, 3>& operands) {
  // With count 3 and operands {"X", "", ""} this returns 3; 0 means none is missing, since fields
  // count from 1.
  int missing = 0;
  for (int i = 0; i < count; ++i) {
    if (operands[static_cast<size_t>(i)].empty()) missing = i + 1;
  }
  return missing;
}

}  // namespace

ElementRefusal CheckContactName(const CRegisterTable& registers, std::string_view name) {
  return CheckBitName(registers, name, {41449, 41450, 41451, kRegisterAccessWrite});
}

ElementRefusal CheckCoilName(const CRegisterTable& registers, std::string_view name) {
  return CheckBitName(registers, name, {41468, 41469, 41470, kRegisterAccessRead});
}

// A count of 0 or 4 opens no field, so no operand can be missing and the check goes straight to
// CheckArguments.
int EnabledOperandCount(int argumentCount) { return argumentCount >= 1 && argumentCount <= 3 ? argumentCount : 0; }

FunctionBoxCheck CheckFunctionBox(const CInstructionTable& instructions, const CRegisterTable& registers,
                                  std::string_view name, const std::array<std::string, 3>& operands) {
  FunctionBoxCheck result;
  if (name.empty()) {
    result.refusal = {true, 41458, {}, 0};
    return result;
  }
  const CInstructionDef* def = FindIgnoringCase(instructions, name);
  if (!def) {
    result.refusal = {true, 41459, {}, 0};
    return result;
  }
  const int count = EnabledOperandCount(def->argumentCount);
  if (const int missing = MissingOperand(count, operands)) {
    result.refusal = {true, 41460, {}, missing};
    return result;
  }
  const ArgumentCheck check = instructions.CheckArguments(*def, operands[0], operands[1], operands[2], registers);
  if (!check.ok) {
    result.refusal = {true, check.messageId, check.args, check.position};
    return result;
  }
  result.count = count;
  result.name = def->name;
  return result;
}

}  // namespace tavo
