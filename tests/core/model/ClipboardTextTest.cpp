// The clipboard text of a block of cells: what copy writes, what cut removes, and how
// a paste reads it back, including the malformed lines that end it.
#include <gtest/gtest.h>

#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/ClipboardText.h"

namespace tavo {
namespace {

// An 8-column ladder with grid width 8, so a block from column 1 to 8 spans the whole width;
// KindAt gives 0 for an empty position.
struct Sheet {
  CRivo5Doc doc;
  Sheet() {
    doc.ladderColumnCount = 8;
    doc.gridWidth = 8;
  }
  int KindAt(int c, int r) const {
    const CCell* cell = doc.FindCell(c, r);
    return cell ? cell->kind : 0;
  }
};

TEST(ClipboardText, CopyWritesTheHeaderAndTheCellsColumnByColumn) {
  Sheet s;
  s.doc.WriteCell(kContactA, 2, 2, "P000", "START", 0, "", "", "");
  s.doc.WriteCell(kHorizontal, 2, 3, "", "", 0, "", "", "");
  s.doc.WriteCell(kFunctionBox, 3, 2, "MOV", "", 2, "1", "N000", "");
  EXPECT_FALSE(BlockHasCells(s.doc, {4, 1, 5, 9}));
  // Columns 2 to 3 are not the whole width, so the header is -1 and no line comments follow.
  // Positions are offsets from the block's corner, so the contact at 2,2 becomes 0,0. Cells go
  // column by column, and each empty text field is written as NULL.
  EXPECT_EQ(CopyBlockText(s.doc, {2, 2, 3, 3}),
            "-1\r\n"
            "0,0, 7,0,\"P000\",\"START\",\"NULL\",\"NULL\",\"NULL\"\r\n"
            "0,1, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n"
            "1,0, 12,2,\"MOV\",\"NULL\",\"1\",\"N000\",\"NULL\"\r\n");
}

TEST(ClipboardText, AWholeWidthBlockCarriesItsLineCommentsAndPastesThemBack) {
  Sheet s;
  s.doc.SetLineComment(5, "FIRST");
  s.doc.WriteCell(kContactB, 1, 5, "P001", "", 0, "", "", "");
  s.doc.WriteCell(kOutCoil, 8, 6, "PO00", "", 0, "", "", "", true);
  const std::string text = CopyBlockText(s.doc, {1, 5, 8, 6});
  // A whole-width block starts with its row count, 2, then one quoted comment per row, with _nc_
  // for row 6, which has none.
  EXPECT_TRUE(text.starts_with("2\r\n\"FIRST\"\r\n\"_nc_\"\r\n")) << text;
  s.doc.SetLineComment(21, "KEPT");
  // Pasting at row 20 puts FIRST on row 20, while the _nc_ row leaves row 21's own comment in
  // place. The result is the number of refused lines.
  EXPECT_EQ(PasteBlockText(s.doc, text, 1, 20), 0);
  EXPECT_EQ(s.doc.FindLineComment(20)->text, "FIRST");
  EXPECT_EQ(s.doc.FindLineComment(21)->text, "KEPT");
  EXPECT_EQ(s.KindAt(1, 20), kContactB);
  EXPECT_EQ(s.KindAt(8, 21), kOutCoil);
  // A pasted coil adds no connections to its left.
  EXPECT_EQ(s.KindAt(7, 21), 0);
}

TEST(ClipboardText, CutRemovesWhatItWrote) {
  Sheet s;
  s.doc.SetLineComment(1, "GONE");
  s.doc.SetLineComment(3, "STAYS");
  for (int c = 1; c <= 8; ++c) s.doc.WriteCell(kHorizontal, c, 1, "", "", 0, "", "", "");
  s.doc.WriteCell(kHorizontal, 1, 3, "", "", 0, "", "", "");
  const std::string text = CutBlockText(s.doc, {1, 1, 8, 2});
  EXPECT_TRUE(text.starts_with("2\r\n\"GONE\"\r\n\"_nc_\"\r\n"));
  // The cut takes the eight cells of row 1 and the GONE comment, leaving only the cell and the
  // comment of row 3.
  EXPECT_EQ(s.doc.GetCellCount(), 1);
  EXPECT_EQ(s.doc.FindLineComment(1), nullptr);
  EXPECT_NE(s.doc.FindLineComment(3), nullptr);
}

TEST(ClipboardText, PasteRefusesBadLinesAndGoesOn) {
  const std::string cell = "0,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n";
  const std::string next = "1,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n";
  struct Case {
    std::string text;
    int refused;
    int cells;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"-1", 0, 0},  // no line end: nothing
      {"-1\r\n0,0, 7,0,\"P000\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"", 0, 0},  // last line without its end
      {"-1\n0,0,7,0,\"P000\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\n", 0, 1},  // LF, no blanks
      {"-1\r\n 0 , 0 ,\t7 ,0 ,  \"A\",\"B\",\"C\",\"D\",\"E\"\r\n" + next, 1, 1},  // a blank where none may be
      {"-1\r\n0,0, 7,0,\"P000\",\"\",\"NULL\",\"NULL\",\"NULL\"\r\n" + next, 1, 1},  // an empty quoted field
      {"-1\r\n" + next + "0,0, 7,0,\"P0\",\"NULL\",\"NULL\"\r\n" + cell, 1, 2},  // cut short, and after it
      {"-1\r\n0,0, 7,0,\"P0000000000000\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n" + next, 1, 1},  // 13 bytes
      {"-1\r\n" + cell + "\r\n" + next, 0, 1},  // an empty line ends it
      {"-1\r\n99999999999,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n", 1, 0},
      {"-1\r\n-5,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n", 0, 0},  // outside the sheet
      {"2\r\n\"" + std::string(81, 'X') + "\"\r\n\"\"\r\n" + cell, 1, 1},  // an 81-byte line comment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Sheet s;
    // Each case pastes into an empty sheet at 1,1. A refused line is counted and skipped, while a
    // cell landing outside the sheet, like column -5 offset from column 1, is dropped without
    // being counted.
    EXPECT_EQ(PasteBlockText(s.doc, c.text, 1, 1), c.refused);
    EXPECT_EQ(s.doc.GetCellCount(), c.cells);
  }
  Sheet s;
  // A field holding NULL reads back as an empty text: the cell at offset 0,0 lands at 3,4 with no
  // name and the comment C.
  EXPECT_EQ(PasteBlockText(s.doc, "-1\r\n0,0, 7,0,\"NULL\",\"C\",\"NULL\",\"NULL\",\"NULL\"\r\n", 3, 4), 0);
  ASSERT_NE(s.doc.FindCell(3, 4), nullptr);
  EXPECT_EQ(s.doc.FindCell(3, 4)->name, "");
  EXPECT_EQ(s.doc.FindCell(3, 4)->comment, "C");
}

TEST(ClipboardText, AQuoteInATextStillPastes) {
  Sheet s;
  s.doc.WriteCell(kContactA, 1, 1, "P000", "say \"go\"", 0, "", "", "");
  s.doc.WriteCell(kContactA, 2, 1, "P001", "", 0, "", "", "");
  const std::string text = CopyBlockText(s.doc, {1, 1, 2, 1});
  Sheet other;
  EXPECT_EQ(PasteBlockText(other.doc, text, 1, 1), 0);
  ASSERT_NE(other.doc.FindCell(1, 1), nullptr);
  // After copy and paste, each quote in the comment comes back as a two-byte sequence, and the
  // cell after it still pastes.
  EXPECT_EQ(other.doc.FindCell(1, 1)->comment, "say \x81\x68go\x81\x68");
  EXPECT_NE(other.doc.FindCell(2, 1), nullptr);
}

}  // namespace
}  // namespace tavo
