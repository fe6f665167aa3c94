#pragma once
// The order of the comment list: names compared character by character (Shift-JIS),
// letters in upper case, single-byte and full-width alike, otherwise by character code.
#include <string_view>

namespace tavo {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareCommentNames(std::string_view a, std::string_view b);

}  // namespace tavo
