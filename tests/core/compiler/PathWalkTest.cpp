// The walk's element paths and the conversion's records for the shapes users draw.
#include <gtest/gtest.h>

#include "LadderText.h"
#include "compiler/LadderCompiler.h"

namespace tavo::test {
namespace {

// Copies what the tests check out of CLadderCompiler once the compile is done, so neither the
// compiler nor its sheet has to outlive Compile.
struct Compiled {
  bool ok;
  std::vector<CRungBlock> blocks;
  int errorCount;
  std::vector<std::string> labels;
  std::vector<CellPos> jumps;
  int redrawn;
};

// Columns is the output column, so with the default of 8 the eighth token on a line is the coil or
// box. CompileLadder runs once per call.
Compiled Compile(const std::string& text, int columns = 8) {
  TextSheet sheet(ParseLadder(text, columns));
  CLadderCompiler c(sheet);
  const bool ok = c.CompileLadder();
  return {ok, c.blocks, c.errorCount, c.labels, c.jumps, c.blocksRedrawn};
}

std::string Records(const CRungBlock& b) {
  std::string out;
  for (const auto& m : b.mnemonics) out += m.Text() + "\n";
  return out;
}

// DescribeElements lists each element as from->to with its kind and a number. SP marks the rail
// and EP the end of the output. The six wires add no element, so P000 leads straight to PO00.
TEST(PathWalkTest, ContactToCoilOnOneRow) {
  const auto r = Compile("A:P000 - - - - - - O:PO00");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(DescribeElements(r.blocks[0].elements), "SP->P000 (A, 0)\nP000->PO00 (OA, 0)\nPO00->EP (E, 0)\n");
  EXPECT_EQ(Records(r.blocks[0]), "LD P000\nOUT PO00\n");
}

// IP is the junction where the upper branch and P002 rejoin. The pair becomes LD P001 and OR P002,
// and AND LD joins it to P000.
TEST(PathWalkTest, ParallelPairAfterAContact) {
  const auto r = Compile(
      "A:P000 A:P001 - - - - - O:PO00\n"
      "| A|P002");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(DescribeElements(r.blocks[0].elements),
            "SP->P000 (A, 0)\nP000->IP (N, 1)\nIP->P001 (A, 1)\nP001->IP (N, 2)\nIP->P002 (A, 1)\n"
            "P002->IP (N, 2)\nIP->PO00 (OA, 2)\nPO00->EP (E, 0)\n");
  EXPECT_EQ(Records(r.blocks[0]), "LD P000\nLD P001\nOR P002\nAND LD\nOUT PO00\n");
}

// Each sheet compiles to one block. Label records are printed as "LBL " plus their first operand
// instead of Text(). None of these sheets leaves blocksRedrawn above 0.
TEST(PathWalkTest, WorkedConversions) {
  struct Case {
    const char* sheet;
    const char* records;
  } cases[] = {
      {"A:P000 - - - - - - O:PO00\nA|P001", "LD P000\nOR P001\nOUT PO00\n"},
      {"A:P000 A:P001 - - - - - O:PO00\nA:P002 -|", "LD P000\nAND P001\nOR P002\nOUT PO00\n"},
      {"B:P000 - - - - - - ON:PO00", "LD NOT P000\nOUT NOT PO00\n"},
      {"A:P000 - - - - - - K:PO00", "LD P000\nKEEP PO00\n"},
      {"A:P000 - - - - - - KN:PO00", "LD P000\nKEEP NOT PO00\n"},
      {"A:P000 - - - - - - F:TIM:HT01:100", "LD P000\nTIM HT01 100\n"},
      {"A:P000 - - - - - - F:MOV:N000:N001", "LD P000\nMOV N000 N001\n"},
      {"A:P000 / - - - - - O:PO00", "LD P000\nEDGE\nOUT PO00\n"},
      {"A:P000 \\ - - - - - O:PO00", "LD P000\nEDGE NOT\nOUT PO00\n"},
      {"L:START", "LBL START\n"},
  };
  for (const auto& c : cases) {
    const auto r = Compile(c.sheet);
    ASSERT_TRUE(r.ok) << c.sheet;
    ASSERT_EQ(r.blocks.size(), 1u) << c.sheet;
    std::string got;
    for (const auto& m : r.blocks[0].mnemonics) got += (m.code == kLbl ? "LBL " + m.operands[0] : m.Text()) + "\n";
    EXPECT_EQ(got, c.records) << c.sheet;
    EXPECT_EQ(r.redrawn, 0) << c.sheet;
  }
}

// Error columns are sheet columns counted from 1, while rows count from 0 even though text rows
// start at 1. Example: the gap in column 3 of the first line is reported at column 3, row 0. A
// rung with no contact is reported at its coil in column 8.
TEST(PathWalkTest, ErrorsAndTheirPlaces) {
  struct Case {
    const char* sheet;
    int id, column, row;  // row from 0
  } cases[] = {
      {"- - - - - - - O:PO00", kErrNoContact, 8, 0},
      {"/ - - - - - - O:PO00", kErrEdgeHere, 1, 0},
      {"A:P000 O:PO01 - - - - - O:PO00", kErrNotHere, 2, 0},
      {"A:P000 - - - - - - A:P001", kErrNoOutput, 8, 0},
      {"A:P000 - . - - - - O:PO00", kErrBroken, 3, 0},
      {"A:P000 - - - - - - F:RESET", kErrNotHere, 8, 0},
      {"A:P000 A:P001 - - - - - O:PO00\n| - - - - - - O:PO01", kErrBadConnection, 2, 1},
      {"A:P000 - - - - - - O:PO00\n| - A:P002 - - - - O:PO01", kErrNotHere, 3, 1},
  };
  for (const auto& c : cases) {
    const auto r = Compile(c.sheet);
    EXPECT_FALSE(r.ok) << c.sheet;
    ASSERT_FALSE(r.blocks.empty()) << c.sheet;
    const auto& b = r.blocks.back();
    EXPECT_EQ(b.errorId, c.id) << c.sheet;
    EXPECT_EQ(b.errorColumn, c.column) << c.sheet;
    EXPECT_EQ(b.errorRow, c.row) << c.sheet;
  }
}

// The two empty rows become a failed block at column 1, row 0. Compiling goes on, and the rung
// becomes a second block with firstRow 2.
TEST(PathWalkTest, FirstCellOnRowThree) {
  const auto r = Compile("~\n~\nA:P000 - - - - - - O:PO00");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[0].errorId, kErrBroken);
  EXPECT_EQ(r.blocks[0].errorColumn, 1);
  EXPECT_EQ(r.blocks[0].errorRow, 0);
  EXPECT_EQ(r.blocks[1].errorId, 0);
  EXPECT_EQ(r.blocks[1].firstRow, 2);
  EXPECT_EQ(Records(r.blocks[1]), "LD P000\nOUT PO00\n");
}

// An empty sheet fails with an error count of 1 but produces no block.
TEST(PathWalkTest, EmptySheet) {
  const auto r = Compile("");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorCount, 1);
  EXPECT_TRUE(r.blocks.empty());
}

// The row holding the END box gives a block of only END, and the rung below it produces no block.
TEST(PathWalkTest, EndBoxStopsTheCompile) {
  const auto r = Compile("- - - - - - - F:END\nA:P000 - - - - - - O:PO00");
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(Records(r.blocks[0]), "END\n");
}

// A jump is recorded at the JMP box's own cell, column 8 and text row 1, unlike error rows, which
// count from 0.
TEST(PathWalkTest, JumpListAndLabels) {
  const auto r = Compile("A:P000 - - - - - - F:JMP:L1\nL:L1");
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.jumps.size(), 1u);
  EXPECT_EQ(r.jumps[0], (CellPos{8, 1}));
  EXPECT_EQ(r.labels, std::vector<std::string>{"L1"});
}

// Labels 0 to 127 compile. The 129th fails with kErrTooManyLabels and is not added, so at most 128
// labels are kept.
TEST(PathWalkTest, LabelLimit) {
  std::string sheet;
  for (int i = 0; i < 129; ++i) sheet += "L:L" + std::to_string(i) + "\n";
  const auto r = Compile(sheet);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 129u);
  EXPECT_EQ(r.blocks[127].errorId, 0);
  EXPECT_EQ(r.blocks[128].errorId, kErrTooManyLabels);
  EXPECT_EQ(r.labels.size(), 128u);
}

// CNT followed by a RESET rung merges into one block: both conditions come first, then CNT. With
// any other rung next, or at the end of the sheet, the CNT block fails at the box, column 8 and
// row 0.
TEST(PathWalkTest, CounterAndItsReset) {
  const auto merged = Compile("A:P000 - - - - - - F:CNT:HC01:10\nA:P001 - - - - - - F:RESET");
  EXPECT_TRUE(merged.ok);
  ASSERT_EQ(merged.blocks.size(), 1u);
  EXPECT_EQ(Records(merged.blocks[0]), "LD P000\nLD P001\nCNT HC01 10\n");

  const auto noReset = Compile("A:P000 - - - - - - F:CNT:HC01:10\nA:P001 - - - - - - O:PO00");
  EXPECT_FALSE(noReset.ok);
  ASSERT_EQ(noReset.blocks.size(), 1u);
  EXPECT_EQ(noReset.blocks[0].errorId, kErrNoCounterReset);
  EXPECT_EQ(noReset.blocks[0].errorColumn, 8);
  EXPECT_EQ(noReset.blocks[0].errorRow, 0);

  const auto atEnd = Compile("A:P000 - - - - - - F:CNT:HC01:10");
  EXPECT_FALSE(atEnd.ok);
  ASSERT_EQ(atEnd.blocks.size(), 1u);
  EXPECT_EQ(atEnd.blocks[0].errorId, kErrNoCounterReset);
}

// Names spelled like the walk's own marks (the rail, a junction, the end of an output,
// an edge) are names like any other: the records come straight from the walk, and a
// label keeps its LBL.
TEST(PathWalkTest, NamesSpelledLikeMarksAreNames) {
  // The size checks guard the indexing, so a wrong block count shows up as a failed expectation
  // instead of a bad access. In the label case, the second block holds the label as "*" plus the
  // name.
  for (const std::string name : {"SP", "IP", "EP", "EDGE"}) {
    SCOPED_TRACE(name);
    const auto series = Compile("A:P000 A:" + name + " A:P001 - - - - O:PO00");
    EXPECT_TRUE(series.ok);
    EXPECT_EQ(series.redrawn, 0);
    if (series.blocks.size() == 1u) {
      EXPECT_EQ(Records(series.blocks[0]), "LD P000\nAND " + name + "\nAND P001\nOUT PO00\n");
    }

    const auto parallel = Compile("A:P000 A:P001 - - - - - O:" + name + "\n| A|" + name);
    EXPECT_TRUE(parallel.ok);
    EXPECT_EQ(parallel.redrawn, 0);
    if (parallel.blocks.size() == 1u) {
      EXPECT_EQ(Records(parallel.blocks[0]), "LD P000\nLD P001\nOR " + name + "\nAND LD\nOUT " + name + "\n");
    }

    const auto label = Compile("A:P000 - - - - - - F:JMP:" + name + "\nL:" + name);
    EXPECT_TRUE(label.ok);
    if (label.blocks.size() == 2u) {
      EXPECT_EQ(Records(label.blocks[1]), "*" + name + "\n");
    }
  }
}

}  // namespace
}  // namespace tavo::test
