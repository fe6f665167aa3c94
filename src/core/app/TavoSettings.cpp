#include "app/TavoSettings.h"

#include <vector>

#include "text/TextFile.h"
#include "text/Tokenizer.h"

namespace tavo {
namespace {

constexpr std::string_view kTokenDelimiters = " ,\t\n";
constexpr std::string_view kRestDelimiters = "\r\n";
constexpr std::string_view kDefaultFirstLine = "TAVO settings\n";

// The first token of a line and the rest after it, up to the line end; as strtok
// hands them out: the rest is missing when nothing but a line end follows the token.
struct SplitLine {
  std::optional<std::string_view> token;
  std::optional<std::string_view> rest;
};

SplitLine Split(std::string_view line) {
  Tokenizer t(line);
  SplitLine split;
  split.token = t.Next(kTokenDelimiters);
  if (split.token) split.rest = t.Next(kRestDelimiters);
  return split;
}

void AppendLine(std::string& out, std::string_view line) {
  for (char c : line) {
    if (c == '\n') out += '\r';
    out += c;
  }
}

}  // namespace

TavoSettings ParseSettings(std::string_view bytes) {
  TavoSettings s;
  TextPieceReader reader{std::string(bytes), kSettingsPieceBytes};
  std::vector<std::string> stored;
  std::string line;
  if (reader.Next(line)) {
    s.settingsLine1 = line;
    if (const auto token = Split(line).token) s.settingsFirstToken = std::string(*token);
    stored.push_back(line);
  }
  for (bool* flag : {&s.autoRun, &s.minimiseAtStart}) {
    if (!reader.Next(line)) break;
    const SplitLine split = Split(line);
    if (!split.token) continue;
    *flag = line.front() == '1';
    if (split.rest) stored.emplace_back(*split.rest);
  }
  if (stored.size() > 1) s.autoRunNote = stored[1];
  if (stored.size() > 2) s.minimiseNote = stored[2];
  return s;
}

std::string SettingsText(const TavoSettings& settings) {
  std::string out;
  // Without a first line the file would read one line off, and the flags just set
  // would come back off: a file made anew gets the first line the bundled one has.
  AppendLine(out, settings.settingsLine1.empty() ? std::string(kDefaultFirstLine) : settings.settingsLine1);
  AppendLine(out, std::string(settings.autoRun ? "1" : "0") + "\t" + settings.autoRunNote + "\n");
  AppendLine(out, std::string(settings.minimiseAtStart ? "1" : "0") + "\t" + settings.minimiseNote + "\n");
  return out;
}

std::optional<TavoSettings> ReadSettingsFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParseSettings(*bytes);
}

std::error_code WriteSettingsFile(const std::string& path, const TavoSettings& settings) {
  return WriteFileAtomic(path, SettingsText(settings));
}

}  // namespace tavo
