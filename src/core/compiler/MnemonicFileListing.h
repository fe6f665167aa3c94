#pragma once
// The numbered listing of a mnemonic file, as the mnemonic view shows a file the user
// opened: one line of the listing for every piece the file is read in.
#include <optional>
#include <string>

#include "compiler/MnemonicSink.h"

namespace tavo {

class IUserPrompt;

// Reads `path` in pieces of at most 255 bytes (a longer line is several pieces, each
// numbered, as the rebuild numbers them) and lists each as "%04d: %s" ending in CR LF.
// Bytes pass through unchanged (Shift-JIS stays Shift-JIS). Nothing when the file
// cannot be read.
std::optional<std::string> ListMnemonicFile(const std::string& path);

// Empties the document's mnemonic views and lists the file into them; when the file
// cannot be read, shows 23105 with the path instead. False then.
bool ShowMnemonicFile(const std::string& path, IMnemonicSink& views, IUserPrompt& prompt);

}  // namespace tavo
