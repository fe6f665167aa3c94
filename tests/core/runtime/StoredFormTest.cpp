/*
 * Stores CCompSeq objects through an ArchiveWriter and loads them back through an ArchiveReader,
 * checking the byte layout, the round trip and the refusal of damaged input. The stored form
 * starts with a word count: two bytes below 65535 words, else the two bytes FF FF followed by a
 * four-byte count, all little-endian. The code words follow, then four more bytes, then the board
 * settings. Each loaded sequence is stored again and must give the same bytes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "archive/Archive.h"
#include "runtime/CCompSeq.h"

namespace tavo {
namespace {

std::string Stored(const CCompSeq& seq) {
  ArchiveWriter w;
  seq.Store(w);
  return w.TakeBytes();
}

// Builds the value from byte at+3 down to byte at, so the bytes are read as little-endian.
std::uint32_t U32At(const std::string& b, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The size of the board settings when all are left at their defaults: 8 × 85 = 680 bytes.
constexpr size_t kEmptyBoardsBytes = 8 * (1 + 4 + 4 * 20);

TEST(StoredForm, CodeCountForms) {
  // 65534 is the largest count that fits the two-byte form. For 70000 words the expected size is 6
  // + 4 × 70000 + 4 + 680 bytes.
  struct {
    size_t words;
    size_t countBytes;
  } cases[] = {{0, 2}, {65534, 2}, {65535, 6}, {70000, 6}};
  for (const auto& c : cases) {
    auto seq = std::make_unique<CCompSeq>();
    // The values vary from word to word, so a word that is dropped or misplaced on load shows up.
    for (size_t i = 0; i < c.words; ++i) seq->code.push_back(static_cast<std::uint32_t>(i * 2654435761u));
    std::string bytes = Stored(*seq);
    ASSERT_EQ(bytes.size(), c.countBytes + 4 * c.words + 4 + kEmptyBoardsBytes) << c.words;
    if (c.countBytes == 6) {
      EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFF");
      EXPECT_EQ(U32At(bytes, 2), c.words);
    }
    auto back = std::make_unique<CCompSeq>();
    ArchiveReader r(bytes);
    back->Load(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back->code, seq->code);
    EXPECT_EQ(Stored(*back), bytes) << c.words;  // byte-exact both ways
  }
}

TEST(StoredForm, SeventyThousandWordsLayout) {
  auto seq = std::make_unique<CCompSeq>();
  seq->code.assign(70000, 0x01020304);
  std::string bytes = Stored(*seq);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFF\x70\x11\x01\x00", 6));  // 70000 = 11170h
  EXPECT_EQ(bytes.substr(6, 4), "\x04\x03\x02\x01");
}

TEST(StoredForm, BoardSettingsRoundTrip) {
  auto seq = std::make_unique<CCompSeq>();
  seq->code = {1, 0, 11, 0x1600};
  seq->boardSettings[0].deviceName = "\x83\x66\x83\x6F\x83\x43\x83\x58";  // Shift-JIS text
  seq->boardSettings[0].compiledMark = 1;
  seq->boardSettings[7].groups[3] = {1, -2, 3, 0x7FFFFFFF};
  seq->labelNames = {"A"};
  std::string bytes = Stored(*seq);
  auto back = std::make_unique<CCompSeq>();
  // These names are set before loading to show that Load clears them.
  back->labelNames = {"stale"};
  back->jumpNames = {"stale"};
  ArchiveReader r(bytes);
  back->Load(r);
  EXPECT_EQ(back->boardSettings, seq->boardSettings);
  EXPECT_TRUE(back->labelNames.empty());  // labels and jumps are not stored
  EXPECT_TRUE(back->jumpNames.empty());
  EXPECT_EQ(Stored(*back), bytes);
}

TEST(StoredForm, TruncatedOrOversizedInputIsAFormatErrorAndChangesNothing) {
  auto seq = std::make_unique<CCompSeq>();
  seq->code = {1, 0, 11, 0x1600};
  seq->boardSettings[2].deviceName = "IO";
  std::string bytes = Stored(*seq);
  // Every prefix that is shorter than the whole stored form must throw.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    auto back = std::make_unique<CCompSeq>();
    // A marker value that a failed load must leave in place.
    back->code = {18};
    ArchiveReader r(std::string_view(bytes).substr(0, cut));
    EXPECT_THROW(back->Load(r), ArchiveFormatError) << cut;
    EXPECT_EQ(back->code, (std::vector<std::uint32_t>{18})) << cut;
  }
  // A count of 4 billion words in a file of a few bytes is refused before any allocation.
  std::string huge("\xFF\xFF\xFF\xFF\xFF\xFF", 6);
  huge += std::string(64, '\0');
  auto back = std::make_unique<CCompSeq>();
  ArchiveReader r(huge);
  EXPECT_THROW(back->Load(r), ArchiveFormatError);
}

}  // namespace
}  // namespace tavo
