// The clipboard text of a block of cells: what copy writes, what cut removes, and how
// a paste reads it back, including the malformed lines that end it.
#include <gtest/gtest.h>

#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/ClipboardText.h"

namespace tavo {
namespace {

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
  EXPECT_TRUE(text.starts_with("2\r\n\"FIRST\"\r\n\"_nc_\"\r\n")) << text;
  s.doc.SetLineComment(21, "KEPT");
  EXPECT_TRUE(PasteBlockText(s.doc, text, 1, 20));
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
  EXPECT_EQ(s.doc.GetCellCount(), 1);
  EXPECT_EQ(s.doc.FindLineComment(1), nullptr);
  EXPECT_NE(s.doc.FindLineComment(3), nullptr);
}

TEST(ClipboardText, PasteReadsLeniently) {
  struct Case {
    const char* text;
    bool toTheEnd;
    int cells;
  };
  const Case cases[] = {
      {"", true, 0},
      {"-1", true, 0},  // no line end: nothing
      {"-1\r\n0,0, 7,0,\"P000\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"", true, 0},  // last line without its end
      {"-1\n0,0,7,0,\"P000\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\n", true, 1},  // LF, no blanks
      {"-1\r\n 0 , 0 ,\t7 ,0 ,  \"A\",\"B\",\"C\",\"D\",\"E\"\r\n", false, 0},  // a blank where no pattern blank is
      {"-1\r\n0,0, 7,0,\"P000\",\"\",\"NULL\",\"NULL\",\"NULL\"\r\n1,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n",
       false, 0},  // an empty quoted field ends the paste
      {"-1\r\n1,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n0,0, 7,0,\"P0\",\"NULL\",\"NULL\"\r\n", false,
       1},  // the cells before a malformed line stay
      {"-1\r\n0,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n\r\n1,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n",
       true, 1},  // an empty line ends it
      {"-1\r\n99999999999,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n", false, 0},
      {"-1\r\n-5,0, 2,0,\"NULL\",\"NULL\",\"NULL\",\"NULL\",\"NULL\"\r\n", true, 0},  // outside the sheet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Sheet s;
    EXPECT_EQ(PasteBlockText(s.doc, c.text, 1, 1), c.toTheEnd);
    EXPECT_EQ(s.doc.GetCellCount(), c.cells);
  }
  Sheet s;
  EXPECT_TRUE(PasteBlockText(s.doc, "-1\r\n0,0, 7,0,\"NULL\",\"C\",\"NULL\",\"NULL\",\"NULL\"\r\n", 3, 4));
  ASSERT_NE(s.doc.FindCell(3, 4), nullptr);
  EXPECT_EQ(s.doc.FindCell(3, 4)->name, "");
  EXPECT_EQ(s.doc.FindCell(3, 4)->comment, "C");
  const std::string longField(kClipboardFieldBytes + 1, 'X');
  EXPECT_FALSE(PasteBlockText(s.doc, "-1\r\n0,0, 7,0,\"" + longField + "\",\"C\",\"NULL\",\"NULL\",\"NULL\"\r\n", 1, 1));
}

}  // namespace
}  // namespace tavo
