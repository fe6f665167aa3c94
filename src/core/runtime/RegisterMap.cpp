/*
 * Names and addresses are both worked out from kFamilies: MatchPrefix picks the family,
 * ParseDigits turns the hex digits into the number within that family and its address, and
 * RegisterAtAddress walks the table to find the family that holds an address.
 */
#include "runtime/RegisterMap.h"
#include "text/Digits.h"

#include <cstdio>

namespace tavo {
namespace {

// The family whose prefix starts `text`: a one-letter prefix only when a hex digit
// follows it, so "PK1F" is PK and "PC00" is P.
const FamilyInfo* MatchPrefix(std::string_view text) {
  // No one-letter family starts with H, so HT05 falls through to the two-letter pass; text shorter
  // than two characters matches nothing.
  for (const auto& f : kFamilies) {
    if (f.prefix.size() != 1) continue;
    if (text.size() >= 2 && text[0] == f.prefix[0] && IsHexDigit(text[1])) return &f;
  }
  for (const auto& f : kFamilies) {
    if (f.prefix.size() == 2 && text.substr(0, 2) == f.prefix) return &f;
  }
  return nullptr;
}

std::optional<RegisterRef> ParseDigits(const FamilyInfo& f, std::string_view digits) {
  // At most 8 digits keep n within 32 bits before the range check: the operand P0FFF gives 0xFFF
  // and is taken, while P1000 lies past the family.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : digits) {
    if (!IsHexDigit(c)) return std::nullopt;
    n = n * 16 + HexDigitValue(c);
  }
  if (n >= f.count) return std::nullopt;
  return RegisterRef{f.family, n, f.firstAddress + n, f.isBit};
}

}  // namespace

std::optional<RegisterRef> ParseRegisterName(std::string_view name) {
  const FamilyInfo* f = MatchPrefix(name);
  if (!f) return std::nullopt;
  std::string_view digits = name.substr(f->prefix.size());
  // The monitor name needs an exact digit count, so P0FFF is refused here although
  // ParseRegisterOperand takes it.
  size_t wanted = f->prefix.size() == 1 ? 3 : 2;
  if (digits.size() != wanted) return std::nullopt;
  return ParseDigits(*f, digits);
}

std::optional<RegisterRef> ParseRegisterOperand(std::string_view text) {
  const FamilyInfo* f = MatchPrefix(text);
  if (!f) return std::nullopt;
  return ParseDigits(*f, text.substr(f->prefix.size()));
}

std::string RegisterName(RegisterFamily family, std::uint32_t number) {
  const auto& f = Family(family);
  char buf[16];
  std::snprintf(buf, sizeof buf, f.prefix.size() == 1 ? "%s%03X" : "%s%02X", std::string(f.prefix).c_str(), number);
  return buf;
}

std::optional<RegisterRef> RegisterAtAddress(std::uint32_t address) {
  for (const auto& f : kFamilies)
    if (address >= f.firstAddress && address < f.firstAddress + f.count)
      return RegisterRef{f.family, address - f.firstAddress, address, f.isBit};
  return std::nullopt;
}

}  // namespace tavo
