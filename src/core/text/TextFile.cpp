#include "text/TextFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <fstream>
#include <iterator>
#include <random>

namespace tavo {

std::string FoldCrLf(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  return out;
}

TextPieceReader::TextPieceReader(std::string content, size_t maxPieceBytes)
    : text_(FoldCrLf(content)), max_(maxPieceBytes == 0 ? 1 : maxPieceBytes) {}

std::optional<TextPieceReader> TextPieceReader::Open(const std::string& path, size_t maxPieceBytes,
                                                     std::error_code* error) {
  auto bytes = ReadFileBytes(path, error);
  if (!bytes) return std::nullopt;
  return TextPieceReader(std::move(*bytes), maxPieceBytes);
}

bool TextPieceReader::Next(std::string& piece) {
  if (pos_ >= text_.size()) return false;
  size_t limit = std::min(text_.size(), pos_ + max_);
  size_t lf = text_.find('\n', pos_);
  size_t end = (lf != std::string::npos && lf < limit) ? lf + 1 : limit;
  piece.assign(text_, pos_, end - pos_);
  pos_ = end;
  return true;
}

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

std::optional<std::string> Failed(std::error_code* error, std::error_code why) {
  if (error) *error = why;
  return std::nullopt;
}

// Why a file of this kind and size is not read, or nothing.
std::error_code RefusedInput(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  if (static_cast<std::uint64_t>(st.st_size) > kMaxInputFileBytes) return std::make_error_code(std::errc::file_too_large);
  return {};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::error_code* error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return Failed(error, LastError());
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Failed(error, LastError());
  if (std::error_code refused = RefusedInput(st)) return Failed(error, refused);
  std::string out;
  try {
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd.Get(), buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Failed(error, LastError());
      }
      if (n == 0) break;
      // A file that grows while it is read is still bounded.
      if (out.size() + static_cast<size_t>(n) > kMaxInputFileBytes)
        return Failed(error, std::make_error_code(std::errc::file_too_large));
      out.append(buf, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return Failed(error, std::make_error_code(std::errc::not_enough_memory));
  }
  return out;
}

namespace {

std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

constexpr std::string_view kTempInfix = ".tmp-";

// A save holds an exclusive lock on its temporary file until it is renamed or removed.
// A temporary file beside `path` that nobody holds is what a killed save left.
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + std::string(kTempInfix);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    if (!entry.is_regular_file(ec)) continue;
    FileDescriptor fd(::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlink(entry.path().c_str());
  }
}

// The old file's mode, owner and group; a new file gets the usual 0644, not mkstemp's 0600.
void TakeOverAttributes(int fd, const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) {
    ::fchmod(fd, 0644);
    return;
  }
  // Only root may give a file away; anyone may keep its own group. Failing here
  // leaves the saver's owner, as any editor's save does.
  [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

std::error_code WriteFileAtomic(const std::string& path, std::string_view bytes) {
  RemoveAbandonedTemporaries(path);
  std::string tmp = path + std::string(kTempInfix) + "XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return LastError();
  ::flock(fd, LOCK_EX);
  TakeOverAttributes(fd, path);
  std::error_code ec = WriteAll(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  if (!ec && ::rename(tmp.c_str(), path.c_str()) != 0) ec = LastError();
  if (ec) ::unlink(tmp.c_str());
  // Closed (and so unlocked) only after the rename, so that no other save takes the
  // file for abandoned while it is written; fsync has reported any write error.
  ::close(fd);
  return ec;
}

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto x = std::filesystem::weakly_canonical(a, ec);
  if (ec) return a == b;
  const auto y = std::filesystem::weakly_canonical(b, ec);
  if (ec) return a == b;
  return x == y;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace tavo
