/*
 * Tests the CCompSeq assembler, which turns CMnemonic records (coded contacts and coils) and
 * function boxes (named) into a flat word vector. Each instruction is a code word followed by
 * operand words. A bit operand is a register address, and a value position is a tag word, 0x10000
 * for a register or 0x20000 for a constant, followed by the address or the constant. Jumps store
 * placeholders with their names and positions until ResolveLabels patches them, and VerifyCode
 * must accept whatever assembles. The file also covers refusals, ClearProgram, ParseConstant,
 * ReadRegister and the retained cells.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "instructions/CMnemonic.h"
#include "runtime/CCompSeq.h"

namespace tavo {
namespace {

using Words = std::vector<std::uint32_t>;

// Empty strings stand for absent operands.
CMnemonic Rec(std::int32_t code, std::string op1 = "", std::string op2 = "", std::string op3 = "") {
  CMnemonic m;
  m.SetCode(code);
  m.operands = {op1, op2, op3};
  return m;
}

CMnemonic Box(std::string name, std::string op1 = "", std::string op2 = "", std::string op3 = "") {
  CMnemonic m;
  // The count runs up to the last non-empty operand, so ("1", "") counts 1 and ("", "", "Z")
  // counts 3.
  int count = op3.empty() ? (op2.empty() ? (op1.empty() ? 0 : 1) : 2) : 3;
  m.SetBox(name, count, op1, op2, op3);
  return m;
}

// CCompSeq carries the whole register memory: keep it off the stack.
std::unique_ptr<CCompSeq> NewSeq() { return std::make_unique<CCompSeq>(); }

// Each record must assemble, and the whole result must pass VerifyCode, before the words are
// returned.
Words Assembled(const std::vector<CMnemonic>& records) {
  auto seq = NewSeq();
  for (const auto& r : records) {
    std::string error;
    EXPECT_TRUE(seq->Assemble(r, &error)) << r.Text() << ": " << error;
  }
  EXPECT_EQ(seq->VerifyCode(), std::nullopt);
  return seq->code;
}

TEST(Assembler, AssembledWords) {
  // Example: TIM HT05 100 gives 15, the timer address 0x1105, the constant tag 0x20000 and 100.
  // With N010 the register tag 0x10000 and address 0x2010 take the place of the last two. A
  // constant of -1 is stored as 0xFFFFFFFF, and an END or unknown box gives only 0xFFFFFFFF.
  struct {
    std::vector<CMnemonic> records;
    Words words;
  } cases[] = {
      {{Rec(kLd, "P000"), Rec(kOut, "PO00")}, {1, 0, 11, 0x1600}},
      {{Box("TIM", "HT05", "100")}, {15, 0x1105, 0x20000, 100}},
      {{Box("TIM", "HT05", "N010")}, {15, 0x1105, 0x10000, 0x2010}},
      {{Box("CNT", "HC01", "3")}, {16, 0x1201, 0x20000, 3}},
      {{Box("ADD", "N000", "5", "N001")}, {21, 0x10000, 0x2000, 0x20000, 5, 0x2001}},
      {{Box("ASL", "N000", "2")}, {35, 0x2000, 0x20000, 2}},
      {{Box("ASR", "PN01", "CN02")}, {34, 0x1301, 0x10000, 0x1802}},
      {{Box("CEQ", "N000", "10", "PO03")}, {26, 0x10000, 0x2000, 0x20000, 10, 0x1603}},
      {{Box("CGT", "G001", "-1", "R000")}, {27, 0x10000, 0x4001, 0x20000, 0xFFFFFFFF, 0x5000}},
      {{Box("MOV", "0FFH", "M7FF")}, {25, 0x20000, 255, 0x67FF}},
      {{Box("SDN", "2")}, {44, 0x20000, 2}},
      {{Box("BEP", "N00A")}, {45, 0x10000, 0x200A}},
      {{Box("END")}, {0xFFFFFFFF}},  // an END box is not an application instruction
      {{Box("NOPE", "N000")}, {0xFFFFFFFF}},
      {{Rec(kAndLd), Rec(kOrLd), Rec(kEdge), Rec(kEdgeNot), Rec(kReset), Rec(kEnd)}, {7, 8, 9, 10, 17, 18}},
      // Contacts and coils take every bit family; value positions every data family.
      {{Rec(kLdNot, "PK1F"), Rec(kAnd, "HT00"), Rec(kAndNot, "HC0F"), Rec(kOr, "PS05"), Rec(kOrNot, "PI01")},
       {2, 0x101F, 3, 0x1100, 4, 0x120F, 5, 0x1405, 6, 0x1501}},
      {{Rec(kOutNot, "CB01"), Rec(kKeep, "L0FF"), Rec(kKeepNot, "R001"), Rec(kOut, "P1")},
       {12, 0x1701, 13, 0x30FF, 14, 0x5001, 11, 0x001}},
  };
  for (const auto& c : cases) EXPECT_EQ(Assembled(c.records), c.words) << c.records[0].Text();
}

TEST(Assembler, JumpsAndLabels) {
  auto seq = NewSeq();
  for (const auto& r : {Rec(kLd, "P000"), Rec(kOut, "P001")}) ASSERT_TRUE(seq->Assemble(r));
  ASSERT_TRUE(seq->Assemble(Box("JMP", "L1")));  // instruction word at index 4
  ASSERT_TRUE(seq->Assemble(Box("JMP", "NOWHERE")));
  ASSERT_TRUE(seq->Assemble(Rec(kLd, "P002")));
  ASSERT_TRUE(seq->Assemble(Rec(kLbl, "L1")));  // at index 10
  EXPECT_EQ(seq->code, (Words{1, 0, 11, 1, 43, 5, 43, 7, 1, 2, 19, 11}));
  EXPECT_EQ(seq->labelNames, (std::vector<std::string>{"L1"}));
  EXPECT_EQ(seq->labelAddresses, (Words{11}));
  EXPECT_EQ(seq->jumpPositions, (Words{5, 7}));
  // Traced: LD and OUT fill words 0 to 3, the first JMP leaves placeholder 5 at index 5, and the
  // second leaves placeholder 7 at index 7. LD fills words 8 and 9, and the label's address is its
  // operand word, 11. Resolving then writes 11 into word 5.
  seq->ResolveLabels();
  EXPECT_EQ(seq->code[5], 11u);
  EXPECT_EQ(seq->code[7], 7u);  // a missing label keeps the placeholder
  // A jump whose target is still its own operand word passes verification.
  EXPECT_EQ(seq->VerifyCode(), std::nullopt);
}

TEST(Assembler, TheLaterOfTwoLabelsWithOneNameWins) {
  auto seq = NewSeq();
  // The labels sit at operand words 1 and 5, and the jump resolves to 5.
  for (const auto& r : {Rec(kLbl, "A"), Box("JMP", "A"), Rec(kLbl, "A")}) ASSERT_TRUE(seq->Assemble(r));
  seq->ResolveLabels();
  EXPECT_EQ(seq->code, (Words{19, 1, 43, 5, 19, 5}));
}

TEST(Assembler, OperandsAPositionCannotTakeAreRefused) {
  struct {
    CMnemonic record;
    const char* error;
  } cases[] = {
      {Rec(kLd, "N000"), "LD operand 1 \"N000\" is not a bit register"},
      {Rec(kLd, "100"), "operand 1"},
      {Rec(kLd, ""), "operand 1"},
      {Rec(kLd, "X000"), "operand 1"},
      {Rec(kLd, "r000"), "operand 1"},
      {Rec(kLd, "PO100"), "operand 1"},  // beyond the family
      {Rec(kOut, "5"), "operand 1"},
      {Box("TIM", "T000", "100"), "TIM operand 1 \"T000\" is not a timer register (HT00..HTFF)"},
      {Box("TIM", "P000", "100"), "operand 1"},
      {Box("TIM", "HT05", "P000"), "operand 2"},
      {Box("CNT", "HT00", "3"), "CNT operand 1 \"HT00\" is not a counter register (HC00..HCFF)"},
      {Box("ADD", "N000", "5", "7"), "ADD operand 3 \"7\" is not a data register (PN, CN, N, G, M)"},
      {Box("ADD", "N000", "P000", "N001"), "operand 2"},
      {Box("ADD", "CB00", "1", "N001"), "operand 1"},  // a bit register, not the constant 0
      {Box("ADD", "CB100", "1", "N001"), "operand 1"},
      {Box("ADD", "12X", "1", "N001"), "operand 1"},
      {Box("ADD", "N010(N001)", "1", "N001"), "operand 1"},
      {Box("MOV", "1", ""), "operand 2"},
      {Box("ASL", "5", "2"), "operand 1"},
      {Box("CEQ", "N000", "10", "N001"), "operand 3"},
      {Box("SDN", "HT00"), "operand 1"},
      {Rec(21, "N000"), "instruction code 21"},  // records carry 0..20 only
  };
  // Every case first assembles LD P000, so a refusal must leave exactly {1, 0} and record no
  // labels or jumps.
  for (const auto& c : cases) {
    auto seq = NewSeq();
    ASSERT_TRUE(seq->Assemble(Rec(kLd, "P000")));
    std::string error;
    EXPECT_FALSE(seq->Assemble(c.record, &error)) << c.record.Text();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(seq->code, (Words{1, 0})) << c.record.Text();
    EXPECT_TRUE(seq->labelNames.empty());
    EXPECT_TRUE(seq->jumpNames.empty());
  }
}

// ClearProgram drops only the program: code, labels and jumps.
TEST(Assembler, ClearProgramKeepsRegistersAndBoards) {
  auto seq = NewSeq();
  seq->memory.Set(0x5000, 1);
  seq->boardSettings[0].deviceName = "DIO";
  ASSERT_TRUE(seq->Assemble(Rec(kLbl, "A")));
  ASSERT_TRUE(seq->Assemble(Box("JMP", "A")));
  seq->ClearProgram();
  EXPECT_TRUE(seq->code.empty());
  EXPECT_TRUE(seq->labelNames.empty() && seq->labelAddresses.empty());
  EXPECT_TRUE(seq->jumpNames.empty() && seq->jumpPositions.empty());
  EXPECT_EQ(seq->memory.Get(0x5000), 1);
  EXPECT_EQ(seq->boardSettings[0].deviceName, "DIO");
}

// Decimal text is read up to its first non-digit, so "12X" gives 12 and "1A" gives 1. Hex needs a
// trailing H or h. Values wrap to the low 32 bits, so "4294967296" gives 0 and "100000001H" gives
// 1. Empty text, "-" and "H" give 0.
TEST(Assembler, ParseConstant) {
  struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"100", 100},      {"-5", -5},   {"0FFH", 255}, {"FFh", 255},       {"FFFFFFFFH", -1},
      {"1A", 1},         {"0FF", 0},   {"H", 0},      {"CB00", 0},        {"", 0},
      {"+7", 7},         {"-", 0},     {"12X", 12},   {"4294967296", 0},  {"-2147483648", INT_MIN},
      {"100000001H", 1}, {"7fffffffh", INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseConstant(c.text), c.value) << c.text;
}

// The timer's data is timerRemaining divided by 100 with the remainder dropped (1234 reads as 12).
// The bit comes from memory, and a data register reads bit 0. A name must have its family's exact
// digit count to be found.
TEST(Assembler, ReadRegisterAsTheMonitorDoes) {
  auto seq = NewSeq();
  seq->memory.Set(0x1105, 1);
  seq->timerRemaining[5] = 1234;
  seq->memory.Set(0x1202, 1);
  seq->counterValue[2] = 7;
  seq->memory.Set(0x161F, 1);
  seq->memory.Set(0x2010, -3);
  RegisterValue ht = seq->ReadRegister("HT05");
  EXPECT_TRUE(ht.found);
  EXPECT_EQ(ht.bit, 1);
  EXPECT_EQ(ht.data, 12);  // tenths of a second
  RegisterValue hc = seq->ReadRegister("HC02");
  EXPECT_EQ(hc.bit, 1);
  EXPECT_EQ(hc.data, 7);
  EXPECT_EQ(seq->ReadRegister("PO1F").bit, 1);
  EXPECT_EQ(seq->ReadRegister("N010").data, -3);
  EXPECT_EQ(seq->ReadRegister("N010").bit, 0);
  EXPECT_FALSE(seq->ReadRegister("P12").found);  // two digits after a one-letter prefix
  EXPECT_FALSE(seq->ReadRegister("X000").found);
  EXPECT_FALSE(seq->ReadRegister("PO1FF").found);
}

// Retained bit n lives at 0x5000 + n and retained data n at 0x6000 + n. Any index from 0x1000 up
// is ignored when set and reads 0. Each clear touches only its own kind.
TEST(Assembler, RetainedCells) {
  auto seq = NewSeq();
  seq->SetRetainedBit(0xFFF, 1);
  seq->SetRetainedData(0, -7);
  EXPECT_EQ(seq->memory.Get(0x5FFF), 1);
  EXPECT_EQ(seq->GetRetainedData(0), -7);
  seq->SetRetainedBit(0x1000, 1);  // would be M000: ignored
  seq->SetRetainedData(0xFFFFFFFF, 1);
  EXPECT_EQ(seq->memory.Get(0x6000), -7);
  EXPECT_EQ(seq->GetRetainedBit(0x1000), 0);
  EXPECT_EQ(seq->GetRetainedData(0x1000), 0);
  seq->ClearRetainedBits();
  EXPECT_EQ(seq->GetRetainedBit(0xFFF), 0);
  EXPECT_EQ(seq->GetRetainedData(0), -7);
  seq->ClearRetainedData();
  EXPECT_EQ(seq->GetRetainedData(0), 0);
}

}  // namespace
}  // namespace tavo
