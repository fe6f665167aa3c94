/*
 * Tests MnemonicReader, which turns mnemonic text into blocks of records, using register and
 * instruction tables loaded from definition files before each test. The fixture's Read makes a
 * fresh reader for each call. Blocks flattens a result so that each block's records form one line
 * joined by " | ", which lets a test compare a whole result as one string. The cases cover the
 * tokenizer on its own (StartText, then NextToken), the error ids and the lines they are reported
 * on, how groups split into blocks, and the 255-byte pieces in which long lines are read.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestSupport.h"
#include "compiler/MnemonicReader.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace tavo {
namespace {

class MnemonicReaderTest : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test if either table fails to load, since every read depends on the
  // names and instructions those tables define.
  void SetUp() override {
    ASSERT_EQ(registers.LoadRegisterTable(test::ResourcePath("RegPC.def")).code, 0);
    ASSERT_EQ(instructions.LoadInstructionTable(test::ResourcePath("FunPC.def")).code, 0);
  }
  MnemonicReadResult Read(const std::string& text) {
    // A new reader for each call, so no state carries over from an earlier read in the same test.
    MnemonicReader reader(registers, instructions);
    return reader.ReadMnemonicText(text);
  }
  // Each block's records as text, one block a line.
  static std::string Blocks(const MnemonicReadResult& r) {
    std::ostringstream s;
    for (const auto& b : r.blocks) {
      for (size_t i = 0; i < b.mnemonics.size(); ++i) s << (i ? " | " : "") << b.mnemonics[i].Text();
      s << '\n';
    }
    return s.str();
  }
  CRegisterTable registers;
  CInstructionTable instructions;
};

// Each case starts a fresh reader and checks only the first token: its class, its text and its
// hint. Lowercase "ld" is an identifier, so keywords match case-sensitively. A 16-letter name
// comes back as kTokOther cut to its first 12 characters. "*L1" loses its star. A line that holds
// only a comment, or no text at all, gives end of file.
TEST_F(MnemonicReaderTest, TokensHaveTheirClassesAndHints) {
  struct Case {
    const char* text;
    int tokenClass;
    const char* tokenText;
    int hint;
  };
  const Case cases[] = {
      {"LD", kTokLd, "LD", 0},           {"AND", kTokAnd, "AND", 0},        {"NOT", kTokNot, "NOT", 0},
      {"END", kTokEndKeyword, "END", 0}, {"ld", kTokIdentifier, "ld", 0},  {"P000", kTokBitName, "P000", 0},
      {"N000", kTokWordName, "N000", 0}, {"HT01", kTokBitName, "HT01", 15}, {"HC0F", kTokBitName, "HC0F", 16},
      {"T001", kTokIdentifier, "T001", 0}, {"I0", kTokIdentifier, "I0", 11}, {"o1", kTokIdentifier, "o1", 12},
      {"H12", kTokIdentifier, "H12", 13}, {"ht01", kTokIdentifier, "ht01", 0}, {"hC01", kTokIdentifier, "hC01", 16},
      {"N010(N001)", kTokWordName, "N010(N001)", 0}, {"ABCDEFGHIJKLMNOP", kTokOther, "ABCDEFGHIJKL", 0},
      {"100", kTokNumber, "100", 0},     {"-5", kTokNumber, "-5", 0},       {"0FFh", kTokNumber, "0FFh", 0},
      {"*L1", kTokLabel, "L1", 0},       {"*", kTokLabel, "", 0},           {"@", kTokOther, "@", 0},
      {"  ; only a comment", kTokEndOfFile, "", 0},                         {"", kTokEndOfFile, "", 0},
  };
  for (const auto& c : cases) {
    MnemonicReader reader(registers, instructions);
    reader.StartText(c.text);
    EXPECT_EQ(reader.NextToken(), c.tokenClass) << c.text;
    EXPECT_EQ(reader.TokenText(), c.tokenText) << c.text;
    EXPECT_EQ(reader.TokenHint(), c.hint) << c.text;
  }
}

TEST_F(MnemonicReaderTest, CommentAfterSemicolonIsIgnored) {
  auto r = Read("LD P000 OUT PO00 ; pump on\r\n");
  ASSERT_TRUE(r.Ok()) << r.errorId;
  EXPECT_EQ(Blocks(r), "LD P000 | OUT PO00\n");
}

// Each case checks the id of the first error and its line, counted from 1.
TEST_F(MnemonicReaderTest, EveryErrorIsReportedWithItsLine) {
  struct Case {
    const char* text;
    int id;
    int line;
  };
  const std::string deep = [] {
    std::string s;
    for (int i = 0; i < 33; ++i) s += "LD P000\n";
    return s;
  }();
  const Case cases[] = {
      {"OUT PO00\n", 22017, 1},
      {"LD P000\n", 22026, 1},
      {"LD P000\nTIM T001 100\n", 22012, 2},
      {"LD P000\nTIM HT01 X\n", 22013, 2},
      {"LD N000 OUT PO00", 22001, 1},
      {"LD NOT N000 OUT PO00", 22002, 1},
      {"LD P000\nAND 5", 22003, 2},
      {"LD P000 AND NOT", 22004, 1},
      {"LD P000 OR *X", 22005, 1},
      {"LD P000 OR NOT OR", 22006, 1},
      {"LD P000 OUT N000", 22008, 1},
      {"LD P000 OUT NOT 1", 22009, 1},
      {"LD P000 KEEP", 22010, 1},
      {"LD P000 KEEP NOT N001", 22011, 1},
      {"LD P000 CNT HT01 5", 22014, 1},
      {"LD P000 LD P001 CNT HC01 @", 22015, 1},
      {"LD P000 AND LD OUT PO00", 22020, 1},
      {"LD P000\nOR LD\nOUT PO00", 22021, 2},
      {"LD P000 LD P001 OUT PO00", 22019, 1},
      {"*\n", 22022, 1},
      {"LD P000 CNT HC01 5", 22024, 1},
      {"LD P000 LD P001 CNT HC01 5 OUT PO00", 22025, 1},
      {"LD P000 FOO", 22026, 1},
      {"LD P000 ADD N000 N001 P000", 22027, 1},
      {"LD P000 OUT PO00\n\nLD P001 @", 22026, 3},
      {"LD P000 OUT PO00\n$", 22017, 2},
      // Longer than 12 characters: never cut into another constant or name.
      {"LD P000\n MOV 123456789ABCDEF0H G000\n", 22027, 2},
      {"LD P000000000000000 OUT PO00", 22001, 1},
      {"*LABEL678901234\n", 22022, 1},
  };
  for (const auto& c : cases) {
    auto r = Read(c.text);
    EXPECT_EQ(r.errorId, c.id) << c.text;
    EXPECT_EQ(r.errorLine, c.line) << c.text;
  }
  auto r = Read(deep + "OUT PO00");
  EXPECT_EQ(r.errorId, 22023);
  EXPECT_EQ(r.errorLine, 33);
}

TEST_F(MnemonicReaderTest, BlocksBeforeAnErrorAreKept) {
  auto r = Read("LD P000\n OUT PO00\nLD P001\n OUT PO01\nOUT PO02 OUT PO03\n");
  EXPECT_EQ(r.errorId, 0);  // a group takes every output that follows
  r = Read("LD P000\n OUT PO00\nAND P001\n");
  EXPECT_EQ(r.errorId, 22017);
  EXPECT_EQ(r.errorLine, 3);
  EXPECT_EQ(Blocks(r), "LD P000 | OUT PO00\n");
}

// The text has a label, groups ending in OUT, KEEP NOT and TIM, function records, END, and one
// more group after END. That last group appears in no block, so reading stops at END. The label is
// a block of its own, and JMP in block 3 is coded as kFunc.
TEST_F(MnemonicReaderTest, ReadsWhatTheCompilerWrites) {
  const char* text =
      "*START\r\n"
      "LD P000 LD P001 OR NOT P002 AND LD EDGE\r\n"
      " OUT PO00 ; first\r\n"
      " KEEP NOT PO01\r\n"
      "LD NOT P003 EDGE NOT\r\n"
      " TIM HT01 100\r\n"
      "LD P004\r\n"
      " NOT N000 N001\r\n"
      " JMP *START\r\n"
      " ADD N000 10 N002\r\n"
      "END\r\n"
      "LD P005 OUT PO05\r\n";
  auto r = Read(text);
  ASSERT_TRUE(r.Ok()) << r.errorId << " line " << r.errorLine;
  EXPECT_EQ(Blocks(r),
            "*START\n"
            "LD P000 | LD P001 | OR NOT P002 | AND LD | EDGE | OUT PO00 | KEEP NOT PO01\n"
            "LD NOT P003 | EDGE NOT | TIM HT01 100\n"
            "LD P004 | NOT N000 N001 | JMP *START | ADD N000 10 N002\n"
            "END\n");
  EXPECT_EQ(r.blocks[3].mnemonics[2].code, kFunc);
  EXPECT_EQ(r.blocks[4].mnemonics[0].code, kEnd);
}

// The records that built the last value on the stack before CNT move into a new block ending in
// RESET, and the rest stay with CNT. Example: "LD P000 LD P001 CNT HC01 10" gives "LD P000 | CNT
// HC01 10" and "LD P001 | RESET".
TEST_F(MnemonicReaderTest, CounterGroupSplitsAtItsLastValue) {
  struct Case {
    const char* text;
    const char* blocks;
  };
  const Case cases[] = {
      {"LD P000 LD P001 CNT HC01 10", "LD P000 | CNT HC01 10\nLD P001 | RESET\n"},
      {"LD P000 OR P001 LD P002 AND LD LD P003 LD P004 OR LD CNT HC02 N000",
       "LD P000 | OR P001 | LD P002 | AND LD | CNT HC02 N000\nLD P003 | LD P004 | OR LD | RESET\n"},
      {"LD P000 LD P001 LD P002 OR LD CNT HC03 5", "LD P000 | CNT HC03 5\nLD P001 | LD P002 | OR LD | RESET\n"},
  };
  for (const auto& c : cases) {
    auto r = Read(c.text);
    ASSERT_TRUE(r.Ok()) << c.text << ": " << r.errorId;
    EXPECT_EQ(Blocks(r), c.blocks) << c.text;
    EXPECT_EQ(r.blocks.back().mnemonics.back().code, kReset);
  }
}

TEST_F(MnemonicReaderTest, LongLinesAreReadInPiecesOf255Bytes) {
  // The first piece holds the LD and the blanks; OUT arrives as line 2.
  std::string text = "LD P000" + std::string(260, ' ') + "OUT PO00\n";
  auto r = Read(text);
  ASSERT_TRUE(r.Ok()) << r.errorId;
  EXPECT_EQ(Blocks(r), "LD P000 | OUT PO00\n");
  r = Read("LD P000" + std::string(260, ' ') + "OUT N000\n");
  EXPECT_EQ(r.errorId, 22008);
  EXPECT_EQ(r.errorLine, 2);
  // A name cut by the piece boundary is two tokens.
  r = Read(std::string(250, ' ') + "LD P000 OUT PO00\n");
  // The first 255 bytes hold the 250 blanks and "LD P0", so the next piece starts with "00".
  EXPECT_EQ(r.errorId, 22001);
}

// A path that cannot be opened gives 22000 and no blocks.
TEST_F(MnemonicReaderTest, MissingFileGives22000) {
  MnemonicReader reader(registers, instructions);
  auto r = reader.ReadMnemonicFile("/nonexistent/none.seq");
  EXPECT_EQ(r.errorId, 22000);
  EXPECT_TRUE(r.blocks.empty());
}

}  // namespace
}  // namespace tavo
