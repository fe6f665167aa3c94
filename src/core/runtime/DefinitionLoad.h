#pragma once
// The result of reading a definition file: 0 on success, -1 (missing) or -2
// (malformed) with the message to show.
#include <string>

#include "text/Messages.h"

namespace tavo {

struct LoadResult {
  int code = 0;
  int messageId = 0;  // 0 on success
  MessageArgs args;
  std::string Message() const { return messageId ? FormatMessage(messageId, args) : std::string(); }
};

}  // namespace tavo
