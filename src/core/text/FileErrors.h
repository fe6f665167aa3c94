#pragma once
// File errors are shown by their cause with the 618xx texts (%1 = the path).
#include <system_error>

namespace tavo {

inline constexpr int kMsgUnexpectedFileFormat = 61728;
inline constexpr int kMsgOpenDocumentFailed = 61697;
inline constexpr int kMsgSaveDocumentFailed = 61698;

// The message id for a failed file operation, by its errno cause.
int FileErrorMessageId(std::error_code error);

}  // namespace tavo
