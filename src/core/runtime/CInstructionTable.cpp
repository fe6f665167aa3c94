/*
 * Builds the instruction table: first the four built-ins TIM, CNT, RESET and END, then one entry
 * for each non-comment line of the definition text, written as "name,count,type type type".
 * Lookups scan the entries in order, so the built-ins take precedence over file entries of the
 * same name. CheckArguments tests each operand against its position's type through Accepts. It
 * returns the first refused position with the message that fits that type.
 */
#include "runtime/CInstructionTable.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "runtime/CRegisterTable.h"
#include "text/Sjis.h"
#include "text/TextFile.h"
#include "text/Tokenizer.h"
#include "text/Digits.h"

namespace tavo {
namespace {

constexpr int kMsgInstructionFileMissing = 23002;
constexpr int kMsgInstructionLineInvalid = 23003;
constexpr int kMsgNotBitRegister = 41461;
constexpr int kMsgNotNumber = 41464;
constexpr int kMsgNotString = 41465;
constexpr int kMsgNotCounter = 41466;
constexpr int kMsgNotTimer = 41467;
constexpr int kMsgNotDataRegister = 41488;

// Limits: a name of more than 15 characters, or an argument count that is not 0..3
// (the table has three type positions), makes the line malformed (23003).
constexpr size_t kMaxNameChars = 15;
constexpr std::int32_t kMaxArguments = 3;
constexpr size_t kBuiltinCount = 4;
// 320 - 4 = 316 lines of the file are read, comment lines included. Lines past that are ignored,
// so count_ never exceeds kCapacity.
constexpr size_t kMaxFileLines = CInstructionTable::kCapacity - kBuiltinCount;
constexpr size_t kMaxConstantChars = 12;
constexpr size_t kMaxLabelChars = 12;

constexpr std::string_view kFieldDelimiters = ",\r\n";
constexpr std::string_view kTypeDelimiters = ", \t\r\n";

// A name's index here is its type code, matching kArgNon..kArgFil. The counter and timer codes
// have no name, so only the built-ins can use them.
constexpr std::array<std::string_view, 10> kTypeNames = {"NON", "BIT", "REG", "ALL", "LBL",
                                                          "NUM", "STR", "DNO", "UNO", "FIL"};

bool IsAlnum(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsPrint(char c) { return c >= 0x20 && c < 0x7F; }

std::optional<std::int32_t> TypeCode(std::string_view word) {
  auto it = std::find(kTypeNames.begin(), kTypeNames.end(), word);
  if (it == kTypeNames.end()) return std::nullopt;
  return static_cast<std::int32_t>(it - kTypeNames.begin());
}

// Only the leading digits count: "2x" reads as 2, "12" is refused as more than three, and a field
// that starts with no digit is refused.
std::optional<std::int32_t> ParseCount(std::string_view field) {
  size_t n = 0;
  while (n < field.size() && IsDecimalDigit(field[n])) ++n;
  if (n == 0) return std::nullopt;
  std::int32_t v = 0;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + n, v);
  if (ec != std::errc() || v > kMaxArguments) return std::nullopt;
  return v;
}

std::optional<CInstructionDef> ParseEntry(std::string_view line) {
  Tokenizer t(line);
  auto name = t.Next(kFieldDelimiters);
  auto count = t.Next(kFieldDelimiters);
  if (!name || !count || name->size() > kMaxNameChars) return std::nullopt;
  CInstructionDef def;
  def.name = std::string(*name);
  auto c = ParseCount(*count);
  if (!c) return std::nullopt;
  def.argumentCount = *c;
  // Up to three type words are read and any more are ignored. Positions left unfilled stay 0
  // (NON), and the count is not compared with the number of words: "ADD,2,REG ALL" gives count 2
  // and types {2, 3, 0}.
  size_t types = 0;
  for (; types < def.argumentTypes.size(); ++types) {
    auto word = t.Next(kTypeDelimiters);
    if (!word) break;
    auto code = TypeCode(*word);
    if (!code) return std::nullopt;
    def.argumentTypes[types] = *code;
  }
  // A line needs at least one type word, even when its count is 0.
  if (types == 0) return std::nullopt;
  return def;
}

// At most 12 characters: letters and digits only for a label, printable ASCII for a string.
bool IsLabelText(std::string_view text) {
  return text.size() <= kMaxLabelChars && std::all_of(text.begin(), text.end(), IsAlnum);
}

bool IsStringText(std::string_view text) {
  return text.size() <= kMaxLabelChars && std::all_of(text.begin(), text.end(), IsPrint);
}

bool IsRegisterOfWidth(const CRegisterTable& registers, std::string_view text, std::int32_t width) {
  RegisterLookup r = registers.LookupRegister(text);
  return r.found && r.width == width;
}

// Whether an operand position of `type` takes `text`.
bool Accepts(std::int32_t type, std::string_view text, const CRegisterTable& registers) {
  switch (type) {
    case kArgNon:
      return text.empty();
    case kArgBit:
      return IsRegisterOfWidth(registers, text, 1);
    case kArgReg:
      return IsRegisterOfWidth(registers, text, 32);
    case kArgAll:
      return IsConstantText(text) || IsRegisterOfWidth(registers, text, 32);
    case kArgLbl:
      return IsLabelText(text);
    case kArgNum:
      return IsConstantText(text);
    case kArgStr:
      return IsStringText(text);
    case kArgCounter:
      // The prefix test applies to the operand text as written, once the lookup has accepted it as
      // a 1-bit register.
      return IsRegisterOfWidth(registers, text, 1) && text.substr(0, 2) == "HC";
    case kArgTimer:
      return IsRegisterOfWidth(registers, text, 1) && text.substr(0, 2) == "HT";
    default:  // DNO, UNO, FIL and unknown codes take anything
      return true;
  }
}

// Label refusals share the number message. NON and the unchecked types give 0, so such a failure
// carries no operand text.
int RefusalMessage(std::int32_t type) {
  switch (type) {
    case kArgBit:
      return kMsgNotBitRegister;
    case kArgReg:
    case kArgAll:
      return kMsgNotDataRegister;
    case kArgLbl:
    case kArgNum:
      return kMsgNotNumber;
    case kArgStr:
      return kMsgNotString;
    case kArgCounter:
      return kMsgNotCounter;
    case kArgTimer:
      return kMsgNotTimer;
    default:
      return 0;
  }
}

void FillBuiltins(std::array<CInstructionDef, CInstructionTable::kCapacity>& entries) {
  entries[0] = {"TIM", 2, {kArgTimer, kArgAll, kArgNon}};
  entries[1] = {"CNT", 2, {kArgCounter, kArgAll, kArgNon}};
  entries[2] = {"RESET", 0, {kArgNon, kArgNon, kArgNon}};
  entries[3] = {"END", 0, {kArgNon, kArgNon, kArgNon}};
}

}  // namespace

// The sign counts toward the 12 characters. "-1AH" ends its body at index 3, takes the H and
// passes; "12G" stops at G before the end and fails.
bool IsConstantText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && (IsHexDigit(text[i]) || text[i] == '-')) ++i;
  size_t body = i;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) ++i;
  return i == text.size() && body <= kMaxConstantChars;
}

LoadResult CInstructionTable::LoadInstructionTable(const std::string& path) {
  // Both loaders restart from the built-ins, so a missing file leaves exactly the four built-ins
  // and reports the path.
  entries_ = {};
  FillBuiltins(entries_);
  count_ = kBuiltinCount;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return LoadResult{-1, kMsgInstructionFileMissing, {path}};
  return LoadInstructionTableText(*bytes);
}

LoadResult CInstructionTable::LoadInstructionTableText(std::string_view content) {
  entries_ = {};
  FillBuiltins(entries_);
  count_ = kBuiltinCount;
  TextPieceReader reader{std::string(content), kTextPieceBytes};
  std::string line;
  for (std::int64_t lineNumber = 1; lineNumber <= static_cast<std::int64_t>(kMaxFileLines) && reader.Next(line);
       ++lineNumber) {
    // Comment lines add no entry but still count toward the line limit.
    if (line[0] == ';') continue;
    auto def = ParseEntry(line);
    // The refusal reports the 1-based line number. Entries parsed before that line stay in the
    // table.
    if (!def) return LoadResult{-2, kMsgInstructionLineInvalid, {lineNumber}};
    entries_[count_++] = std::move(*def);
  }
  return {};
}

const CInstructionDef* CInstructionTable::FindInstruction(std::string_view name) const {
  // The built-ins come first, so a file entry with a built-in's name is never found; among file
  // entries, the earliest one wins.
  for (size_t i = 0; i < count_; ++i)
    if (entries_[i].name == name) return &entries_[i];
  return nullptr;
}

ArgumentCheck CInstructionTable::CheckArguments(const CInstructionDef& entry, std::string_view op1,
                                                std::string_view op2, std::string_view op3,
                                                const CRegisterTable& registers) const {
  const std::array<std::string_view, 3> operands = {op1, op2, op3};
  // An entry made by hand may claim more operands than there are positions.
  const int count = std::clamp<std::int32_t>(entry.argumentCount, 0, kMaxArguments);
  // Only the first count positions are checked. The first refused operand ends the check, and its
  // position is reported as 1..3.
  for (int i = 0; i < count; ++i) {
    std::int32_t type = entry.argumentTypes[static_cast<size_t>(i)];
    std::string_view text = operands[static_cast<size_t>(i)];
    if (Accepts(type, text, registers)) continue;
    ArgumentCheck failure;
    failure.ok = false;
    failure.position = i + 1;
    failure.messageId = RefusalMessage(type);
    if (failure.messageId) failure.args = {SjisToUtf8(text)};
    return failure;
  }
  return {};
}

}  // namespace tavo
