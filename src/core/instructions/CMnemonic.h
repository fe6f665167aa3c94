#pragma once
// One instruction of the instruction list: the form shared by the compiler, the
// .seq writer and reader, the mnemonic view and the assembler.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "instructions/InstructionCodes.h"

namespace tavo {

class CMnemonic {
 public:
  std::int32_t code = 0;
  std::string name;
  std::int32_t operandCount = 0;
  std::array<std::string, 3> operands;

  void SetCode(std::int32_t newCode);
  void SetCodeClearOperands(std::int32_t newCode);
  void SetCodeOperand(std::int32_t newCode, std::string_view operand);
  // Contact type 1 (normally open) gives LD, anything else LD NOT.
  void SetLoad(int contactType);
  void SetOperand(std::string_view operand);
  void SetBox(std::string_view boxName, std::int32_t count, std::string_view op1, std::string_view op2,
              std::string_view op3);
  void Clear();

  // The one-line text: "*L1" for a label, "JMP *L1", else the name and the operands in use.
  std::string Text() const;
  std::string Line() const { return Text() + '\n'; }

  bool operator==(const CMnemonic&) const = default;
};

}  // namespace tavo
