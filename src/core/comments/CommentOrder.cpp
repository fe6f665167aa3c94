#include "comments/CommentOrder.h"

#include <cstdint>

namespace tavo {
namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The next character's code (a double-byte character as lead * 256 + trail), in upper
// case; `pos` moves past it. A lead byte at the end stands alone.
std::uint32_t NextUpper(std::string_view s, size_t& pos) {
  const auto b = static_cast<unsigned char>(s[pos++]);
  if (IsLeadByte(b) && pos < s.size()) {
    std::uint32_t code = b * 256u + static_cast<unsigned char>(s[pos++]);
    // Full-width ａ..ｚ (8281..829A) to Ａ..Ｚ (8260..8279).
    if (code >= 0x8281 && code <= 0x829A) code -= 0x21;
    return code;
  }
  return (b >= 'a' && b <= 'z') ? b - 'a' + 'A' : b;
}

}  // namespace

int CompareCommentNames(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint32_t x = NextUpper(a, i);
    const std::uint32_t y = NextUpper(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace tavo
