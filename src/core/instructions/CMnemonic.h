#pragma once
// One instruction of the instruction list: the form shared by the compiler, the
// .seq writer and reader, the mnemonic view and the assembler.
#include <array>
#include <cstdint>
#include <string>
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
