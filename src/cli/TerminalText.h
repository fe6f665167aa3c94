#pragma once
// The model's text (Shift-JIS, CR LF line ends) as a UTF-8 terminal takes it.
#include <string>

#include "text/Sjis.h"
#include "text/TextFile.h"

namespace tavo::cli {

inline std::string TerminalText(const std::string& sjis) { return FoldCrLf(SjisToUtf8(sjis)); }

}  // namespace tavo::cli
