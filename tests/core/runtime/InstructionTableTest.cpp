/*
 * Checks the instruction table. Four built-ins always lead it, with TIM first and RESET and END
 * third and fourth. LoadInstructionTableText appends entries from lines holding a name, an operand
 * count and up to three type words. FindInstruction matches names exactly and returns the first
 * hit, so the built-ins shadow any file entry of the same name. A malformed line stops the load
 * with code -2 and message 23003, which carries its line number, and the entries read before it
 * are kept. CheckArguments tests each counted operand text against the type of its position,
 * asking a CRegisterTable for the register's kind and width.
 */
#include <gtest/gtest.h>

#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using Types = std::array<std::int32_t, 3>;

// On refused text this fails the current test with the loader's message, but still returns the
// table.
CInstructionTable Loaded(const std::string& text) {
  CInstructionTable t;
  LoadResult r = t.LoadInstructionTableText(text);
  EXPECT_EQ(r.code, 0) << r.Message();
  return t;
}

// Register widths from this table decide whether an operand counts as a bit or as data in
// CheckArguments.
CRegisterTable Registers(const std::string& text) {
  CRegisterTable t;
  EXPECT_EQ(t.LoadRegisterTableText(text).code, 0);
  return t;
}

TEST(InstructionTable, BuiltinsComeFirst) {
  // Even empty text leaves the built-ins. TIM, and the one at position 1, take a timer or counter
  // followed by any data operand.
  CInstructionTable t = Loaded("");
  ASSERT_EQ(t.Count(), 4u);
  EXPECT_EQ(t.At(0).name, "TIM");
  EXPECT_EQ(t.At(0).argumentCount, 2);
  EXPECT_EQ(t.At(0).argumentTypes, (Types{kArgTimer, kArgAll, kArgNon}));
  EXPECT_EQ(t.At(1).argumentTypes, (Types{kArgCounter, kArgAll, kArgNon}));
  EXPECT_EQ(t.At(2).name, "RESET");
  EXPECT_EQ(t.At(3).name, "END");
  EXPECT_EQ(t.At(3).argumentCount, 0);
}

TEST(InstructionTable, EntriesAndTheirTypes) {
  CInstructionTable t = Loaded(
      "; comment\r\n"
      "MOV,2,ALL,REG,BIT,NUM\r\n"  // a fourth type word is ignored
      "ADD,3,ALL ALL\tREG\n"       // types may be separated by blanks and tabs
      "JMP,1,LBL\n"
      "MY OP,0,NON\n"              // blanks belong to the name
      "TIM,1,BIT\n");
  // Four built-ins plus five file lines make 9; the comment line adds nothing.
  ASSERT_EQ(t.Count(), 9u);
  const CInstructionDef* mov = t.FindInstruction("MOV");
  ASSERT_TRUE(mov);
  EXPECT_EQ(mov->argumentCount, 2);
  EXPECT_EQ(mov->argumentTypes, (Types{kArgAll, kArgReg, kArgBit}));
  EXPECT_EQ(t.FindInstruction("ADD")->argumentTypes, (Types{kArgAll, kArgAll, kArgReg}));
  // JMP has one type word, so the two positions after it stay 0.
  EXPECT_EQ(t.FindInstruction("JMP")->argumentTypes, (Types{kArgLbl, 0, 0}));
  EXPECT_TRUE(t.FindInstruction("MY OP"));
  EXPECT_FALSE(t.FindInstruction("mov"));
  // A file entry with a built-in's name loads but is never found.
  EXPECT_EQ(t.At(8).name, "TIM");
  EXPECT_EQ(t.FindInstruction("TIM")->argumentCount, 2);
}

TEST(InstructionTable, MalformedLinesStopWith23003) {
  struct {
    std::string text;
    std::int64_t line;
  } cases[] = {
      {"MOV,2\n", 1},                         // no type name
      {"MOV,2,all,REG\n", 1},                 // type names are upper case
      {"MOV,2,ALL,XYZ\n", 1},                 // an unknown second type
      {"MOV,x,ALL\n", 1},                     // count without a digit
      {"MOV\n", 1},                           // count missing
      {"ADD,3,ALL,ALL,REG\n\n", 2},           // an empty line
      {"MOV,4,ALL,REG\n", 1},                 // more operands than positions
      {"ABCDEFGHIJKLMNOP,1,ALL\n", 1},        // name of 16 characters
      {"MOV,99999999999,ALL\n", 1},           // count beyond 32 bits
  };
  for (const auto& c : cases) {
    CInstructionTable t;
    LoadResult r = t.LoadInstructionTableText(c.text);
    // Every refused line gives code -2 and a single argument: its 1-based line number as an int64.
    EXPECT_EQ(r.code, -2) << c.text;
    EXPECT_EQ(r.messageId, 23003) << c.text;
    ASSERT_EQ(r.args.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(r.args[0]), c.line) << c.text;
  }
  CInstructionTable t;
  LoadResult r = t.LoadInstructionTableText("ADD,3,ALL,ALL,REG\nMOV,2\n");
  EXPECT_EQ(r.Message(), "命令定義ファイル 2行目の定義形式が違います");
  EXPECT_EQ(t.Count(), 5u);  // the entry before stays, the invalid one is not counted
}

TEST(InstructionTable, AtMost316FileLinesAreRead) {
  std::string text;
  for (int i = 0; i < 316; ++i) text += "F" + std::to_string(i) + ",1,ALL\n";
  text += "malformed\n";
  CInstructionTable t = Loaded(text);
  // 316 file lines plus the four built-ins fill kCapacity. The malformed 317th line is never
  // parsed, so the load still returns 0.
  EXPECT_EQ(t.Count(), CInstructionTable::kCapacity);
  EXPECT_TRUE(t.FindInstruction("F315"));
}

TEST(InstructionTable, AMissingFileKeepsTheBuiltins) {
  test::TempDir dir;
  CInstructionTable t = Loaded("ADD,3,ALL,ALL,REG\n");
  std::string path = dir.File("FunPC.def");
  // A missing file gives code -1 and drops the earlier file entries, leaving only the built-ins.
  LoadResult r = t.LoadInstructionTable(path);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(r.Message(), "命令定義ファイル " + path + " がありません");
  EXPECT_EQ(t.Count(), 4u);
  EXPECT_FALSE(t.FindInstruction("ADD"));
}

TEST(InstructionTable, ConstantTexts) {
  struct {
    const char* text;
    bool constant;
  } cases[] = {
      {"100", true},          {"-5", true},           {"0FFH", true},          {"1A", true},
      {"ffh", true},          {"", true},             {"+-1-", true},          {"H", true},
      {"123456789012H", true},  // 12 before the H
      {"+12345678901", true},   // the sign counts
      {"1A2B3C4D5E6F7", false}, {"+123456789012", false}, {"12X", false},      {"1HH", false},
      {"N000", false},        {"1 ", false},
  };
  // Digits, hex digits, signs and a trailing H pass, up to 12 characters before the H with the
  // sign counted. So "123456789012H" passes while "+123456789012" has 13 and fails.
  for (const auto& c : cases) EXPECT_EQ(IsConstantText(c.text), c.constant) << c.text;
}

TEST(InstructionTable, CheckArgumentsOfTheBuiltinTimer) {
  CInstructionTable t = Loaded("");
  const CInstructionDef& tim = *t.FindInstruction("TIM");
  CRegisterTable regs = Registers("HT??,1,R,00,FF\nN???,32,R/W,000,FFF\n");
  // TIM's second operand takes a constant or a 32-bit register. A 16-bit N register is refused
  // with 41488 at position 2.
  EXPECT_TRUE(t.CheckArguments(tim, "HT00", "100", "", regs).ok);
  EXPECT_TRUE(t.CheckArguments(tim, "HT00", "N000", "", regs).ok);
  ArgumentCheck notTimer = t.CheckArguments(tim, "T000", "100", "", regs);
  EXPECT_FALSE(notTimer.ok);
  EXPECT_EQ(notTimer.position, 1);
  EXPECT_EQ(FormatMessage(notTimer.messageId, notTimer.args), "T000 がタイマレジスタではありません");
  CRegisterTable narrow = Registers("HT??,1,R,00,FF\nN???,16,R/W,000,FFF\n");
  ArgumentCheck notData = t.CheckArguments(tim, "HT00", "N000", "", narrow);
  EXPECT_EQ(notData.position, 2);
  EXPECT_EQ(notData.messageId, 41488);
}

TEST(InstructionTable, CheckArgumentsByType) {
  CInstructionTable t = Loaded("");
  CRegisterTable regs = Registers("P???,1,R/W,000,FFF\nHC??,1,R,00,FF\nHT??,1,R,00,FF\nN???,32,R/W,000,FFF\n");
  struct {
    std::int32_t type;
    const char* text;
    int messageId;  // -1: accepted
  } cases[] = {
      {kArgNon, "", -1},        {kArgNon, "X", 0},          {kArgBit, "P000", -1},
      {kArgBit, "N000", 41461}, {kArgReg, "N000", -1},      {kArgReg, "100", 41488},
      {kArgAll, "100", -1},     {kArgAll, "N000", -1},      {kArgAll, "", -1},
      {kArgAll, "P000", 41488}, {kArgLbl, "L1", -1},        {kArgLbl, "", -1},
      {kArgLbl, "L-1", 41464},  {kArgLbl, "ABCDEFGHIJKLM", 41464},
      {kArgNum, "0FFH", -1},    {kArgNum, "N000", 41464},   {kArgStr, "A B!", -1},
      {kArgStr, "", -1},        {kArgStr, "A\tB", 41465},   {kArgDno, "anything", -1},
      {kArgUno, "", -1},        {kArgFil, "x y", -1},       {kArgCounter, "HC01", -1},
      {kArgCounter, "HT01", 41466}, {kArgTimer, "HC01", 41467}, {42, "whatever", -1},
  };
  for (const auto& c : cases) {
    // Only the first position is typed, and a count of 1 leaves the others unchecked. kArgNon
    // refuses any text with message 0, kArgAll refuses the 1-bit P000, and an unknown type such as
    // 42 accepts anything.
    CInstructionDef def{"X", 1, {c.type, kArgNon, kArgNon}};
    ArgumentCheck r = t.CheckArguments(def, c.text, "", "", regs);
    EXPECT_EQ(r.ok, c.messageId < 0) << c.type << " " << c.text;
    if (!r.ok) {
      EXPECT_EQ(r.position, 1);
      EXPECT_EQ(r.messageId, c.messageId) << c.type << " " << c.text;
    }
  }
}

TEST(InstructionTable, OnlyTheCountedOperandsAreChecked) {
  CInstructionTable t = Loaded("");
  CRegisterTable regs = Registers("P???,1,R/W,000,FFF\n");
  CInstructionDef one{"X", 1, {kArgBit, kArgNon, kArgNon}};
  // CheckArguments looks at no more positions than the count, and at three at most: a count of 9
  // still checks only three texts.
  EXPECT_TRUE(t.CheckArguments(one, "P000", "not empty", "either", regs).ok);
  CInstructionDef three{"X", 3, {kArgBit, kArgBit, kArgNon}};
  ArgumentCheck r = t.CheckArguments(three, "P000", "P001", "X", regs);
  EXPECT_EQ(r.position, 3);
  EXPECT_EQ(r.messageId, 0);  // NON refuses without a message
  CInstructionDef tooMany{"X", 9, {kArgBit, kArgBit, kArgBit}};
  EXPECT_TRUE(t.CheckArguments(tooMany, "P000", "P001", "P002", regs).ok);
}

TEST(InstructionTable, MessagesShowShiftJisOperandsAsUtf8) {
  CInstructionTable t = Loaded("");
  CRegisterTable regs;
  CInstructionDef def{"X", 1, {kArgNum, 0, 0}};
  // The operand bytes are Shift JIS; the formatted message carries them converted to UTF-8.
  ArgumentCheck r = t.CheckArguments(def, "\x83\x41", "", "", regs);  // katakana A
  EXPECT_EQ(FormatMessage(r.messageId, r.args), "ア が数値ではありません");
}

}  // namespace
}  // namespace tavo
