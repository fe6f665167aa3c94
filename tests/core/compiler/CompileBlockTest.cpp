// Counter pairs, hostile sheets and the check of converted blocks against the drawing.
#include <gtest/gtest.h>

#include "LadderText.h"
#include "compiler/LadderCompiler.h"

namespace tavo::test {
namespace {

std::string Records(const CRungBlock& b) {
  std::string out;
  for (const auto& m : b.mnemonics) out += m.Text() + "\n";
  return out;
}

struct Result {
  bool ok;
  std::vector<CRungBlock> blocks;
  int redrawn;
};

Result Compile(LadderText ladder) {
  TextSheet sheet(std::move(ladder));
  CLadderCompiler c(sheet);
  const bool ok = c.CompileLadder();
  return {ok, c.blocks, c.blocksRedrawn};
}
Result Compile(const std::string& text, int columns = 8) { return Compile(ParseLadder(text, columns)); }

TEST(CompileBlockTest, ResetRungWithASecondOutputIsRefused) {
  const auto r = Compile(
      "A:P000 - - - - - - F:CNT:HC01:10\n"
      "A:P001 - - - - - - F:RESET\n"
      "| - - - - - - O:PO00");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].errorId, kErrBadConnection);
  EXPECT_EQ(r.blocks[0].errorColumn, 2);
  EXPECT_EQ(r.blocks[0].errorRow, 2);
}

TEST(CompileBlockTest, CounterSharingItsRungFailsInsteadOfLosingItsCount) {
  // LD P000, OUT PO00, LD P001, CNT: the LD after the output would start a new rung
  // and the counter would never see its count condition.
  const auto r = Compile(
      "A:P000 - - - - - - O:PO00\n"
      "| - - - - - - F:CNT:HC01:10\n"
      "A:P001 - - - - - - F:RESET");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].errorId, kErrBadConnection);
  EXPECT_EQ(r.blocks[0].errorColumn, 8);
  EXPECT_EQ(r.blocks[0].errorRow, 1);
}

TEST(CompileBlockTest, CounterPairThatCannotBeJoinedIsListedNotDropped) {
  // The counter block fails (no contact); its reset block is still shown.
  const auto r = Compile(
      "- - - - - - - F:CNT:HC01:10\n"
      "A:P001 - - - - - - F:RESET");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[0].errorId, kErrNoContact);
  EXPECT_EQ(r.blocks[1].firstRow, 1);
  // Its reset box alone is no program: it fails too, so nothing of the pair is written.
  EXPECT_EQ(r.blocks[1].errorId, kErrNotHere);
  EXPECT_EQ(r.blocks[1].errorColumn, 8);
}

TEST(CompileBlockTest, ConvertedRecordsThatDifferFromTheDrawingAreRedone) {
  // Found by the property test. The lower branch P005 P007 P005 starts after the first
  // group and joins after the second; the converted records OR it with both groups:
  // (G1 AND G2) OR (P005 P007 P005) instead of G1 AND (G2 OR (P005 P007 P005)).
  const auto r = Compile(
      "B:P004 - - B:P001 - - - O:PO02\n"
      "A:P003 -| | A:P003 -| | . .\n"
      "A:P006 -| | B:P001 -| | . .\n"
      ". . | A:P005 A:P007 A|P005 . .");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.redrawn, 1);
  EXPECT_EQ(Records(r.blocks[0]),
            "LD NOT P004\nOR P003\nOR P006\nLD NOT P001\nOR P003\nOR NOT P001\nLD P005\nAND P007\nAND P005\n"
            "OR LD\nAND LD\nOUT PO02\n");
}

TEST(CompileBlockTest, RedoneRecordsKeepAGroupJoinedAtAPlaceOfItsOwn) {
  // Rows 3 to 6 are joined at column 2 and carried by wire to column 3, where they meet
  // the other alternatives: they are one group there, written as one (OR LD OR LD),
  // not three more alternatives of column 3.
  const auto r = Compile(
      "A:P000 - - - - - - O:PO00\n"
      "A:P004 A:P002 -| . . . . .\n"
      "B:P003 - -| . . . . .\n"
      "A:P002 A|P000 . . . . . .\n"
      "B:P001 A|P004 . . . . . .\n"
      "A|P004 . . . . . . .");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.redrawn, 1);
  EXPECT_EQ(Records(r.blocks[0]),
            "LD P000\nLD P004\nAND P002\nOR LD\nLD NOT P003\nLD P002\nAND P000\nOR LD\nLD NOT P001\nOR P004\n"
            "AND P004\nOR LD\nOR LD\nOUT PO00\n");
}

TEST(CompileBlockTest, ConvertedRecordsKeptWhereTheyMatchTheDrawing) {
  // Groups one after another, each of two contacts in series: the converted records
  // compute the drawing and stay as they are.
  const auto r = Compile(
      "A:P000 A:P001 A:P004 A:P005 - - - O:PO00\n"
      "A:P002 A:P003 -| A:P006 A:P007 -| . .");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.redrawn, 0);
  EXPECT_EQ(Records(r.blocks[0]),
            "LD P000\nAND P001\nAND P004\nLD P002\nAND P003\nOR LD\nLD P005\nLD P006\nAND P007\nOR LD\nAND LD\n"
            "OUT PO00\n");
}

TEST(CompileBlockTest, DeepBranchesEndWithAnErrorNotACrash) {
  // Thousands of contacts OR-connected down column 1: each lower branch nests in the last.
  LadderText deep;
  deep.columns = 8;
  deep.cells.emplace_back(kContactA, 1, 1, "P000", "");
  for (int c = 2; c < 8; ++c) deep.cells.emplace_back(kHorizontal, c, 1, "", "");
  deep.cells.emplace_back(kOutCoil, 8, 1, "PO00", "");
  for (int row = 2; row <= 5000; ++row) deep.cells.emplace_back(kContactAOr, 1, row, "P001", "");
  const auto r = Compile(deep);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].errorId, kErrBadConnection);

  // A tall vertical run is no nesting at all.
  LadderText tall;
  tall.columns = 8;
  tall.cells.emplace_back(kContactA, 1, 1, "P000", "");
  for (int c = 2; c < 8; ++c) tall.cells.emplace_back(kHorizontal, c, 1, "", "");
  tall.cells.emplace_back(kOutCoil, 8, 1, "PO00", "");
  for (int row = 2; row <= 5000; ++row) tall.cells.emplace_back(kVertical, 1, row, "", "");
  for (int c = 2; c < 8; ++c) tall.cells.emplace_back(kHorizontal, c, 5000, "", "");
  tall.cells.emplace_back(kOutCoil, 8, 5000, "PO01", "");
  const auto t = Compile(tall);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(Records(t.blocks[0]), "LD P000\nOUT PO00\nOUT PO01\n");
}

TEST(CompileBlockTest, ThousandsOfOutputsFromOneSplit) {
  LadderText many;
  many.columns = 8;
  many.cells.emplace_back(kContactA, 1, 1, "P000", "");
  for (int c = 2; c < 8; ++c) many.cells.emplace_back(kHorizontal, c, 1, "", "");
  many.cells.emplace_back(kOutCoil, 8, 1, "L000", "");
  constexpr int kRows = 3000;
  for (int row = 2; row <= kRows; ++row) {
    many.cells.emplace_back(kVertical, 1, row, "", "");
    for (int c = 2; c < 8; ++c) many.cells.emplace_back(kHorizontal, c, row, "", "");
    char name[16];
    std::snprintf(name, sizeof name, "L%03X", static_cast<unsigned>(row - 1));
    many.cells.emplace_back(kOutCoil, 8, row, name, "");
  }
  const auto r = Compile(many);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].mnemonics.size(), static_cast<size_t>(kRows) + 1);
  EXPECT_EQ(r.redrawn, 0);
}

TEST(CompileBlockTest, HostileSheetsGiveDefinedResults) {
  // Cells out of list order, and a column count no project has.
  LadderText reversed = ParseLadder("A:P000 - - - - - - O:PO00\nA:P001 - - - - - - O:PO01", 8);
  std::reverse(reversed.cells.begin(), reversed.cells.end());
  const auto r = Compile(reversed);
  ASSERT_EQ(r.blocks.size(), 2u);
  for (const auto& b : r.blocks) EXPECT_EQ(b.errorId == 0, Records(b).find("OUT") != std::string::npos);

  LadderText wide = ParseLadder("A:P000 - - - - - - O:PO00", 8);
  wide.columns = 1'000'000;
  const auto w = Compile(wide);
  EXPECT_FALSE(w.ok);
  ASSERT_EQ(w.blocks.size(), 1u);
  EXPECT_EQ(w.blocks[0].errorId, kErrNotHere);  // outputs stand in column 16 at most
}

TEST(CompileBlockTest, ContactsWithDownLinesAreContacts) {
  // Kinds 6 and 8 are drawn as contacts; they are compiled as the contacts they show.
  const auto r = Compile("A:P002 #6:P000 #8:P001 - - - - O:PO00");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(Records(r.blocks[0]), "LD P002\nAND P000\nAND NOT P001\nOUT PO00\n");
  EXPECT_EQ(r.redrawn, 1);
}

}  // namespace
}  // namespace tavo::test
