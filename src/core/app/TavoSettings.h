#pragma once
// The settings file "tavo.def" in the application folder: a first line kept as it is,
// then the auto-run and the minimise-at-start flags, each with a note. Read and written
// the way the window program always has, so that a file edited by hand reads the same.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tavo {

inline constexpr const char* kSettingsFileName = "tavo.def";
// "設定ファイル %1 がありません": the settings file cannot be read or written.
inline constexpr int kMsgSettingsFileMissing = 23004;

struct TavoSettings {
  std::string settingsLine1;       // the first line as read, with its own line end
  std::string settingsFirstToken;  // its first token (kept, not used further)
  bool autoRun = false;            // start the most recent project's program at start-up
  bool minimiseAtStart = false;    // start with the main window minimised
  std::string autoRunNote;         // the second stored rest of a line
  std::string minimiseNote;        // the third stored rest of a line
};

// The settings in a settings file's bytes. Lines are read in pieces of at most 99
// bytes; a flag is on when its line's first byte is "1"; the rest of a line after its
// first token is stored, and the stored rests are numbered in the order found.
TavoSettings ParseSettings(std::string_view bytes);
// The file's bytes: line 1 as read (a file that had none gets "TAVO settings"), then
// "1" or "0", a tab and the note, twice; CR LF.
std::string SettingsText(const TavoSettings& settings);

// Reads the settings file; nothing when it cannot be read (the flags then stay off).
std::optional<TavoSettings> ReadSettingsFile(const std::string& path);
// Writes the settings file anew (atomically).
std::error_code WriteSettingsFile(const std::string& path, const TavoSettings& settings);

}  // namespace tavo
