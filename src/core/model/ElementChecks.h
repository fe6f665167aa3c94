#pragma once
// What the element dialogs check before they close with OK: a contact or a coil name
// against the register definitions, a function box's instruction and operands against
// the instruction definitions. Texts are Shift-JIS as the cells hold them.
#include <array>
#include <string>
#include <string_view>

#include "text/Messages.h"

namespace tavo {

class CRegisterTable;
class CInstructionTable;

// A refused OK: the message to show and the field that takes the focus. A refusal
// may have no message (a box without text); `refused` tells.
struct ElementRefusal {
  bool refused = false;
  int messageId = 0;
  MessageArgs args;
  int field = 0;  // 0 the name or the instruction list, 1..3 an operand
};

// Empty (41449), not a bit register (41450), an output bit register (41451).
ElementRefusal CheckContactName(const CRegisterTable& registers, std::string_view name);
// Empty (41468), not a bit register (41469), an input bit register (41470).
ElementRefusal CheckCoilName(const CRegisterTable& registers, std::string_view name);

// How many operand fields an instruction opens: 1, 2 or 3; any other count none.
int EnabledOperandCount(int argumentCount);

// The function box: the instruction named (41458 none, 41459 not defined; the list
// compares without case), then the operands its definition asks for (41460 one
// missing), then each operand's type. `operands` are the texts of the enabled fields;
// a disabled field's text is empty. On success `count` is the definition's count and
// `name` the definition's own spelling.
struct FunctionBoxCheck {
  ElementRefusal refusal;
  int count = 0;
  std::string name;
};
FunctionBoxCheck CheckFunctionBox(const CInstructionTable& instructions, const CRegisterTable& registers,
                                  std::string_view name, const std::array<std::string, 3>& operands);

}  // namespace tavo
