// The check that loaded or assembled code may run: the executor walks the code
// without bounds checks, so everything it will touch is proven here first.
#include <cstdio>
#include <vector>

#include "instructions/CodeLayout.h"
#include "instructions/InstructionCodes.h"
#include "runtime/CCompSeq.h"

namespace tavo {
namespace {

std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%Xh", v);
  return buf;
}

bool InFamily(std::uint32_t address, RegisterFamily family) {
  const FamilyInfo& f = Family(family);
  return address >= f.firstAddress && address < f.firstAddress + f.count;
}

// Why the operand word(s) at `at` do not fit `form`, or empty when they do.
std::string CheckOperand(OperandForm form, const std::vector<std::uint32_t>& code, size_t at) {
  std::uint32_t w = code[at];
  if (form == OperandForm::Value) {
    std::uint32_t operand = code[at + 1];
    if (w == kConstantOperandTag) return {};
    if (w != kRegisterOperandTag) return "value tag " + Hex(w) + " is neither 10000h nor 20000h";
    w = operand;
    form = OperandForm::Data;
  }
  if (form == OperandForm::LabelIndex) return {};
  if (form == OperandForm::JumpTarget) return {};  // checked against the instruction starts later
  if (w >= kRegisterCount) return "address " + Hex(w) + " is outside the register memory";
  auto reg = RegisterAtAddress(w);
  switch (form) {
    case OperandForm::Timer:
      return InFamily(w, RegisterFamily::HT) ? "" : "timer operand " + Hex(w) + " is not in HT";
    case OperandForm::Counter:
      return InFamily(w, RegisterFamily::HC) ? "" : "counter operand " + Hex(w) + " is not in HC";
    case OperandForm::Data:
      return reg && !reg->isBit ? "" : "address " + Hex(w) + " is not a data register";
    default:
      return reg && reg->isBit ? "" : "address " + Hex(w) + " is not a bit register";
  }
}

std::string At(size_t index, std::uint32_t word) {
  std::string name(InstructionName(static_cast<int>(word)));
  return "word " + std::to_string(index) + " (" + name + "): ";
}

}  // namespace

std::optional<std::string> CCompSeq::VerifyCode() const {
  const size_t size = code.size();
  // Where instructions start in the walk; a taken jump must continue at one of them.
  std::vector<bool> starts(size + 1, false);
  std::vector<std::pair<size_t, size_t>> jumps;  // JMP instruction index, target word index
  size_t edges = 0;
  for (size_t i = 0; i < size;) {
    starts[i] = true;
    const std::uint32_t word = code[i];
    const CodeLayout* layout = LayoutOf(word);
    if (!layout) {
      ++i;
      continue;
    }
    // Past the edge memory an edge would pass its condition on every scan.
    if ((word == kEdge || word == kEdgeNot) && ++edges > kEdgeCells)
      return At(i, word) + "more than " + std::to_string(kEdgeCells) + " EDGE instructions";
    const size_t words = InstructionWords(*layout);
    if (words > size - i) return At(i, word) + "operand words missing at the end of the code";
    size_t at = i + 1;
    for (OperandForm form : layout->operands) {
      if (form == OperandForm::None) break;
      std::string why = CheckOperand(form, code, at);
      if (!why.empty()) return At(i, word) + why;
      if (form == OperandForm::JumpTarget) jumps.emplace_back(i, at);
      at += FormWords(form);
    }
    i += words;
  }
  starts[size] = true;
  for (auto [jmp, targetWord] : jumps) {
    const std::uint32_t t = code[targetWord];
    if (t >= size) return At(jmp, code[jmp]) + "jump target " + std::to_string(t) + " is outside the code";
    // The executor takes only jumps forward and goes on at t + 1.
    if (t > targetWord && !starts[t + 1])
      return At(jmp, code[jmp]) + "jump target " + std::to_string(t) + " is not followed by an instruction";
  }
  return std::nullopt;
}

}  // namespace tavo
