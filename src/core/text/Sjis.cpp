/*
 * Converts between Shift-JIS (code page 932), UTF-8 and UTF-16LE through iconv, keeping one
 * converter per direction in each thread. Input that is pure ASCII is returned as it is, without
 * calling iconv. Every other conversion goes through Converter::Run, which resets the iconv state
 * and converts in 512-byte chunks. On a bad or unmappable sequence, Run appends a replacement and
 * skips a byte count chosen by the caller before it resumes.
 */
#include "text/Sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tavo {
namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One open conversion per direction and thread: opening iconv costs far more than
// converting a short name.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on a bad sequence appends `replacement` and skips what
  // `skip` says the bad character takes.
  template <typename Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    // When iconv_open failed, the input is returned unconverted rather than dropped.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r != static_cast<size_t>(-1)) continue;
      // E2BIG only means the chunk buffer filled; its bytes were already appended, so the loop
      // simply continues.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence at the end): replace and step over.
      out.append(replacement);
      size_t step = std::min<size_t>(skip(static_cast<unsigned char>(*src)), srcLeft);
      src += step;
      srcLeft -= step;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    // This flush call lets iconv write out any bytes it still holds for its end state.
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t cd_;
};

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A byte that cannot lead a sequence is skipped on its own.
  return 1;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  if (IsAscii(sjis)) return std::string(sjis);
  thread_local Converter conv("UTF-8", "CP932");
  return conv.Run(sjis, "\xEF\xBF\xBD", [](unsigned char) { return 1; });
}

std::string Utf8ToSjis(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local Converter conv("CP932", "UTF-8");
  return conv.Run(utf8, "?", Utf8SequenceLength);
}

std::string Utf16ToSjis(std::u16string_view utf16) {
  std::string bytes;
  bytes.reserve(utf16.size() * 2);
  for (char16_t c : utf16) {
    // Units are laid out low byte first, so 0x1234 becomes the bytes 0x34 0x12; the skip of 2
    // below steps over one whole unit.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  thread_local Converter conv("CP932", "UTF-16LE");
  return conv.Run(bytes, "?", [](unsigned char) { return 2; });
}

}  // namespace tavo
