/*
 * These tests cover CMnemonic, one instruction record. SetBox picks a code from a box's name.
 * SetCode sets the code's name and operand count, and Text and Line render the record. The record
 * keeps its operands until SetCodeClearOperands or Clear.
 */
#include <gtest/gtest.h>

#include "instructions/CMnemonic.h"

namespace tavo {
namespace {

TEST(CMnemonic, SetCodeKeepsFuncNamesAndCountsOperands) {
  CMnemonic m;
  m.SetBox("MOV", 2, "N000", "N001", "");
  // Any box name except TIM, CNT and RESET gets kFunc, and SetCode(kFunc) keeps that box name.
  EXPECT_EQ(m.code, kFunc);
  m.SetCode(kFunc);
  EXPECT_EQ(m.name, "MOV");
  m.SetCode(kAndLd);
  EXPECT_EQ(m.name, "AND LD");
  EXPECT_EQ(m.operandCount, 0);
  m.SetCode(kOut);
  EXPECT_EQ(m.operandCount, 1);
  EXPECT_EQ(m.operands[0], "N000");  // operands are left as they are
  m.SetCodeClearOperands(kLd);
  EXPECT_EQ(m.operands[0], "");
  // With an empty operand, the text keeps its trailing blank.
  m.SetLoad(2);
  EXPECT_EQ(m.Text(), "LD NOT ");
}

TEST(CMnemonic, SetBoxCodes) {
  struct {
    const char* name;
    int code;
  } cases[] = {{"TIM", kTim}, {"CNT", kCnt}, {"RESET", kReset}, {"END", kFunc}, {"MOV", kFunc}, {"tim", kFunc}};
  for (const auto& c : cases) {
    CMnemonic m;
    m.SetBox(c.name, 0, "", "", "");
    EXPECT_EQ(m.code, c.code) << c.name;
  }
}

TEST(CMnemonic, TextForms) {
  CMnemonic m;
  // Labels, and the operand of JMP, are shown with a leading *.
  m.SetCodeOperand(kLbl, "START");
  EXPECT_EQ(m.Text(), "*START");
  m.SetBox("JMP", 1, "START", "", "");
  EXPECT_EQ(m.Text(), "JMP *START");
  m.SetCodeClearOperands(kAndLd);
  EXPECT_EQ(m.Text(), "AND LD");
  m.SetCodeClearOperands(kEdge);
  EXPECT_EQ(m.Line(), "EDGE\n");
  // Only operandCount operands are printed, so the third, "X", is dropped.
  m.SetBox("TIM", 2, "HT01", "100", "X");
  EXPECT_EQ(m.Text(), "TIM HT01 100");
  m.Clear();
  EXPECT_EQ(m.code, 0);
  EXPECT_EQ(m.operandCount, 1);
}

TEST(CMnemonic, ApplicationCodeTable) {
  // Lookup matches case exactly, and END is not in the table.
  EXPECT_EQ(FindApplicationCode("BEP"), 45);
  EXPECT_EQ(FindApplicationCode("ADD"), 21);
  EXPECT_EQ(FindApplicationCode("bep"), -1);
  EXPECT_EQ(FindApplicationCode("END"), -1);
  EXPECT_EQ(InstructionName(20), "FUNC");
  EXPECT_EQ(InstructionName(46), "");
}

}  // namespace
}  // namespace tavo
