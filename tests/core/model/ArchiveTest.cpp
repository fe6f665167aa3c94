/*
 * Checks the archive byte format: the escaped length prefixes of strings, the tags that name a
 * class once and then refer back to it by index, and which malformed inputs ArchiveReader rejects
 * with ArchiveFormatError. It also pins down the stored layout of a function-box CCell and a few
 * kind helpers. Each test writes with ArchiveWriter, compares the bytes through Hex, and reads
 * them back with a reader over those same bytes.
 */
#include <gtest/gtest.h>

#include "archive/Archive.h"
#include "model/CCell.h"

namespace tavo {
namespace {

// Writes two uppercase hex digits per byte, high nibble first; the unsigned char keeps bytes of
// 0x80 and up from indexing with a negative value.
std::string Hex(const std::string& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

// Lengths up to 254 take one byte. At 255 the writer puts FF and then a 16-bit little-endian
// length (FF00 is 255), which covers up to 65533 (FDFF). At 65534 it puts FF, then FFFF, then a
// 32-bit length (FEFF0000).
TEST(Archive, StringLengthForms) {
  struct {
    size_t length;
    std::string prefix;
  } cases[] = {{0, "00"}, {254, "FE"}, {255, "FFFF00"}, {65533, "FFFDFF"}, {65534, "FFFFFFFEFF0000"}};
  for (const auto& c : cases) {
    ArchiveWriter w;
    w.WriteString(std::string(c.length, 'a'));
    EXPECT_EQ(Hex(w.Bytes().substr(0, c.prefix.size() / 2)), c.prefix) << c.length;
    ArchiveReader r(w.Bytes());
    EXPECT_EQ(r.ReadString().size(), c.length);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(Archive, ReadsTheWideStringFormAsShiftJis) {
  // FF FEFF, a second length 2, then UTF-16LE "接A".
  std::string bytes("\xFF\xFE\xFF\x02\xA5\x63\x41\x00", 8);
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadString(), "\x90\xDA" "A");
}

TEST(Archive, ObjectTagsNameTheClassOnceThenReferToIt) {
  ArchiveWriter w;
  w.WriteObjectTag("CCell");      // class 1, object 2
  w.WriteObjectTag("CCell");      // object 3
  w.WriteObjectTag("CLineCom");   // class 4, object 5
  w.WriteObjectTag("CLineCom");
  // A new class is written as FFFF, a 16-bit schema of 1, a 16-bit name length and the name. A
  // repeat is written as its 16-bit index with the top bit set, so 0180 is 0x8001 for class 1 and
  // 0480 is 0x8004 for class 4.
  EXPECT_EQ(Hex(w.Bytes()), "FFFF010005004343656C6C0180FFFF01000800434C696E65436F6D0480");
  ArchiveReader r(w.Bytes());
  r.ReadObjectTag("CCell");
  r.ReadObjectTag("CCell");
  r.ReadObjectTag("CLineCom");
  r.ReadObjectTag("CLineCom");
  EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, MalformedInputIsAFormatError) {
  struct {
    const char* what;
    std::string bytes;
    const char* expectedClass;
  } cases[] = {
      {"null tag", std::string("\x00\x00", 2), "CCell"},
      {"wrong class", std::string("\xFF\xFF\x01\x00\x05\x00" "CLine", 11), "CCell"},
      {"wrong schema", std::string("\xFF\xFF\x02\x00\x05\x00" "CCell", 11), "CCell"},
      {"long class name", std::string("\xFF\xFF\x01\x00\x40\x00", 6) + std::string(64, 'C'), "CCell"},
      {"unknown class index", std::string("\x05\x80", 2), "CCell"},
      {"object reference", std::string("\x01\x00", 2), "CCell"},
      {"truncated", std::string("\xFF\xFF\x01", 3), "CCell"},
  };
  for (const auto& c : cases) {
    ArchiveReader r(c.bytes);
    EXPECT_THROW(r.ReadObjectTag(c.expectedClass), ArchiveFormatError) << c.what;
  }
  // The reader keeps a view: the bytes must outlive it.
  const std::string hugeCount("\xFF\xFF\xFF\xFF\xFF\x7F", 6);
  ArchiveReader huge(hugeCount);
  EXPECT_THROW(huge.ReadCount(4), ArchiveFormatError);
  const std::string longLength("\xFF\xFF\xFF\x00\x00\x00\x10", 7);
  ArchiveReader longString(longLength);
  EXPECT_THROW(longString.ReadString(), ArchiveFormatError);
}

TEST(CCell, FunctionBoxLayoutRoundTrips) {
  CCell box(kFunctionBox, 12, 3, "TIM", "", 2, "HT01", "100", "");
  ArchiveWriter w;
  box.Store(w);
  // Kind 12, column 12 and row 3 come first as 32-bit values. Then come TIM with a one-byte
  // length, an empty comment, the 2 as 16 bits, and the operands HT01, 100 and an empty one.
  EXPECT_EQ(Hex(w.Bytes()), "0C0000000C000000030000000354494D00020004485430310331303000");
  // Set only after Store, so it is not in the bytes: the loaded cell has it false, yet SameContent
  // still matches.
  box.connectedBelow = true;
  CCell back;
  ArchiveReader r(w.Bytes());
  back.Load(r);
  EXPECT_TRUE(back.SameContent(box));
  EXPECT_FALSE(back.connectedBelow);
  // The first 20 bytes end right after the length byte of HT01, so the load runs out in the middle
  // of an operand.
  ArchiveReader cut(std::string_view(w.Bytes()).substr(0, 20));
  EXPECT_THROW(back.Load(cut), ArchiveFormatError);
}

TEST(CCell, KindGroups) {
  for (int k : {3, 6, 8}) EXPECT_FALSE(IsUpLineKind(k)) << k;
  for (int k : {4, 5, 10, 11, 26, 27}) EXPECT_TRUE(IsUpLineKind(k)) << k;
  EXPECT_EQ(ToggledKind(kContactA), kContactB);
  EXPECT_EQ(ToggledKind(kKeepNotCoil), kKeepCoil);
  EXPECT_EQ(ToggledKind(kLabel), kLabel);
}

}  // namespace
}  // namespace tavo
