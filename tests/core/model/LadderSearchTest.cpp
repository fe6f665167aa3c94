// Jump targets, the search order from the cursor, the replace checks and what a replace
// changes, over a small ladder whose cells lie on both sides of the cursors tried.
#include <gtest/gtest.h>

#include <sstream>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "model/LadderSearch.h"
#include "runtime/CRegisterTable.h"

namespace tavo {
namespace {

struct Ladder {
  CRivo5Doc doc;
  Ladder() {
    doc.ladderColumnCount = 12;
    doc.RegisterTable().LoadRegisterTableText("X???,1,R/W,000,FFF\r\nY???,1,R,000,FFF\r\nD???,32,R/W,000,FFF\r\n");
    doc.Comments().Add(CCmtStr("Y005", "lamp"));
    Put(kContactA, 8, 2, "X001", "old");
    Put(kContactB, 1, 5, "X001", "old");
    Put(kContactA, 5, 10, "X001", "old");
    Put(kContactA, 2, 12, "X001", "old");
    Put(kContactA, 6, 12, "X002", "");
    Put(kLabel, 1, 14, "X001", "");
    Put(kOutCoil, 12, 15, "X001", "old");
  }
  void Put(int kind, int column, int row, const char* name, const char* comment) {
    doc.WriteCell(kind, column, row, name, comment, 0, "", "", "", true);
  }
  std::string Position(int index) const {
    if (index < 0) return "none";
    const CCell* cell = doc.GetCellAt(index);
    return std::to_string(cell->column) + "," + std::to_string(cell->row);
  }
  std::string Sheet() const {
    std::ostringstream s;
    for (int i = 0; i < doc.GetCellCount(); ++i) {
      const CCell* c = doc.GetCellAt(i);
      s << c->column << ',' << c->row << ':' << c->kind << ':' << c->name << '/' << c->comment << ' ';
    }
    return s.str();
  }
};

TEST(LadderSearch, NextCellFromTheCursorWithoutWrapping) {
  Ladder l;
  struct Case {
    int column, row;
    SearchDirection direction;
    const char* name;
    const char* found;
  };
  const Case cases[] = {
      {5, 10, SearchDirection::Down, "X001", "2,12"},
      {5, 10, SearchDirection::Up, "X001", "1,5"},
      // From the last match down and the first up: the end is passed, nothing wraps.
      {12, 15, SearchDirection::Down, "X001", "none"},
      {8, 2, SearchDirection::Up, "X001", "none"},
      // No cell at the cursor: the scan runs over the whole list, and a cell of an
      // earlier row but a later column counts as below (and the reverse as above).
      {5, 11, SearchDirection::Down, "X001", "8,2"},
      {9, 11, SearchDirection::Down, "X001", "2,12"},
      {3, 3, SearchDirection::Up, "X001", "1,14"},
      {1, 1, SearchDirection::Up, "X001", "none"},
      // Labels and outputs are found like contacts; names compare exactly.
      {2, 12, SearchDirection::Down, "X001", "1,14"},
      {1, 1, SearchDirection::Down, "x001", "none"},
      {1, 1, SearchDirection::Down, "X00", "none"},
      {6, 12, SearchDirection::Up, "X002", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " " + c.name);
    EXPECT_EQ(l.Position(FindNextCell(l.doc, c.name, c.column, c.row, c.direction)), c.found);
  }
  CRivo5Doc empty;
  EXPECT_EQ(FindNextCell(empty, "X001", 1, 1, SearchDirection::Up), -1);
  EXPECT_EQ(FindNextCell(empty, "X001", 1, 1, SearchDirection::Down), -1);
}

TEST(LadderSearch, ReplaceCandidateIsTheFirstOfTheListAfterTheCursorByRowOrColumn) {
  Ladder l;
  // A cell of row 2 column 8 comes before one of row 12 when the cursor is on row 10 column 5.
  EXPECT_EQ(l.Position(FindReplaceCandidate(l.doc, "X001", 5, 10)), "8,2");
  EXPECT_EQ(l.Position(FindReplaceCandidate(l.doc, "X001", 9, 11)), "2,12");
  EXPECT_EQ(l.Position(FindReplaceCandidate(l.doc, "X001", 12, 15)), "none");
  EXPECT_EQ(l.Position(FindReplaceCandidate(l.doc, "X009", 1, 1)), "none");
}

TEST(LadderSearch, HistoryKeepsTenNamesOldestFirst) {
  SearchHistory h;
  for (const char* name : {"A", "B", "A", "C"}) h.Add(name);
  EXPECT_EQ(h.Entries()[0], "A");
  EXPECT_EQ(h.Entries()[1], "B");
  EXPECT_EQ(h.Entries()[2], "C");
  EXPECT_EQ(h.Entries()[3], "");
  for (const char* name : {"D", "E", "F", "G", "H", "I", "J"}) h.Add(name);
  EXPECT_EQ(h.Entries()[9], "J");
  h.Add("E");  // held already: nothing moves
  EXPECT_EQ(h.Entries()[0], "A");
  h.Add("K");  // the eleventh drops the oldest
  const std::array<std::string, 10> expected{"B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
  EXPECT_EQ(h.Entries(), expected);
}

TEST(LadderSearch, JumpTargetRows) {
  struct Case {
    int lastRow;
    JumpChoice choice;
    int given;
    int target;
  };
  const Case cases[] = {
      {40, JumpChoice::LastRow, 0, 39},   {40, JumpChoice::GivenRow, 500, 39}, {40, JumpChoice::GivenRow, 7, 7},
      {40, JumpChoice::GivenRow, 0, 0},   {40, JumpChoice::FirstRow, 30, 0},   {0, JumpChoice::LastRow, 0, 0},
      {0, JumpChoice::GivenRow, 9999, 0}, {1, JumpChoice::GivenRow, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastRow) + " " + std::to_string(static_cast<int>(c.choice)) + " " +
                 std::to_string(c.given));
    EXPECT_EQ(JumpTargetRow(c.lastRow, c.choice, c.given), c.target);
  }
}

TEST(LadderSearch, ReplaceChecksNameTheMessageAndTheField) {
  CRegisterTable registers;
  registers.LoadRegisterTableText("X???,1,R/W,000,FFF\r\nY???,1,R,000,FFF\r\nD???,32,R/W,000,FFF\r\n");
  struct Case {
    const char* find;
    const char* replacement;
    int searchMessage, replaceMessage, replaceField;
  };
  const Case cases[] = {
      {"", "X001", 41473, 41473, 0},      {"", "", 41473, 41473, 0},          {"X001", "", 41474, 41473, 1},
      {"X001", "D001", 0, 41476, 1},      {"X001", "Q001", 0, 41476, 1},      {"X001", "Y001", 0, 0, 0},
      {"ANY", "X002", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " -> " + c.replacement);
    EXPECT_EQ(CheckReplaceSearch(c.find, c.replacement).messageId, c.searchMessage);
    const ElementRefusal r = CheckReplaceNames(registers, c.find, c.replacement);
    EXPECT_EQ(r.refused, c.replaceMessage != 0);
    EXPECT_EQ(r.messageId, c.replaceMessage);
    EXPECT_EQ(r.field, c.replaceField);
    if (c.replaceMessage == 41476) {
      ASSERT_EQ(r.args.size(), 1u);
      EXPECT_EQ(std::get<std::string>(r.args[0]), c.replacement);
    }
  }
}

TEST(LadderSearch, SingleReplaceRenamesOnlyAMatchingCellOfANamedKind) {
  Ladder l;
  l.doc.SetModified(0);
  EXPECT_FALSE(ReplaceCell(l.doc, 1, 14, "X001", "Y005"));  // the label keeps its name
  EXPECT_FALSE(ReplaceCell(l.doc, 6, 12, "X001", "Y005"));  // another name
  EXPECT_FALSE(ReplaceCell(l.doc, 7, 7, "X001", "Y005"));   // no cell
  EXPECT_EQ(l.doc.changed, 0);
  const std::string before = l.Sheet();

  ASSERT_TRUE(ReplaceCell(l.doc, 1, 5, "X001", "Y005"));
  const CCell* cell = l.doc.FindCell(1, 5);
  EXPECT_EQ(cell->kind, int(kContactB));
  EXPECT_EQ(cell->name, "Y005");
  EXPECT_EQ(cell->comment, "lamp");
  EXPECT_EQ(l.doc.changed, 1);
  // An output is renamed where it stands: nothing fills the gap to its left.
  ASSERT_TRUE(ReplaceCell(l.doc, 12, 15, "X001", "X003"));
  EXPECT_EQ(l.doc.FindCell(12, 15)->comment, "");
  EXPECT_EQ(l.doc.FindCell(11, 15), nullptr);
  // Each single replace is one undo step.
  ASSERT_TRUE(l.doc.Undo());
  ASSERT_TRUE(l.doc.Undo());
  EXPECT_EQ(l.Sheet(), before);
}

TEST(LadderSearch, ReplaceAllRenamesEveryKindAsOneUndoStep) {
  Ladder l;
  l.doc.compiledState = CompiledState::Compiled;
  const std::string before = l.Sheet();
  EXPECT_EQ(ReplaceAllCells(l.doc, "X001", "Y005"), 6);
  EXPECT_EQ(l.doc.FindCell(1, 14)->name, "Y005");  // the label too
  EXPECT_EQ(l.doc.FindCell(12, 15)->comment, "lamp");
  EXPECT_EQ(l.doc.FindCell(6, 12)->name, "X002");
  EXPECT_EQ(l.doc.FindCell(11, 15), nullptr);
  EXPECT_EQ(l.doc.changed, 1);
  EXPECT_EQ(l.doc.compiledState, CompiledState::OutOfDate);
  ASSERT_TRUE(l.doc.Undo());
  EXPECT_EQ(l.Sheet(), before);

  l.doc.SetModified(0);
  EXPECT_EQ(ReplaceAllCells(l.doc, "X009", "Y005"), 0);
  EXPECT_EQ(l.doc.changed, 0);
}

}  // namespace
}  // namespace tavo
