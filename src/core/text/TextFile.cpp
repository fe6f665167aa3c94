#include "text/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::optional<std::string> ReadFileBytes(const std::string& path, std::error_code* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::error_code(errno, std::generic_category());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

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

}  // namespace

std::error_code WriteFileAtomic(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return LastError();
  // Keep the old file's permissions; a new file gets the usual 0644, not mkstemp's 0600.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  std::error_code ec = WriteAll(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  if (::close(fd) != 0 && !ec) ec = LastError();
  if (!ec && ::rename(tmp.c_str(), path.c_str()) != 0) ec = LastError();
  if (ec) ::unlink(tmp.c_str());
  return ec;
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
