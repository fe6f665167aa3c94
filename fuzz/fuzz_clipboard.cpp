// Clipboard text from arbitrary bytes pasted into a ladder: the paste never fails
// badly, and what it wrote copies out and pastes into a fresh ladder, refusing no
// line, as the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/CRivo5Doc.h"
#include "model/ClipboardText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tavo::CellBlock block{1, 1, 8, 40};
  tavo::CRivo5Doc first;
  first.ladderColumnCount = 8;
  tavo::PasteBlockText(first, text, 1, 1);
  const std::string copied = tavo::CopyBlockText(first, block);
  tavo::CRivo5Doc second;
  second.ladderColumnCount = 8;
  if (tavo::PasteBlockText(second, copied, 1, 1) != 0) __builtin_trap();
  if (tavo::CopyBlockText(second, block) != copied) __builtin_trap();
  return 0;
}
