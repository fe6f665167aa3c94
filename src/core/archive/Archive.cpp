/*
 * Writes and reads a little-endian archive of integers, length-prefixed strings, counts and class
 * tags. The writer writes each new class name in full once and later refers to it by index. The
 * reader keeps a table in the same order, so every class and object must be read in the order
 * written for indexes to match. Every read checks the bytes left first and throws
 * ArchiveFormatError rather than reading past the end.
 */
#include "archive/Archive.h"

#include "text/Sjis.h"

namespace tavo {

void ArchiveWriter::WriteU16(std::uint16_t v) {
  bytes_ += static_cast<char>(v & 0xFF);
  bytes_ += static_cast<char>(v >> 8);
}

void ArchiveWriter::WriteU32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void ArchiveWriter::WriteString(std::string_view s) {
  size_t n = s.size();
  // 0xFFFE is kept out of the two-byte form because the reader takes it as the marker of a wide
  // string; a 300-byte string is written as FF 2C 01.
  if (n < 0xFF) {
    WriteU8(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteU8(0xFF);
    WriteU16(static_cast<std::uint16_t>(n));
  } else {
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(n));
  }
  bytes_.append(s);
}

void ArchiveWriter::WriteCount(std::uint32_t n) {
  if (n < 0xFFFF) {
    WriteU16(static_cast<std::uint16_t>(n));
    return;
  }
  WriteU16(0xFFFF);
  WriteU32(n);
}

void ArchiveWriter::WriteObjectTag(std::string_view className, std::uint16_t schema) {
  auto it = classIndex_.find(className);
  if (it == classIndex_.end()) {
    WriteU16(0xFFFF);
    WriteU16(schema);
    WriteU16(static_cast<std::uint16_t>(className.size()));
    WriteBytes(className);
    // Both the class and, below, the object take an index, as the reader's table gets one entry
    // for each.
    classIndex_.emplace(std::string(className), nextIndex_++);
  } else if (it->second < 0x7FFF) {
    // The reference form carries the high bit so that the reader can tell it from an object
    // reference.
    WriteU16(static_cast<std::uint16_t>(0x8000 | it->second));
  } else {
    WriteU16(0x7FFF);
    WriteU32(0x80000000u | it->second);
  }
  ++nextIndex_;  // the object itself
}

void ArchiveReader::Need(size_t n) const {
  if (n > Remaining()) throw ArchiveFormatError("archive ends early");
}

std::uint8_t ArchiveReader::ReadU8() {
  Need(1);
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::uint16_t ArchiveReader::ReadU16() {
  Need(2);
  auto b = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 2;
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ArchiveReader::ReadU32() {
  Need(4);
  auto b = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 4;
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::string_view ArchiveReader::ReadBytes(size_t n) {
  Need(n);
  auto s = bytes_.substr(pos_, n);
  pos_ += n;
  return s;
}

std::uint32_t ArchiveReader::ReadLengthPrefix() {
  std::uint8_t b = ReadU8();
  if (b < 0xFF) return b;
  std::uint16_t w = ReadU16();
  // This is a sentinel that ReadString checks for before reading a UTF-16 string.
  if (w == 0xFFFE) return 0xFFFFFFFEu;  // marks the wide form
  if (w < 0xFFFF) return w;
  std::uint32_t d = ReadU32();
  if (d == 0xFFFFFFFFu) throw ArchiveFormatError("string longer than 4 GiB");
  return d;
}

std::string ArchiveReader::ReadString() {
  std::uint32_t n = ReadLengthPrefix();
  if (n != 0xFFFFFFFEu) return std::string(ReadBytes(n));
  std::uint32_t chars = ReadLengthPrefix();
  if (chars == 0xFFFFFFFEu) throw ArchiveFormatError("nested wide string marker");
  // Checked before allocating, so a corrupt character count cannot request more memory than the
  // file could fill.
  if (chars > Remaining() / 2) throw ArchiveFormatError("archive ends early");
  std::string_view raw = ReadBytes(static_cast<size_t>(chars) * 2);
  std::u16string wide(chars, u'\0');
  for (size_t i = 0; i < chars; ++i)
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                    (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  return Utf16ToSjis(wide);
}

std::uint32_t ArchiveReader::ReadCount(size_t minItemBytes) {
  std::uint32_t n = ReadU16();
  if (n == 0xFFFF) n = ReadU32();
  // With 10 bytes left and items of at least 4 bytes, counts above 2 are refused; a minimum of 0
  // skips the check.
  if (minItemBytes > 0 && n > Remaining() / minItemBytes) throw ArchiveFormatError("count larger than the file");
  return n;
}

void ArchiveReader::ReadObjectTag(std::string_view className, std::uint16_t schema) {
  std::uint16_t tag = ReadU16();
  std::uint32_t classIndex = 0;
  if (tag == 0xFFFF) {
    std::uint16_t fileSchema = ReadU16();
    std::uint16_t nameLength = ReadU16();
    if (nameLength >= 64) throw ArchiveFormatError("class name too long");
    std::string_view name = ReadBytes(nameLength);
    if (name != className) throw ArchiveFormatError("unexpected class");
    if (fileSchema != schema) throw ArchiveFormatError("unexpected schema");
    // The class slot holds its position in classNames_, and the object's slot pushed below holds
    // -1, so a tag naming an object fails the check further down.
    indexes_.push_back(static_cast<std::int32_t>(classNames_.size()));
    classNames_.emplace_back(name);
  } else {
    if (tag == 0x7FFF) {
      std::uint32_t big = ReadU32();
      if (!(big & 0x80000000u)) throw ArchiveFormatError("object reference instead of a class");
      classIndex = big & 0x7FFFFFFFu;
    } else if (tag & 0x8000) {
      classIndex = tag & 0x7FFFu;
    } else {
      // Tag 0 is a null object; any other tag without the high bit refers to an object.
      throw ArchiveFormatError(tag == 0 ? "null object" : "object reference instead of a class");
    }
    if (classIndex >= indexes_.size() || indexes_[classIndex] < 0)
      throw ArchiveFormatError("tag refers to no class");
    if (classNames_[static_cast<size_t>(indexes_[classIndex])] != className)
      throw ArchiveFormatError("unexpected class");
  }
  indexes_.push_back(-1);  // the object
}

}  // namespace tavo
