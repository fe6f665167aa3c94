#pragma once
// Model strings are Shift-JIS (code page 932) bytes; the edges (CLI output, JSON,
// widgets) speak UTF-8. Every conversion goes through these functions.
#include <string>
#include <string_view>

namespace tavo {

// Invalid or unmappable input never fails: each bad byte becomes U+FFFD.
std::string SjisToUtf8(std::string_view sjis);
// Characters without a code page 932 form become '?'.
std::string Utf8ToSjis(std::string_view utf8);
// UTF-16LE code units (the archive's wide string form) to Shift-JIS.
std::string Utf16ToSjis(std::u16string_view utf16);

}  // namespace tavo
