// The monitor's watch list: which cells it watches, its 256 names, the value formats,
// and the refresh from the register memory.
#include <gtest/gtest.h>

#include "app/WatchList.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "runtime/RegisterMap.h"

namespace tavo {
namespace {

TEST(WatchList, ValuesInDecimalOrHexadecimal) {
  struct Case {
    std::int32_t value;
    bool hex;
    const char* text;
  };
  // -1 in hex shows all 32 bits. Hex text ends in H, even for zero.
  for (const Case& c : {Case{26, false, "26"}, Case{26, true, "1AH"}, Case{-1, true, "FFFFFFFFH"},
                        Case{-1, false, "-1"}, Case{0, true, "0H"}}) {
    EXPECT_EQ(FormatWatchValue(c.value, c.hex), c.text);
  }
}

TEST(WatchList, HoldsAtMost256NamesOfNineteenBytes) {
  WatchList list;
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(list.Add("N" + std::to_string(i), 1));
  // The 257th name is refused and leaves nothing behind: its state reads 0 and its text null.
  EXPECT_FALSE(list.Add("LATE", 1));
  EXPECT_EQ(list.StateOf("LATE"), 0);
  EXPECT_EQ(list.TextOf("LATE"), nullptr);
  EXPECT_EQ(list.StateOf("N255"), 1);
  list.Clear();
  // Names are cut to 19 bytes, so the 19-letter prefix finds this 23-letter name.
  list.Add("ABCDEFGHIJKLMNOPQRSTUVW", 1);
  EXPECT_EQ(list.StateOf("ABCDEFGHIJKLMNOPQRS"), 1);
}

TEST(WatchList, WatchesTheVisibleNamesAndRegisterOperands) {
  CRivo5Doc doc;
  doc.ladderColumnCount = 8;
  doc.WriteCell(kContactBOr, 1, 1, "L000", "", 0, "", "", "");
  doc.WriteCell(kHorizontal, 2, 1, "", "", 0, "", "", "");
  doc.WriteCell(kEdgeCell, 3, 1, "", "", 0, "", "", "");
  doc.WriteCell(kFunctionBox, 8, 1, "TIM", "", 2, "HT00", "100", "");
  doc.WriteCell(kKeepNotCoil, 8, 3, "L001", "", 0, "", "", "");   // one row past the visible ones
  doc.WriteCell(kContactA, 1, 4, "L002", "", 0, "", "", "");      // two rows past
  WatchList list;
  // Only the first three cells' names are watched. A contact name and a function box's register
  // operand count, but its constant 100 does not. The output one row past the visible ones is
  // watched, but the contact two rows past is not.
  BuildWatchList(list, doc, VisibleCells{0, 0, 9, 1});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_NE(list.TextOf("L000"), nullptr);
  EXPECT_NE(list.TextOf("HT00"), nullptr);
  EXPECT_EQ(list.TextOf("100"), nullptr);
  EXPECT_NE(list.TextOf("L001"), nullptr);
  EXPECT_EQ(list.TextOf("L002"), nullptr);
}

TEST(WatchList, RefreshReadsStatesAndValues) {
  CRivo5Doc doc;
  // Register names parse to addresses in the compiled program's memory. Refresh reads the bit for
  // L005 as a state and G001's value as hex text.
  doc.compiledProgram.memory.Set(ParseRegisterName("L005")->address, 1);
  doc.compiledProgram.memory.Set(ParseRegisterName("G001")->address, 26);
  WatchList list;
  list.Add("L005", 0);
  list.Add("G001", 0);
  // A name that parses to no register keeps its state and gets empty text.
  list.Add("NOTAREG", 7);
  list.Refresh(doc.compiledProgram, true);
  EXPECT_EQ(list.StateOf("L005"), 1);
  EXPECT_EQ(*list.TextOf("G001"), "1AH");
  EXPECT_EQ(list.StateOf("NOTAREG"), 7);
  EXPECT_EQ(*list.TextOf("NOTAREG"), "");
}

}  // namespace
}  // namespace tavo
