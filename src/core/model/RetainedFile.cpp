// The retained memory file: R000..RFFF then M000..MFFF, one little-endian 32-bit
// cell each, 32,768 bytes with no header.
#include <fcntl.h>
#include <sys/stat.h>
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
constexpr size_t kRetainedBitCells = 0x1000;  // R000..RFFF, then M
constexpr int kMsgRetainedFileSize = 23008;

struct RetainedBytes {
  std::string bytes;     // at most kRetainedBytes of the file
  std::uint64_t size = 0;  // the file's whole size
};

// Up to `limit` bytes of a regular file; nullopt when it cannot be opened or read.
std::optional<RetainedBytes> ReadPrefix(const std::string& path, size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  RetainedBytes out{std::string(limit, '\0'), static_cast<std::uint64_t>(st.st_size)};
  size_t got = 0;
  while (got < limit) {
    ssize_t n = ::read(fd, out.bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.bytes.resize(got);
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

bool CRivo5Doc::LoadRetained() { return LoadRetainedFile().has_value(); }

bool CRivo5Doc::LoadRetained(IUserPrompt& prompt) {
  const std::optional<std::uint64_t> size = LoadRetainedFile();
  if (!size) return false;
  if (*size != kRetainedBytes)
    prompt.Show(kMsgRetainedFileSize, {RetainedFilePath(), static_cast<std::int64_t>(*size)}, PromptIcon::Exclamation);
  return true;
}

std::optional<std::uint64_t> CRivo5Doc::LoadRetainedFile() {
  std::string path = RetainedFilePath();
  if (path.empty() || SamePath(path, filePath)) return std::nullopt;
  auto read = ReadPrefix(path, kRetainedBytes);
  if (!read) return std::nullopt;
  const std::string& bytes = read->bytes;
  // The file is copied over the cells byte for byte: a short file changes only
  // what it covers, down to the low bytes of a cell it ends inside. R are bits: a
  // file of another layout must not leave other values in them.
  for (size_t cell = 0; cell * 4 < bytes.size(); ++cell) {
    const auto address = kRetainedFirst + static_cast<std::uint32_t>(cell);
    auto value = static_cast<std::uint32_t>(compiledProgram.memory.Get(address));
    for (size_t b = 0; b < 4 && cell * 4 + b < bytes.size(); ++b) {
      value &= ~(0xFFu << (8 * b));
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[cell * 4 + b])) << (8 * b);
    }
    if (cell < kRetainedBitCells) value = value != 0 ? 1 : 0;
    compiledProgram.memory.Set(address, static_cast<std::int32_t>(value));
  }
  return read->size;
}

std::error_code CRivo5Doc::WriteRetainedFile() const {
  std::string path = RetainedFilePath();
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  // A project file named X.dum is its own retained memory file: never written over.
  if (SamePath(path, filePath)) return std::make_error_code(std::errc::invalid_argument);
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
