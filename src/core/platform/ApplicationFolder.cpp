/*
 * Finds the folder that holds the definition files and provides small path helpers.
 * ApplicationFolder reads the program's own path from /proc/self/exe and hands its folder to
 * ApplicationFolderOf. That function prefers TAVO_HOME, then the program's folder, then share/tavo
 * beside it, testing each for RegPC.def.
 */
#include "platform/ApplicationFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavo {

namespace {

// The definition file every program loads first: where it lies, the others lie.
constexpr const char* kDefinitionMarker = "RegPC.def";

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string AbsoluteFolder(const std::string& folder) {
  std::error_code ec;
  auto full = std::filesystem::absolute(folder, ec);
  // When absolute fails, the folder comes back as given, only trimmed.
  return WithoutTrailingSeparator(ec ? folder : full.string());
}

std::string ApplicationFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current folder is searched in its place.
  return ApplicationFolderOf(ec ? "." : exe.parent_path().string());
}

std::string ApplicationFolderOf(const std::string& programFolder) {
  if (const char* home = std::getenv("TAVO_HOME"); home && *home) return AbsoluteFolder(home);
  const std::filesystem::path program(WithoutTrailingSeparator(programFolder));
  const auto holdsDefinitions = [](const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / kDefinitionMarker, ec);
  };
  if (holdsDefinitions(program)) return program.string();
  const std::filesystem::path shared = program.parent_path() / "share" / "tavo";
  if (holdsDefinitions(shared)) return shared.string();
  return program.string();
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder adds no separator, so the name stays as it is.
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace tavo
