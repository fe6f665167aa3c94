// The retained memory file: R000..RFFF then M000..MFFF, one little-endian 32-bit
// cell each, 32,768 bytes with no header.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"
#include "runtime/RegisterMap.h"
#include "text/FileErrors.h"
#include "text/TextFile.h"

namespace tavo {

namespace {

constexpr size_t kRetainedBytes = kRetainedCells * 4;

// Up to `limit` bytes of the file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadPrefix(const std::string& path, size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    ssize_t n = ::read(fd, out.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return out;
}

}  // namespace

std::string CRivo5Doc::RetainedFilePath() const {
  if (filePath.empty()) return {};
  size_t slash = filePath.rfind('/');
  size_t dot = filePath.rfind('.');
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? filePath.substr(0, dot) : filePath) + ".dum";
}

bool CRivo5Doc::LoadRetained() {
  std::string path = RetainedFilePath();
  if (path.empty()) return false;
  auto bytes = ReadPrefix(path, kRetainedBytes);
  if (!bytes) return false;
  // The file is copied over the cells byte for byte: a short file changes only
  // what it covers, down to the low bytes of a cell it ends inside.
  for (size_t cell = 0; cell * 4 < bytes->size(); ++cell) {
    auto value = static_cast<std::uint32_t>(compiledProgram.memory.Get(kRetainedFirst + static_cast<std::uint32_t>(cell)));
    for (size_t b = 0; b < 4 && cell * 4 + b < bytes->size(); ++b) {
      value &= ~(0xFFu << (8 * b));
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[cell * 4 + b])) << (8 * b);
    }
    compiledProgram.memory.Set(kRetainedFirst + static_cast<std::uint32_t>(cell), static_cast<std::int32_t>(value));
  }
  return true;
}

std::error_code CRivo5Doc::WriteRetainedFile() const {
  std::string path = RetainedFilePath();
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  std::string bytes(kRetainedBytes, '\0');
  for (std::uint32_t cell = 0; cell < kRetainedCells; ++cell) {
    auto value = static_cast<std::uint32_t>(compiledProgram.memory.Get(kRetainedFirst + cell));
    for (int b = 0; b < 4; ++b) bytes[cell * 4 + static_cast<std::uint32_t>(b)] = static_cast<char>((value >> (8 * b)) & 0xFF);
  }
  return WriteFileAtomic(path, bytes);
}

bool CRivo5Doc::SaveRetained(IUserPrompt& prompt) const {
  std::error_code ec = WriteRetainedFile();
  if (!ec) return true;
  prompt.Show(FileErrorMessageId(ec), {RetainedFilePath()}, PromptIcon::Exclamation);
  return false;
}

}  // namespace tavo
