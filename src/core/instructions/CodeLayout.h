#pragma once
// The operand words that follow each instruction word of the code. One table for
// the assembler, the verifier and the executor, so the three never disagree.
#include <array>
#include <cstddef>
#include <cstdint>

#include "instructions/InstructionCodes.h"

namespace tavo {

enum class OperandForm : std::uint8_t {
  None,
  Contact,        // 1 word: address of any bit register
  Coil,           // 1 word: address of any bit register
  CompareResult,  // 1 word: address of any bit register
  Timer,          // 1 word: address of a timer contact HT00..HTFF
  Counter,        // 1 word: address of a counter contact HC00..HCFF
  Value,          // 2 words: 10000h and a data register address, or 20000h and a constant
  Data,           // 1 word: address of a data register
  LabelIndex,     // 1 word: the index of this very word
  JumpTarget,     // 1 word: the index of the target label's word
};

struct CodeLayout {
  std::array<OperandForm, 3> operands{};
};

inline constexpr std::size_t FormWords(OperandForm f) {
  if (f == OperandForm::None) return 0;
  return f == OperandForm::Value ? 2 : 1;
}

inline constexpr std::size_t InstructionWords(const CodeLayout& layout) {
  std::size_t n = 1;
  for (OperandForm f : layout.operands) n += FormWords(f);
  return n;
}

namespace detail {
using F = OperandForm;
inline constexpr CodeLayout kNoOperands{};
inline constexpr CodeLayout kContact{{F::Contact}};
inline constexpr CodeLayout kCoil{{F::Coil}};
inline constexpr CodeLayout kArithmetic{{F::Value, F::Value, F::Data}};
inline constexpr CodeLayout kUnary{{F::Value, F::Data}};
inline constexpr CodeLayout kCompare{{F::Value, F::Value, F::CompareResult}};
inline constexpr CodeLayout kShift{{F::Data, F::Value}};
inline constexpr CodeLayout kSingleValue{{F::Value}};

inline constexpr std::array<CodeLayout, 46> kLayouts = {{
    kNoOperands,                   // 0 (never executed)
    kContact, kContact, kContact,  // LD, LD NOT, AND
    kContact, kContact, kContact,  // AND NOT, OR, OR NOT
    kNoOperands, kNoOperands,      // AND LD, OR LD
    kNoOperands, kNoOperands,      // EDGE, EDGE NOT
    kCoil, kCoil, kCoil, kCoil,    // OUT, OUT NOT, KEEP, KEEP NOT
    {{F::Timer, F::Value}},        // TIM
    {{F::Counter, F::Value}},      // CNT
    kNoOperands, kNoOperands,      // RESET, END
    {{F::LabelIndex}},             // LBL
    kNoOperands,                   // 20 (FUNC, never stored)
    kArithmetic, kArithmetic, kArithmetic, kArithmetic,    // ADD SUB MUL DIV
    kUnary,                                                // MOV
    kCompare, kCompare, kCompare, kCompare, kCompare,      // CEQ CGT CLT CGE CLE
    kUnary, kUnary, kUnary,                                // BCD BIN ABS
    kShift, kShift, kShift, kShift,                        // ASR ASL LSR LSL
    kUnary, kUnary, kUnary,                                // NEG NOT SQR
    kShift, kShift,                                        // ROR ROL
    {{F::JumpTarget}},                                     // JMP
    kSingleValue, kSingleValue,                            // SDN BEP
}};
}  // namespace detail

// LD..LBL and the application instructions run; the executor skips any other word
// alone (0, FUNC and words no instruction has).
inline constexpr bool IsExecutedWord(std::uint32_t word) {
  return (word >= kLd && word <= kLbl) || (word >= kFirstApplicationCode && word <= kLastApplicationCode);
}

// The layout of an executed instruction word; nullptr for a word that is skipped.
inline constexpr const CodeLayout* LayoutOf(std::uint32_t word) {
  return IsExecutedWord(word) ? &detail::kLayouts[word] : nullptr;
}

}  // namespace tavo
