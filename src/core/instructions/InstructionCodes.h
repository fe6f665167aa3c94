#pragma once
// The instruction set: codes and names of every instruction, and which instructions
// end a rung's condition. The compiler, the assembler, the verifier and the executor
// all read these, so the codes are said once.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavo {

enum MnemonicCode : std::int32_t {
  kNull = 0,
  kLd = 1,
  kLdNot = 2,
  kAnd = 3,
  kAndNot = 4,
  kOr = 5,
  kOrNot = 6,
  kAndLd = 7,
  kOrLd = 8,
  kEdge = 9,
  kEdgeNot = 10,
  kOut = 11,
  kOutNot = 12,
  kKeep = 13,
  kKeepNot = 14,
  kTim = 15,
  kCnt = 16,
  kReset = 17,
  kEnd = 18,
  kLbl = 19,
  kFunc = 20,
  // Application instructions: carried as kFunc with their own name, stored under these codes.
  kAdd = 21, kSub = 22, kMul = 23, kDiv = 24, kMov = 25,
  kCeq = 26, kCgt = 27, kClt = 28, kCge = 29, kCle = 30,
  kBcd = 31, kBin = 32, kAbs = 33, kAsr = 34, kAsl = 35, kLsr = 36, kLsl = 37,
  kNeg = 38, kNot = 39, kSqr = 40, kRor = 41, kRol = 42, kJmp = 43, kSdn = 44, kBep = 45,
};

inline constexpr int kLastLadderCode = 20;
inline constexpr int kFirstApplicationCode = 21;
inline constexpr int kLastApplicationCode = 45;

// The name of a code 0..45 ("NULL" .. "BEP"); empty outside that range.
std::string_view InstructionName(int code);
// The application instruction code 21..45 of an exact, case-sensitive name; -1 if none.
int FindApplicationCode(std::string_view name);

// A program keeps one memory cell per EDGE and EDGE NOT; a program with more edges
// is refused by the compiler and the verifier.
inline constexpr std::size_t kEdgeCells = 255;

// Whether an executed instruction ends its rung's condition, so that the next LD
// starts a new rung with an empty block stack: every output (OUT to CNT) and every
// application instruction. A rung that ends in a shift, JMP, SDN or BEP is a rung
// like any other; were the stack carried over, it would fill up after 255 of them.
inline constexpr bool EndsRungCondition(std::uint32_t code) {
  return (code >= kOut && code <= kCnt) || (code >= kFirstApplicationCode && code <= kLastApplicationCode);
}

}  // namespace tavo
