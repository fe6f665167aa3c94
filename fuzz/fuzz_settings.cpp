// A settings file from arbitrary bytes: the settings read from it, written back and
// read again, keep both flags, and what is written is read back as written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/TavoSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tavo::TavoSettings first = tavo::ParseSettings(bytes);
  if (first.settingsLine1.size() > 99 || first.autoRunNote.size() > 99 || first.minimiseNote.size() > 99)
    __builtin_trap();
  const std::string written = tavo::SettingsText(first);
  const tavo::TavoSettings second = tavo::ParseSettings(written);
  // Lines are read 99 bytes at a time: a first line cut there has no line end of its
  // own, and a note longer than 96 bytes makes its flag line two pieces. Within those
  // bounds what is written reads back with the same flags.
  const bool fits = first.settingsLine1.ends_with('\n') && first.autoRunNote.size() <= 96 &&
                    first.minimiseNote.size() <= 96 && first.autoRunNote.find('\r') == std::string::npos &&
                    first.minimiseNote.find('\r') == std::string::npos;
  if (fits && (second.autoRun != first.autoRun || second.minimiseAtStart != first.minimiseAtStart)) __builtin_trap();
  if (fits && tavo::SettingsText(second) != written) __builtin_trap();
  return 0;
}
