// The project file reader on arbitrary bytes: it must end in a format error or a
// document, never a crash; what it accepts must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/Archive.h"
#include "model/CRivo5Doc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static tavo::CRivo5Doc* doc = new tavo::CRivo5Doc();
  try {
    doc->LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tavo::ArchiveFormatError&) {
    return 0;
  }
  std::string saved = doc->StoreToBytes();
  tavo::CRivo5Doc again;
  again.LoadFromBytes(saved);
  if (again.StoreToBytes() != saved) std::abort();
  return 0;
}
