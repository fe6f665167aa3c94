/*
 * Looks up message texts by numeric id in a compiled-in table and expands printf-style directives
 * in them against a list of string-or-integer arguments. MessageText binary-searches the table,
 * which a compile-time check keeps in strictly ascending order. FormatText walks a format once,
 * copying plain characters and replacing each directive, and FormatMessage chains the two.
 * Sequential directives take arguments in order through one counter, while %1..%9 pick an argument
 * by position without moving that counter.
 */
#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "text/Digits.h"

namespace tavo {
namespace {

struct Entry {
  int id;
  std::string_view text;
};

constexpr Entry kTable[] = {
#include "text/MessageTable.inc"
};

// MessageText's lower_bound needs ascending ids; an equal pair also fails here, so no id can
// appear twice.
constexpr bool IsSorted() {
  for (size_t i = 1; i < std::size(kTable); ++i)
    if (kTable[i - 1].id >= kTable[i].id) return false;
  return true;
}
static_assert(IsSorted(), "message table must be sorted by id");

std::string ArgText(const MessageArg& a) {
  if (const auto* s = std::get_if<std::string>(&a)) return *s;
  return std::to_string(std::get<std::int64_t>(a));
}

// A string argument is read as a leading decimal number: "12ab" gives 12, and text that does not
// start with a number leaves 0.
std::int64_t ArgNumber(const MessageArg& a) {
  if (const auto* n = std::get_if<std::int64_t>(&a)) return *n;
  const auto& s = std::get<std::string>(a);
  std::int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// "%4d" is a width, "%1 " a positional argument: digits followed by a conversion.
bool IsPrintfWidth(std::string_view fmt, size_t pos) {
  while (pos < fmt.size() && IsDecimalDigit(fmt[pos])) ++pos;
  return pos < fmt.size() && std::string_view("diuxXsc.l").find(fmt[pos]) != std::string_view::npos;
}

}  // namespace

std::string_view MessageText(int id) {
  auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                             [](const Entry& e, int key) { return e.id < key; });
  if (it == std::end(kTable) || it->id != id) return {};
  return it->text;
}

std::string FormatText(std::string_view fmt, const MessageArgs& args) {
  std::string out;
  size_t next = 0;  // the next sequential argument
  auto take = [&](size_t index) -> const MessageArg* {
    return index < args.size() ? &args[index] : nullptr;
  };
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    // A lone '%' as the last character is copied as it is.
    if (c != '%' || i + 1 >= fmt.size()) {
      out += c;
      continue;
    }
    char d = fmt[i + 1];
    if (d == '%') {
      out += '%';
      ++i;
      continue;
    }
    // A digit counts as positional only when it does not start a width: "%1 " takes args[0] as
    // text, while "%4d" goes on as a width-4 integer.
    if (d >= '1' && d <= '9' && !IsPrintfWidth(fmt, i + 1)) {  // positional, always text
      if (const auto* a = take(static_cast<size_t>(d - '1'))) out += ArgText(*a);
      ++i;
      continue;
    }
    // %[flags][width][.precision][length]conversion
    size_t j = i + 1;
    while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) ++j;
    while (j < fmt.size() && IsDecimalDigit(fmt[j])) ++j;
    if (j < fmt.size() && fmt[j] == '.') {
      ++j;
      while (j < fmt.size() && IsDecimalDigit(fmt[j])) ++j;
    }
    while (j < fmt.size() && std::string_view("hlLqjzt").find(fmt[j]) != std::string_view::npos) ++j;
    // A directive cut off by the end of the format is copied literally, together with everything
    // after its '%'.
    if (j >= fmt.size()) {
      out.append(fmt.substr(i));
      break;
    }
    std::string directive(fmt.substr(i, j - i));
    // Length modifiers are dropped because every integer below is printed through an explicit
    // "ll", whatever the format asked for.
    directive.erase(std::remove_if(directive.begin(), directive.end(),
                              [](char ch) { return std::string_view("hlLqjzt").find(ch) != std::string_view::npos; }),
               directive.end());
    char conv = fmt[j];
    const MessageArg* a = take(next++);
    char buf[128];
    switch (conv) {
      case 'd':
      case 'i':
        std::snprintf(buf, sizeof buf, (directive + "lld").c_str(), static_cast<long long>(a ? ArgNumber(*a) : 0));
        out += buf;
        break;
      // For example, -1 formatted with %x is cast to 0xFFFFFFFF and prints as ffffffff.
      case 'u':
      case 'x':
      case 'X':
        // Like the C runtime, a 32-bit value prints as unsigned 32 bits.
        std::snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(),
                      static_cast<unsigned long long>(static_cast<std::uint32_t>(a ? ArgNumber(*a) : 0)));
        out += buf;
        break;
      case 'c':
        out += static_cast<char>(a ? ArgNumber(*a) : 0);
        break;
      // %s is padded by hand: "%-5.2s" with "abcdef" keeps "ab", then left-aligns it to "ab   ".
      case 's': {
        std::string text = a ? ArgText(*a) : std::string();
        int width = 0;
        bool left = directive.find('-') != std::string::npos;
        auto digits = directive.find_first_of("123456789");
        if (digits != std::string::npos && (directive.find('.') == std::string::npos || digits < directive.find('.')))
          std::from_chars(directive.data() + digits, directive.data() + directive.size(), width);
        auto dot = directive.find('.');
        if (dot != std::string::npos) {
          size_t prec = 0;
          std::from_chars(directive.data() + dot + 1, directive.data() + directive.size(), prec);
          if (text.size() > prec) text.resize(prec);
        }
        std::string pad(text.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - text.size() : 0, ' ');
        out += left ? text + pad : pad + text;
        break;
      }
      // An unknown conversion is copied unchanged, but it has still used up one sequential
      // argument.
      default:
        out.append(fmt.substr(i, j - i + 1));
        break;
    }
    i = j;
  }
  return out;
}

std::string FormatMessage(int id, const MessageArgs& args) { return FormatText(MessageText(id), args); }

}  // namespace tavo
