#include "runtime/CRegisterTable.h"

#include <charconv>
#include <optional>

#include "text/TextFile.h"
#include "text/Tokenizer.h"
#include "text/Digits.h"

namespace tavo {
namespace {

// Limits of the table's fields. A line that goes beyond them is refused as a
// malformed line (23001) rather than truncated, so that no name is ever admitted
// by a shortened pattern; a name beyond its limit is simply not found.
constexpr size_t kMaxPatternChars = 15;
constexpr size_t kMaxNumberFieldChars = 31;
constexpr size_t kMaxLookupNameChars = 31;

constexpr int kMsgRegisterFileMissing = 23000;
constexpr int kMsgRegisterLineInvalid = 23001;

constexpr std::string_view kFieldDelimiters = ",\r\n";


template <typename Pred>
std::string_view LeadingRun(std::string_view text, Pred pred) {
  size_t n = 0;
  while (n < text.size() && pred(text[n])) ++n;
  return text.substr(0, n);
}

// The leading digits of `text` in `base`; nullopt when they do not fit 32 bits.
std::optional<std::int32_t> LeadingNumber(std::string_view text, int base) {
  std::string_view digits = base == 16 ? LeadingRun(text, IsHexDigit) : LeadingRun(text, IsDecimalDigit);
  if (digits.empty()) return 0;
  std::int32_t v = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseAccess(std::string_view field) {
  if (field == "R") return kRegisterAccessRead;
  if (field == "W") return kRegisterAccessWrite;
  if (field == "R/W") return kRegisterAccessReadWrite;
  return std::nullopt;
}

// The number of a first/last field: "N..." means none. "??" families are numbered in
// hexadecimal; "%%" families in decimal (kept, so that such a family has a real
// range); a plain name keeps no number.
std::optional<std::int32_t> ParseNumberField(std::string_view field, std::string_view pattern) {
  if (field.size() > kMaxNumberFieldChars) return std::nullopt;
  if (field[0] == 'N') return 0;
  if (!IsHexDigit(field[0])) return std::nullopt;
  if (pattern.find("??") != std::string_view::npos) return LeadingNumber(field, 16);
  if (pattern.find("%%") != std::string_view::npos) return LeadingNumber(field, 10);
  return 0;
}

std::optional<CRegisterDef> ParseRecord(std::string_view line) {
  Tokenizer fields(line);
  auto pattern = fields.Next(kFieldDelimiters);
  auto width = fields.Next(kFieldDelimiters);
  auto access = fields.Next(kFieldDelimiters);
  auto first = fields.Next(kFieldDelimiters);
  auto last = fields.Next(kFieldDelimiters);
  if (!pattern || !width || !access || !first || !last) return std::nullopt;
  if (pattern->size() > kMaxPatternChars || !IsDecimalDigit((*width)[0])) return std::nullopt;
  CRegisterDef def;
  def.pattern = std::string(*pattern);
  auto w = LeadingNumber(*width, 10);
  auto a = ParseAccess(*access);
  auto f = ParseNumberField(*first, *pattern);
  auto l = ParseNumberField(*last, *pattern);
  if (!w || !a || !f || !l) return std::nullopt;
  def.width = *w;
  def.access = *a;
  def.firstNumber = *f;
  def.lastNumber = *l;
  return def;
}

// A family pattern admits a name when the name starts with the text before the
// marker and a run of 3 (one-letter prefix) or 2-3 (two-letter prefix) digits
// inside the family's range follows it.
bool FamilyAdmits(const CRegisterDef& def, std::string_view name, std::string_view marker, int base) {
  size_t at = def.pattern.find(marker);
  if (at == std::string::npos) return false;
  std::string_view prefix = std::string_view(def.pattern).substr(0, at);
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  std::string_view digits = base == 16 ? LeadingRun(rest, IsHexDigit) : LeadingRun(rest, IsDecimalDigit);
  size_t p = prefix.size();
  size_t d = digits.size();
  if (!((p == 1 && d == 3) || (p == 2 && (d == 2 || d == 3)))) return false;
  auto v = LeadingNumber(digits, base);
  return v && def.firstNumber <= *v && *v <= def.lastNumber;
}

bool Admits(const CRegisterDef& def, std::string_view name) {
  if (def.pattern == name) return true;
  return FamilyAdmits(def, name, "??", 16) || FamilyAdmits(def, name, "%%", 10);
}

// "N010(N001)" is looked up as N010; a name of nothing but "(" is used whole.
std::string_view CutAtParenthesis(std::string_view name) {
  Tokenizer t(name);
  auto token = t.Next("(");
  return token ? *token : name;
}

}  // namespace

LoadResult CRegisterTable::LoadRegisterTable(const std::string& path) {
  records_ = {};
  auto bytes = ReadFileBytes(path);
  if (!bytes) return LoadResult{-1, kMsgRegisterFileMissing, {path}};
  return LoadRegisterTableText(*bytes);
}

LoadResult CRegisterTable::LoadRegisterTableText(std::string_view content) {
  records_ = {};
  TextPieceReader reader{std::string(content), kTextPieceBytes};
  std::string line;
  size_t next = 0;
  for (std::int64_t lineNumber = 1; lineNumber <= static_cast<std::int64_t>(kCapacity) && reader.Next(line);
       ++lineNumber) {
    if (line[0] == ';') continue;
    auto def = ParseRecord(line);
    if (!def) return LoadResult{-2, kMsgRegisterLineInvalid, {lineNumber}};
    records_[next++] = std::move(*def);
  }
  return {};
}

RegisterLookup CRegisterTable::LookupRegister(std::string_view name) const {
  if (name.size() > kMaxLookupNameChars) return {};
  std::string_view cut = CutAtParenthesis(name);
  if (cut.size() < 2) return {};
  for (const auto& def : records_) {
    if (def.width <= 0) break;
    if (Admits(def, cut)) return RegisterLookup{true, def.width, def.access};
  }
  return {};
}

}  // namespace tavo
