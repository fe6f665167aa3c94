/*
 * Reads a mnemonic file piece by piece, numbers each piece from 1 and formats it as a listing line
 * ending in CR LF. ShowMnemonicFile empties the views, then either appends the listing or shows
 * the cannot-open message.
 */
#include "compiler/MnemonicFileListing.h"

#include "platform/UserPrompt.h"
#include "text/Messages.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

constexpr int kMsgCannotOpen = 23105;

}  // namespace

std::optional<std::string> ListMnemonicFile(const std::string& path) {
  auto reader = TextPieceReader::Open(path, kTextPieceBytes);
  if (!reader) return std::nullopt;
  std::string listing;
  std::string piece;
  for (std::int64_t number = 1; reader->Next(piece); ++number) {
    if (piece.ends_with('\n')) piece.pop_back();
    piece += "\r\n";
    listing += FormatText("%04d: %s", {number, piece});
  }
  return listing;
}

bool ShowMnemonicFile(const std::string& path, IMnemonicSink& views, IUserPrompt& prompt) {
  // Clearing comes first, so a file that cannot be read leaves the views empty.
  views.Clear();
  const std::optional<std::string> listing = ListMnemonicFile(path);
  if (!listing) {
    prompt.Show(kMsgCannotOpen, {path}, PromptIcon::Exclamation);
    return false;
  }
  views.Append(*listing);
  return true;
}

}  // namespace tavo
