#pragma once
// The instruction definition table: the four built-ins, then FunPC.def. Function
// boxes and FUNC lines are checked against it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/DefinitionLoad.h"

namespace tavo {

class CRegisterTable;

enum ArgumentType : std::int32_t {
  kArgNon = 0,
  kArgBit = 1,
  kArgReg = 2,
  kArgAll = 3,
  kArgLbl = 4,
  kArgNum = 5,
  kArgStr = 6,
  kArgDno = 7,
  kArgUno = 8,
  kArgFil = 9,
  kArgCounter = 10,  // built-in only: a bit register named HC..
  kArgTimer = 11,    // built-in only: a bit register named HT..
};

struct CInstructionDef {
  std::string name;
  std::int32_t argumentCount = 0;
  std::array<std::int32_t, 3> argumentTypes{};
};

struct ArgumentCheck {
  bool ok = true;
  int position = 0;   // 1..3, the failing operand
  int messageId = 0;  // 0: the failure has no message (type NON)
  MessageArgs args;   // the operand text
};

// True for an optional sign, hex digits or "-", an optional H/h; at most 12 before the H.
bool IsConstantText(std::string_view text);

class CInstructionTable {
 public:
  static constexpr size_t kCapacity = 320;

  LoadResult LoadInstructionTable(const std::string& path);
  // The same from the file's bytes, after the built-ins (the path version calls it).
  LoadResult LoadInstructionTableText(std::string_view content);
  // The first entry with exactly this name, or nullptr.
  const CInstructionDef* FindInstruction(std::string_view name) const;
  ArgumentCheck CheckArguments(const CInstructionDef& entry, std::string_view op1, std::string_view op2,
                               std::string_view op3, const CRegisterTable& registers) const;

  size_t Count() const { return count_; }
  const CInstructionDef& At(size_t index) const { return entries_[index]; }

 private:
  std::array<CInstructionDef, kCapacity> entries_{};
  size_t count_ = 0;
};

}  // namespace tavo
