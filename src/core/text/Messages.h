#pragma once
// The message table (string-table id -> text) and printf-style formatting.
// Texts are UTF-8; callers pass Shift-JIS model strings through SjisToUtf8 first.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavo {

using MessageArg = std::variant<std::string, std::int64_t>;
using MessageArgs = std::vector<MessageArg>;

// Texts the program shows without a string-table id of their own.
inline constexpr int kMsgCommentFileOpenFailed = 901;
inline constexpr int kMsgCommentFileWriteFailed = 902;

// The text of an id; empty when the table has no such id.
std::string_view MessageText(int id);

// printf-style: %s %d %i %u %x %X %c %% with flags, width and precision (%04d, %4d),
// and %1 .. %9 for the n-th argument as text. A missing argument formats as empty or 0.
std::string FormatText(std::string_view format, const MessageArgs& args);

// MessageText(id) formatted with args.
std::string FormatMessage(int id, const MessageArgs& args = {});

}  // namespace tavo
