// The assembler: CMnemonic records to code words, label resolution, the monitor's
// register read and the constant reader.
#include <atomic>
#include <optional>

#include "instructions/CMnemonic.h"
#include "runtime/CCompSeq.h"
#include "runtime/CInstructionTable.h"
#include "instructions/CodeLayout.h"
#include "text/Sjis.h"
#include "text/Digits.h"

namespace tavo {
namespace {

constexpr std::uint32_t kSkippedWord = 0xFFFFFFFF;

// A bit family prefix followed by nothing but hex digits: a register name, even when
// its number lies outside the family. Only CBnn could also pass for a constant.
bool NamesBitRegister(std::string_view text) {
  for (const auto& f : kFamilies) {
    if (!f.isBit || text.size() <= f.prefix.size() || text.substr(0, f.prefix.size()) != f.prefix) continue;
    std::string_view digits = text.substr(f.prefix.size());
    bool allHex = true;
    for (char c : digits) allHex = allHex && IsHexDigit(c);
    if (allHex) return true;
  }
  return false;
}

const char* Expectation(OperandForm form) {
  switch (form) {
    case OperandForm::Timer:
      return "a timer register (HT00..HTFF)";
    case OperandForm::Counter:
      return "a counter register (HC00..HCFF)";
    case OperandForm::Value:
      return "a data register (PN, CN, N, G, M) or a constant";
    case OperandForm::Data:
      return "a data register (PN, CN, N, G, M)";
    default:
      return "a bit register";
  }
}

// The words of one operand of a register or value form; empty when the text does
// not fit the form.
class OperandEncoder {
 public:
  std::array<std::uint32_t, 2> words{};
  size_t count = 0;

  bool Encode(OperandForm form, std::string_view text) {
    auto reg = ParseRegisterOperand(text);
    switch (form) {
      case OperandForm::Contact:
      case OperandForm::Coil:
      case OperandForm::CompareResult:
        return reg && reg->isBit && Put(reg->address);
      case OperandForm::Timer:
        return reg && reg->family == RegisterFamily::HT && Put(reg->address);
      case OperandForm::Counter:
        return reg && reg->family == RegisterFamily::HC && Put(reg->address);
      case OperandForm::Data:
        return reg && !reg->isBit && Put(reg->address);
      case OperandForm::Value:
        return EncodeValue(reg, text);
      default:
        return false;
    }
  }

 private:
  bool Put(std::uint32_t w) {
    words[count++] = w;
    return true;
  }

  bool EncodeValue(const std::optional<RegisterRef>& reg, std::string_view text) {
    if (reg) return !reg->isBit && Put(kRegisterOperandTag) && Put(reg->address);
    if (NamesBitRegister(text) || !IsConstantText(text)) return false;
    return Put(kConstantOperandTag) && Put(static_cast<std::uint32_t>(ParseConstant(text)));
  }
};

std::string Refusal(int instruction, int position, std::string_view text, OperandForm form) {
  return std::string(InstructionName(instruction)) + " operand " + std::to_string(position) + " \"" +
         SjisToUtf8(text) + "\" is not " + Expectation(form);
}

}  // namespace

bool CCompSeq::Assemble(const CMnemonic& record, std::string* error) {
  std::int32_t instruction = record.code;
  if (record.code == kFunc) {
    instruction = FindApplicationCode(record.name);
    // Not an application instruction (an END box among them): one word the executor skips.
    if (instruction < 0) {
      code.push_back(kSkippedWord);
      return true;
    }
  } else if (record.code < 0 || record.code > kLastLadderCode) {
    if (error) *error = "instruction code " + std::to_string(record.code) + " does not exist";
    return false;
  }
  const CodeLayout* layout = LayoutOf(static_cast<std::uint32_t>(instruction));
  if (!layout) {
    code.push_back(static_cast<std::uint32_t>(instruction));
    return true;
  }
  // Encode everything first, so that a refused operand leaves the code as it was.
  std::array<std::uint32_t, 7> words{};
  size_t n = 0;
  words[n++] = static_cast<std::uint32_t>(instruction);
  const std::uint32_t start = static_cast<std::uint32_t>(code.size());
  for (size_t i = 0; i < layout->operands.size(); ++i) {
    OperandForm form = layout->operands[i];
    if (form == OperandForm::None) break;
    if (form == OperandForm::LabelIndex || form == OperandForm::JumpTarget) {
      words[n] = start + static_cast<std::uint32_t>(n);  // the word's own index
      ++n;
      continue;
    }
    OperandEncoder enc;
    if (!enc.Encode(form, record.operands[i])) {
      if (error) *error = Refusal(instruction, static_cast<int>(i) + 1, record.operands[i], form);
      return false;
    }
    for (size_t k = 0; k < enc.count; ++k) words[n++] = enc.words[k];
  }
  code.insert(code.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(n));
  if (instruction == kLbl) {
    labelNames.push_back(record.operands[0]);
    labelAddresses.push_back(start + 1);
  } else if (instruction == kJmp) {
    jumpNames.push_back(record.operands[0]);
    jumpPositions.push_back(start + 1);
  }
  return true;
}

void CCompSeq::ResolveLabels() {
  for (size_t i = 0; i < jumpNames.size() && i < jumpPositions.size(); ++i) {
    for (size_t j = 0; j < labelNames.size() && j < labelAddresses.size(); ++j) {
      if (jumpNames[i] != labelNames[j] || jumpPositions[i] >= code.size()) continue;
      code[jumpPositions[i]] = labelAddresses[j];  // a later label of the same name wins
    }
  }
}

RegisterValue CCompSeq::ReadRegister(std::string_view name) const {
  auto reg = ParseRegisterName(name);
  if (!reg) return {};
  RegisterValue v;
  v.found = true;
  const std::int32_t cell = memory.Get(reg->address);
  if (reg->isBit)
    v.bit = cell;
  else
    v.data = cell;
  // The scan thread updates the timer and counter tables meanwhile; read them whole.
  if (reg->family == RegisterFamily::HT) {
    auto& remaining = const_cast<std::uint32_t&>(timerRemaining[reg->number]);
    v.data = static_cast<std::int32_t>(std::atomic_ref<std::uint32_t>(remaining).load(std::memory_order_relaxed) / 100);
  } else if (reg->family == RegisterFamily::HC) {
    auto& value = const_cast<std::int32_t&>(counterValue[reg->number]);
    v.data = std::atomic_ref<std::int32_t>(value).load(std::memory_order_relaxed);
  }
  return v;
}

std::int32_t ParseConstant(std::string_view text) {
  size_t hexEnd = 0;
  while (hexEnd < text.size() && IsHexDigit(text[hexEnd])) ++hexEnd;
  std::uint32_t v = 0;
  if (hexEnd < text.size() && (text[hexEnd] == 'H' || text[hexEnd] == 'h')) {
    for (size_t i = 0; i < hexEnd; ++i) v = v * 16 + HexDigitValue(text[i]);
    return static_cast<std::int32_t>(v);
  }
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i) v = v * 10 + HexDigitValue(text[i]);
  return static_cast<std::int32_t>(negative ? 0u - v : v);
}

}  // namespace tavo
