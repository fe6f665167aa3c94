#include "platform/ApplicationFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavo {

namespace {

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string AbsoluteFolder(const std::string& folder) {
  std::error_code ec;
  auto full = std::filesystem::absolute(folder, ec);
  return WithoutTrailingSeparator(ec ? folder : full.string());
}

std::string ApplicationFolder() {
  if (const char* home = std::getenv("TAVO_HOME"); home && *home) return AbsoluteFolder(home);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return WithoutTrailingSeparator(exe.parent_path().string());
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace tavo
