#pragma once
// The object archive of the project file, byte for byte as the Windows program
// wrote it: little-endian numbers, length-prefixed strings, counts, and object
// tags that name a class on its first use and refer to it by index afterwards.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// A malformed or truncated archive; shown as 61728.
class ArchiveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArchiveWriter {
 public:
  void WriteU8(std::uint8_t v) { bytes_ += static_cast<char>(v); }
  void WriteU16(std::uint16_t v);
  void WriteI16(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); }
  void WriteU32(std::uint32_t v);
  void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
  void WriteBytes(std::string_view b) { bytes_.append(b); }
  // Length n: < 255 one byte; < 65534 FF + 2 bytes; else FF FFFF + 4 bytes; then the bytes.
  void WriteString(std::string_view s);
  // < 0xFFFF two bytes; else FFFF + 4 bytes. Object lists and the code count use it.
  void WriteCount(std::uint32_t n);
  // The tag before an object of `className`: the new-class tag with the schema and
  // the name the first time, the class's index with 0x8000 afterwards.
  void WriteObjectTag(std::string_view className, std::uint16_t schema = 1);

  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }
  void Reserve(size_t n) { bytes_.reserve(n); }

 private:
  std::string bytes_;
  std::map<std::string, std::uint32_t, std::less<>> classIndex_;
  std::uint32_t nextIndex_ = 1;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
  std::uint32_t ReadU32();
  std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
  std::string_view ReadBytes(size_t n);
  // Also reads the UTF-16 form (FF FFFE, a second length, 2 bytes a character) into Shift-JIS.
  std::string ReadString();
  // A count whose items take at least `minItemBytes` each must fit in what is left.
  std::uint32_t ReadCount(size_t minItemBytes);
  // Checks the tag before an object: it must name `className` with `schema`
  // (first use) or refer to that class's index read earlier.
  void ReadObjectTag(std::string_view className, std::uint16_t schema = 1);

  size_t Remaining() const { return bytes_.size() - pos_; }
  size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  void Need(size_t n) const;
  std::uint32_t ReadLengthPrefix();

  std::string_view bytes_;
  size_t pos_ = 0;
  // Archive index -> position in classNames_, or -1 for an object (index 0 is "no object").
  std::vector<std::int32_t> indexes_{-1};
  std::vector<std::string> classNames_;
};

}  // namespace tavo
