/*
 * Holds the instruction names, indexed by code, and CMnemonic's setters and one-line text. SetCode
 * takes the name from the table and sets the operand count, while SetBox chooses the code from the
 * box name. Text builds a line from the name and the first `operandCount` operands, with special
 * forms for labels and jumps.
 */
#include "instructions/CMnemonic.h"

#include <algorithm>

namespace tavo {
namespace {

// The position of each name is its instruction code. The 46 entries match the 46 layouts of
// CodeLayout.h, so both tables cover the same codes.
constexpr std::string_view kNames[] = {
    "NULL", "LD",  "LD NOT", "AND", "AND NOT", "OR",  "OR NOT", "AND LD", "OR LD", "EDGE", "EDGE NOT",
    "OUT",  "OUT NOT", "KEEP", "KEEP NOT", "TIM", "CNT", "RESET", "END", "LBL", "FUNC",
    "ADD",  "SUB", "MUL", "DIV", "MOV", "CEQ", "CGT", "CLT", "CGE", "CLE", "BCD", "BIN", "ABS",
    "ASR",  "ASL", "LSR", "LSL", "NEG", "NOT", "SQR", "ROR", "ROL", "JMP", "SDN", "BEP"};
static_assert(std::size(kNames) == 46);

}  // namespace

std::string_view InstructionName(int code) {
  // A negative code or one above kLastApplicationCode gives an empty view rather than reading past
  // the table.
  if (code < 0 || code > kLastApplicationCode) return {};
  return kNames[code];
}

int FindApplicationCode(std::string_view name) {
  // A linear search over the application range only; a name outside it, such as any name before
  // kFirstApplicationCode, gives -1.
  for (int code = kFirstApplicationCode; code <= kLastApplicationCode; ++code)
    if (kNames[code] == name) return code;
  return -1;
}

void CMnemonic::SetCode(std::int32_t newCode) {
  code = newCode;
  // FUNC keeps whatever name SetBox gave it, because the table entry "FUNC" is not the box's own
  // name.
  if (newCode != kFunc) name = std::string(InstructionName(newCode));
  // Codes from AND LD through EDGE NOT take no operand; any other code is set to one, and
  // multi-operand boxes get their count from SetBox instead.
  operandCount = (newCode >= kAndLd && newCode <= kEdgeNot) ? 0 : 1;
}

void CMnemonic::SetCodeClearOperands(std::int32_t newCode) {
  for (auto& o : operands) o.clear();
  SetCode(newCode);
}

void CMnemonic::SetCodeOperand(std::int32_t newCode, std::string_view operand) {
  SetCode(newCode);
  operands[0] = std::string(operand);
}

void CMnemonic::SetLoad(int contactType) { SetCode(contactType == 1 ? kLd : kLdNot); }

void CMnemonic::SetOperand(std::string_view operand) { operands[0] = std::string(operand); }

void CMnemonic::SetBox(std::string_view boxName, std::int32_t count, std::string_view op1, std::string_view op2,
                       std::string_view op3) {
  name = std::string(boxName);
  // Only CNT, RESET and TIM get their own codes. Any other box name becomes FUNC and keeps its
  // name: SetBox("ADD", 3, "a", "b", "c") gives code kFunc and the text "ADD a b c".
  if (boxName == "CNT")
    code = kCnt;
  else if (boxName == "RESET")
    code = kReset;
  else if (boxName == "TIM")
    code = kTim;
  else
    code = kFunc;
  operandCount = count;
  operands = {std::string(op1), std::string(op2), std::string(op3)};
}

void CMnemonic::Clear() {
  code = kNull;
  name.clear();
  // After Clear a record prints its name and one (empty) operand, since the count is 1, not 0.
  operandCount = 1;
  for (auto& o : operands) o.clear();
}

std::string CMnemonic::Text() const {
  // Labels and jumps are recognised by name, not code, and print only their first operand after a
  // "*".
  if (name == "LBL") return "*" + operands[0];
  if (name == "JMP") return "JMP *" + operands[0];
  std::string text = name;
  // Clamping keeps a bad count from indexing past the three operands; a count of 5 prints three
  // operands, and a count of -1 prints none.
  int count = std::clamp(operandCount, 0, 3);
  for (int i = 0; i < count; ++i) {
    text += ' ';
    text += operands[static_cast<size_t>(i)];
  }
  return text;
}

}  // namespace tavo
