#pragma once
// Text files the Windows way: reading sees CR LF and a lone LF as one line end "\n"
// and hands out pieces of at most N bytes; writing ends every line with CR LF.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavo {

inline constexpr size_t kTextPieceBytes = 255;     // definition, comment and .seq files
inline constexpr size_t kSettingsPieceBytes = 99;  // tavo.def

// Reads a file in pieces as a C runtime in text mode does with fgets(buf, N + 1):
// a piece ends after "\n" (kept in the piece) or after N bytes, so a long line
// becomes several pieces. CR LF arrives as "\n".
class TextPieceReader {
 public:
  TextPieceReader(std::string content, size_t maxPieceBytes);
  // Opens and reads the whole file; nullopt when it cannot be opened or read.
  static std::optional<TextPieceReader> Open(const std::string& path, size_t maxPieceBytes,
                                             std::error_code* error = nullptr);

  // The next piece, or false at the end of the file.
  bool Next(std::string& piece);

 private:
  std::string text_;  // CR LF already folded to LF
  size_t pos_ = 0;
  size_t max_;
};

// Folds every CR LF into LF; a lone CR stays.
std::string FoldCrLf(std::string_view raw);

// No file TAVO reads comes near this size (a full 10,000-row project is about 10 MB);
// a larger one is refused before it is read rather than held in memory.
inline constexpr std::uint64_t kMaxInputFileBytes = 256ull << 20;

// Reads a whole regular file as bytes; nullopt (and the cause) when it cannot be read.
// A folder gives EISDIR, any other non-regular file (a device, a pipe) EINVAL, a file
// over kMaxInputFileBytes EFBIG, an allocation that fails ENOMEM.
std::optional<std::string> ReadFileBytes(const std::string& path, std::error_code* error = nullptr);

// Writes `bytes` to a temporary file in the same folder, flushes it and renames it
// over `path`, so a failed save leaves the old file as it was. The file keeps its
// mode and, where permitted, its owner and group. Temporary files that a killed save
// left beside `path` are removed.
std::error_code WriteFileAtomic(const std::string& path, std::string_view bytes);

// Whether two paths name the same file (links and ".." resolved as far as they exist).
bool SamePath(const std::string& a, const std::string& b);

// Joins lines with CR LF after each.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace tavo
