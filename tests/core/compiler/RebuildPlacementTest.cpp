/*
 * Tests how the ladder rebuild places cells from mnemonic text on a 12-column sheet, gives
 * contacts and coils their comments, reports results through the prompt and sink, and replaces
 * earlier content. SetUp loads the register and instruction tables before each test. Rebuild
 * clears the recorded output, then writes the text to a temporary file and rebuilds from it. Cells
 * turns the sheet into a compact string, and the expectations compare against that string.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "comments/CCmt.h"
#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/TestSupport.h"
#include "text/Sjis.h"

namespace tavo {
namespace {

class RebuildPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Twelve columns fix the expected strings: outputs sit in column 12 and wires fill columns 2
    // to 11.
    doc.ladderColumnCount = 12;
    ASSERT_EQ(doc.RegisterTable().LoadRegisterTable(test::ResourcePath("RegPC.def")).code, 0);
    ASSERT_EQ(doc.InstructionTable().LoadInstructionTable(test::ResourcePath("FunPC.def")).code, 0);
  }
  bool Rebuild(const std::string& text) {
    // Clearing the sink and the recorded prompts makes each call's checks see only that call's
    // output, which the looping case table relies on.
    sink.Clear();
    prompt.shown.clear();
    return RebuildLadder(doc, dir.Write("in.seq", text), prompt, sink);
  }
  // "column,row,kind[,name]" for each cell that is not a plain wire, in list order,
  // and the wires as "column-column,row" runs.
  std::string Cells() const {
    std::ostringstream s;
    // A runStart of 0 means no wire run is open, which works because the expected cells number
    // columns from 1.
    int runStart = 0, runRow = 0, runEnd = 0;
    auto flush = [&] {
      if (runStart) s << runStart << '-' << runEnd << ',' << runRow << ",2 ";
      runStart = 0;
    };
    for (int i = 0; i < doc.GetCellCount(); ++i) {
      const CCell* c = doc.GetCellAt(i);
      // A wire joins the open run only on the same row and directly right of its end. For example,
      // wires at columns 2 through 11 of row 1 collapse to "2-11,1,2". A gap or a new row starts a
      // new run.
      if (c->kind == kHorizontal && runStart && c->row == runRow && c->column == runEnd + 1) {
        runEnd = c->column;
        continue;
      }
      // Any other cell closes the open run first, so a run never spans a non-wire cell.
      flush();
      if (c->kind == kHorizontal) {
        runStart = runEnd = c->column;
        runRow = c->row;
        continue;
      }
      s << c->column << ',' << c->row << ',' << c->kind;
      if (!c->name.empty()) s << ',' << c->name;
      s << ' ';
    }
    flush();
    std::string out = s.str();
    // Drops the space after the last entry; an empty sheet gives an empty string.
    if (!out.empty()) out.pop_back();
    return out;
  }

  CRivo5Doc doc;
  test::TempDir dir;
  test::RecordingPrompt prompt;
  StringMnemonicSink sink;
};

TEST_F(RebuildPlacementTest, PlacesCellsAsTheLadderWasDrawn) {
  struct Case {
    const char* what;
    const char* text;
    const char* cells;
  };
  // Every case rebuilds into the same document, and each rebuild replaces the whole sheet, so no
  // case sees cells from the one before.
  const Case cases[] = {
      {"one contact, one coil in 12 columns", "LD P000\r\n OUT PO00\r\n", "1,1,7,P000 2-11,1,2 12,1,9,PO00"},
      {"a second coil hangs below the first", "LD P000\r\n OUT PO00\r\n OUT PO01\r\n",
       "1,1,7,P000 2-11,1,2 12,1,9,PO00 1,2,4 2-11,2,2 12,2,9,PO01"},
      {"contacts in series", "LD P000 AND NOT P001 EDGE\r\n OUT NOT PO00\r\n",
       "1,1,7,P000 2,1,13,P001 3,1,18 4-11,1,2 12,1,20,PO00"},
      {"three alternatives stack one row each", "LD P000 OR P001 OR NOT P002\r\n KEEP PO00\r\n",
       "1,1,7,P000 2-11,1,2 12,1,21,PO00 1,2,11,P001 1,3,5,P002"},
      {"a parallel pair in series", "LD P000 LD P001 OR P002 AND LD\r\n OUT PO00\r\n",
       "1,1,7,P000 2,1,7,P001 3-11,1,2 12,1,9,PO00 1,2,4 2,2,11,P002"},
      {"an edge on the upper branch of a group joins after it", "LD P000 LD P001 EDGE OR P002 AND LD\r\n OUT PO00\r\n",
       "1,1,7,P000 2,1,7,P001 3,1,18 4-11,1,2 12,1,9,PO00 1,2,4 2,2,7,P002 3,2,10"},
      {"a series pair in parallel joins at its end", "LD P000 LD P001 AND P002 OR LD AND P003\r\n OUT PO00\r\n",
       "1,1,7,P000 2-2,1,2 3,1,7,P003 4-11,1,2 12,1,9,PO00 1,2,7,P001 2,2,11,P002"},
      {"boxes, labels and END", "*L1\r\nLD P000\r\n TIM HT01 100\r\n JMP *L1\r\nEND\r\n",
       "1,1,25,L1 1,2,7,P000 2-11,2,2 12,2,12,TIM 1,3,4 2-11,3,2 12,3,12,JMP 1-11,4,2 12,4,12,END"},
      {"a counter becomes its count rung and its reset rung", "LD P000 LD P001 CNT HC01 10\r\n",
       "1,1,7,P000 2-11,1,2 12,1,12,CNT 1,2,7,P001 2-11,2,2 12,2,12,RESET"},
  };
  for (const auto& c : cases) {
    // The case's description tags each failure, so a failing entry can be found in the loop.
    EXPECT_TRUE(Rebuild(c.text)) << c.what;
    EXPECT_EQ(Cells(), c.cells) << c.what;
  }
}

TEST_F(RebuildPlacementTest, ContactsAndCoilsTakeTheirComments) {
  doc.Comments().Add(CCmtStr("P000", "start"));
  doc.Comments().Add(CCmtStr("PO00", "lamp"));
  doc.Comments().Add(CCmtStr("HT01", "delay"));
  // One line holds a contact, a coil and a timer box; the box lands on row 2. The box takes no
  // comment, even though its operand HT01 has one, but it keeps both operands.
  ASSERT_TRUE(Rebuild("LD P000 OUT PO00 TIM HT01 5\r\n"));
  EXPECT_EQ(doc.FindCell(1, 1)->comment, "start");
  EXPECT_EQ(doc.FindCell(12, 1)->comment, "lamp");
  EXPECT_EQ(doc.FindCell(12, 2)->comment, "");
  EXPECT_EQ(doc.FindCell(12, 2)->operands[0], "HT01");
  EXPECT_EQ(doc.FindCell(12, 2)->operandCount, 2);
}

TEST_F(RebuildPlacementTest, ReportsSuccessOrTheFirstErrorWithItsLine) {
  EXPECT_TRUE(Rebuild("LD P000 OUT PO00\r\n"));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23106});
  EXPECT_EQ(sink.text, "");

  // The faulty OUT is on the third text line, so the message reports 0003. The block from the
  // first line, read before the error, stays placed.
  EXPECT_FALSE(Rebuild("LD P000 OUT PO00\r\nLD P001\r\n OUT N000\r\n"));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23107});
  EXPECT_EQ(sink.text, Utf8ToSjis("0003行のOUT命令の接点名が不正です\r\n"));
  // The blocks read before the error are placed.
  EXPECT_EQ(Cells(), "1,1,7,P000 2-11,1,2 12,1,9,PO00");
}

TEST_F(RebuildPlacementTest, FileThatCannotBeReadLeavesTheSheet) {
  ASSERT_TRUE(Rebuild("LD P000 OUT PO00\r\n"));
  sink.Clear();
  prompt.shown.clear();
  EXPECT_FALSE(RebuildLadder(doc, dir.File("missing.seq"), prompt, sink));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23107});
  EXPECT_EQ(sink.text, Utf8ToSjis("0000行のファイルが読めません\r\n"));
  EXPECT_EQ(Cells(), "1,1,7,P000 2-11,1,2 12,1,9,PO00");
}

TEST_F(RebuildPlacementTest, RebuildReplacesTheSheetAndItsLineComments) {
  // A contact at column 5, row 7 plus a line comment show that the rebuild drops both the old
  // cells and the old line comments.
  doc.WriteCell(kContactA, 5, 7, "P00F", "", 0, "", "", "");
  doc.SetLineComment(7, "old");
  ASSERT_TRUE(Rebuild("LD P000 OUT PO00\r\n"));
  EXPECT_EQ(Cells(), "1,1,7,P000 2-11,1,2 12,1,9,PO00");
  EXPECT_TRUE(doc.LineComments().empty());
}

}  // namespace
}  // namespace tavo
