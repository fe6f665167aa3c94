// The element dialogs' checks: which names a contact and a coil accept, and how a
// function box's instruction and operands are refused, with the message and the field.
#include <gtest/gtest.h>

#include "model/ElementChecks.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace tavo {
namespace {

// Each test builds its own tables from text, one comma-separated row per entry, each row ending in
// CRLF.
struct Tables {
  CRegisterTable registers;
  CInstructionTable instructions;
  Tables() {
    registers.LoadRegisterTableText(
        "IN??,1,R,00,FF\r\nOU??,1,W,00,FF\r\nBI??,1,R/W,00,FF\r\nDA??,32,R/W,00,FF\r\nHT??,1,R,00,FF\r\n"
        "HC??,1,R,00,FF\r\n");
    instructions.LoadInstructionTableText("MOV,2,ALL,REG\r\nJMPX,1,LBL\r\nTXT,1,STR\r\nCNTX,1,NON\r\n");
  }
};

TEST(ElementChecks, ContactAndCoilNamesByWidthAndDirection) {
  Tables t;
  struct Case {
    const char* name;
    int contact;
    int coil;
  };
  // For each name, the expected message id for a contact and for a coil; 0 means the name is
  // accepted.
  for (const Case& c : {Case{"", 41449, 41468}, Case{"BI01", 0, 0}, Case{"IN01", 0, 41470},
                        Case{"OU01", 41451, 0}, Case{"DA01", 41450, 41469}, Case{"ZZ01", 41450, 41469}}) {
    SCOPED_TRACE(c.name);
    const ElementRefusal contact = CheckContactName(t.registers, c.name);
    EXPECT_EQ(contact.refused, c.contact != 0);
    EXPECT_EQ(contact.messageId, c.contact);
    const ElementRefusal coil = CheckCoilName(t.registers, c.name);
    EXPECT_EQ(coil.messageId, c.coil);
    // Only a refused coil with a non-empty name is checked for its single argument, which must be
    // that name.
    if (c.coil && *c.name) {
      ASSERT_EQ(coil.args.size(), 1u);
      EXPECT_EQ(std::get<std::string>(coil.args[0]), c.name);
    }
  }
}

TEST(ElementChecks, FunctionBoxRefusalsNameTheFieldThatTakesTheFocus) {
  Tables t;
  struct Case {
    const char* name;
    std::array<std::string, 3> operands;
    int message;
    int field;
  };
  // Each case must be refused. The empty and unknown instruction rows expect field 0, and the
  // operand rows expect the field number given.
  const Case cases[] = {
      {"", {}, 41458, 0},
      {"NOPE", {}, 41459, 0},
      {"MOV", {"1", "", ""}, 41460, 2},
      {"MOV", {"", "DA01", ""}, 41460, 1},
      {"MOV", {"", "", ""}, 41460, 2},
      {"MOV", {"12X", "DA01", ""}, 41488, 1},
      {"MOV", {"1AH", "BI01", ""}, 41488, 2},
      {"TIM", {"HC00", "5", ""}, 41467, 1},
      {"CNT", {"HT00", "5", ""}, 41466, 1},
      {"JMPX", {"A-1", "", ""}, 41464, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.operands[0] + "," + c.operands[1]);
    const FunctionBoxCheck check = CheckFunctionBox(t.instructions, t.registers, c.name, c.operands);
    EXPECT_TRUE(check.refusal.refused);
    EXPECT_EQ(check.refusal.messageId, c.message);
    EXPECT_EQ(check.refusal.field, c.field);
  }
  // A NON operand is refused with a box that has no text.
  const FunctionBoxCheck non = CheckFunctionBox(t.instructions, t.registers, "CNTX", {"X", "", ""});
  EXPECT_TRUE(non.refusal.refused);
  EXPECT_EQ(non.refusal.messageId, 0);
  EXPECT_EQ(non.refusal.field, 1);
}

TEST(ElementChecks, AcceptedBoxesTakeTheDefinitionsSpellingAndCount) {
  Tables t;
  for (const char* number : {"1AH", "-5", "+10", "DA02"}) {
    SCOPED_TRACE(number);
    // The lower-case name is accepted and comes back as MOV spelled as in the table, with the
    // count of 2 from its table row.
    const FunctionBoxCheck check = CheckFunctionBox(t.instructions, t.registers, "mov", {number, "DA01", ""});
    EXPECT_FALSE(check.refusal.refused);
    EXPECT_EQ(check.name, "MOV");
    EXPECT_EQ(check.count, 2);
  }
  EXPECT_FALSE(CheckFunctionBox(t.instructions, t.registers, "CNT", {"HC00", "10", ""}).refusal.refused);
}

TEST(ElementChecks, OperandFieldsOpenByTheInstructionsCount) {
  // Counts from 1 to 3 open that many fields; -1, 0 and 4 open none.
  for (auto [count, open] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}}) {
    EXPECT_EQ(EnabledOperandCount(count), open) << count;
  }
}

}  // namespace
}  // namespace tavo
