/*
 * Runs a table of edits, each on a fresh CRivo5Doc, and checks several things through Describe:
 * the cells and line comments, the changed flag, the compiled state, the undo count, and that one
 * undo restores the state before the edit. Further tests cover cell lookup and the used-grid
 * bounds, how SetModified treats the compiled state, and how ApplyCommentToCells updates cells and
 * notifies observers. Put writes cells without the horizontal fill that a coil otherwise gets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/EditHistory.h"

namespace tavo {
namespace {

// "c,r,k c,r,k ..." for the cells in list order, then "| row:text ..." for the line comments.
std::string Describe(const CRivo5Doc& doc) {
  std::ostringstream s;
  for (int i = 0; i < doc.GetCellCount(); ++i) {
    const CCell* c = doc.GetCellAt(i);
    // The space goes only between cells, so an empty sheet describes as " |" and any line comments
    // follow after the bar.
    s << (i ? " " : "") << c->column << ',' << c->row << ',' << c->kind;
  }
  s << " |";
  for (const auto& lc : doc.LineComments()) s << ' ' << lc->row << ':' << lc->text;
  return s.str();
}

void Put(CRivo5Doc& doc, std::int32_t kind, int column, int row) {
  // noFill is set so a coil adds no horizontal cells; every cell gets the name X.
  doc.WriteCell(kind, column, row, "X", "", 0, "", "", "", /*noFill=*/true);
}

// modifies drives all three expectations at once: changed 1 or 0, OutOfDate or Compiled, and one
// more undo step or none.
struct EditCase {
  const char* what;
  std::function<void(CRivo5Doc&)> setup;
  std::function<void(CRivo5Doc&)> edit;
  std::string expected;
  bool modifies;
};

TEST(DocumentEdit, OperationsFollowTheirRules) {
  const EditCase cases[] = {
      {"coil fills horizontal lines up to the first occupied column",
       [](CRivo5Doc& d) { Put(d, kContactA, 9, 7); },
       [](CRivo5Doc& d) { d.WriteCell(kOutCoil, 12, 7, "Y", "", 0, "", "", ""); },
       "9,7,7 10,7,2 11,7,2 12,7,9 |", true},
      {"coil in an empty row fills to column 1",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { d.WriteCell(kKeepCoil, 4, 2, "Y", "", 0, "", "", ""); },
       "1,2,2 2,2,2 3,2,2 4,2,21 |", true},
      {"no fill leaves the row alone",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { d.WriteCell(kFunctionBox, 3, 1, "TIM", "", 2, "HT01", "10", "", true); },
       "3,1,12 |", true},
      {"a contact never fills",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { d.WriteCell(kContactA, 3, 1, "P000", "", 0, "", "", ""); },
       "3,1,7 |", true},
      {"writing over a cell replaces it in place",
       [](CRivo5Doc& d) { Put(d, kContactA, 2, 1); Put(d, kContactA, 3, 1); },
       [](CRivo5Doc& d) { Put(d, kContactB, 2, 1); },
       "2,1,13 3,1,7 |", true},
      {"column 13 of a 12-column project is refused",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { Put(d, kContactA, 13, 1); },
       " |", false},
      {"a row past the limit is refused",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { Put(d, kContactA, 1, 10001); },
       " |", false},
      {"column 0 is refused",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { Put(d, kContactA, 0, 1); },
       " |", false},
      {"cells are inserted in row-then-column order",
       [](CRivo5Doc& d) { Put(d, kContactA, 5, 2); Put(d, kContactA, 1, 3); },
       [](CRivo5Doc& d) { Put(d, kContactA, 7, 1); Put(d, kContactA, 6, 2); Put(d, kContactA, 2, 2); },
       "7,1,7 2,2,7 5,2,7 6,2,7 1,3,7 |", true},
      {"clear removes the cell",
       [](CRivo5Doc& d) { Put(d, kContactA, 1, 1); Put(d, kContactA, 2, 1); },
       [](CRivo5Doc& d) { d.ClearCell(1, 1); },
       "2,1,7 |", true},
      {"clear of an empty position changes nothing",
       [](CRivo5Doc& d) { Put(d, kContactA, 1, 1); },
       [](CRivo5Doc& d) { d.ClearCell(2, 1); },
       "1,1,7 |", false},
      {"insert cell moves the row's cells from the column on",
       [](CRivo5Doc& d) { Put(d, kContactA, 4, 3); Put(d, kContactA, 5, 3); Put(d, kContactA, 11, 3); Put(d, kContactA, 5, 4); },
       [](CRivo5Doc& d) { d.InsertCell(5, 3); },
       "4,3,7 6,3,7 12,3,7 5,4,7 |", true},
      {"insert cell into a full row does nothing",
       [](CRivo5Doc& d) { Put(d, kContactA, 5, 3); Put(d, kOutCoil, 12, 3); },
       [](CRivo5Doc& d) { d.InsertCell(5, 3); },
       "5,3,7 12,3,9 |", false},
      {"insert row moves cells and line comments down",
       [](CRivo5Doc& d) { Put(d, kContactA, 1, 1); Put(d, kContactA, 1, 2); d.SetLineComment(2, "b"); d.SetLineComment(1, "a"); },
       [](CRivo5Doc& d) { d.InsertRow(2); },
       "1,1,7 1,3,7 | 1:a 3:b", true},
      {"insert row is refused when the last row is in use",
       [](CRivo5Doc& d) { Put(d, kContactA, 1, 10000); },
       [](CRivo5Doc& d) { d.InsertRow(1); },
       "1,10000,7 |", false},
      {"delete row removes the row's cells and comment and moves the rest up",
       [](CRivo5Doc& d) {
         // Row 2 is full across all 12 columns, so deleting it must remove twelve cells as well as
         // the comment gone. The cell and comment of row 3 then move up to row 2.
         for (int c = 1; c <= 12; ++c) Put(d, kHorizontal, c, 2);
         Put(d, kContactA, 1, 1); Put(d, kContactA, 3, 3);
         d.SetLineComment(2, "gone"); d.SetLineComment(3, "c");
       },
       [](CRivo5Doc& d) { d.DeleteRow(2); },
       "1,1,7 3,2,7 | 2:c", true},
      {"delete row of an empty sheet does nothing",
       [](CRivo5Doc& d) { d.SetLineComment(1, "a"); d.SetModified(0); },
       [](CRivo5Doc& d) { d.DeleteRow(1); },
       " | 1:a", false},
      {"insert column drops column L and moves the rest right, in the given rows only",
       [](CRivo5Doc& d) {
         // InsertColumn(3, 10, 12) touches rows 10 to 12 only. The contact in column 3 moves to 4
         // and the coil in column 12 is dropped. The cell at 2,10 stays left of the insert, and
         // rows 9 and 13 keep both of their cells.
         for (int r = 9; r <= 13; ++r) { Put(d, kContactA, 3, r); Put(d, kOutCoil, 12, r); }
         Put(d, kContactA, 2, 10);
       },
       [](CRivo5Doc& d) { d.InsertColumn(3, 10, 12); },
       "3,9,7 12,9,9 2,10,7 4,10,7 4,11,7 4,12,7 3,13,7 12,13,9 |", true},
      {"insert column right of the output column is refused",
       [](CRivo5Doc& d) { Put(d, kOutCoil, 12, 1); },
       [](CRivo5Doc& d) { d.InsertColumn(13, 1, 1); },
       "12,1,9 |", false},
      {"delete column removes column c and moves the rest left, in the given rows only",
       [](CRivo5Doc& d) {
         // Columns 2 to 5 of rows 1 to 5 are filled. DeleteColumn(3, 1, 4) removes column 3 in
         // rows 1 to 4 and moves columns 4 and 5 to 3 and 4, while row 5 keeps all four cells.
         for (int r = 1; r <= 5; ++r) for (int c = 2; c <= 5; ++c) Put(d, kContactA, c, r);
       },
       [](CRivo5Doc& d) { d.DeleteColumn(3, 1, 4); },
       "2,1,7 3,1,7 4,1,7 2,2,7 3,2,7 4,2,7 2,3,7 3,3,7 4,3,7 2,4,7 3,4,7 4,4,7 2,5,7 3,5,7 4,5,7 5,5,7 |", true},
      {"delete column of an empty sheet does nothing",
       [](CRivo5Doc& d) { d.SetModified(0); },
       [](CRivo5Doc& d) { d.DeleteColumn(1, 1, 10); },
       " |", false},
      {"set line comment replaces, inserts in row order and keeps an empty text",
       [](CRivo5Doc& d) { d.SetLineComment(5, "e"); d.SetLineComment(2, "b"); },
       [](CRivo5Doc& d) { d.SetLineComment(3, "c"); d.SetLineComment(5, ""); },
       " | 2:b 3:c 5:", true},
      {"set line comment past the row limit is refused",
       [](CRivo5Doc&) {},
       [](CRivo5Doc& d) { d.SetLineComment(10001, "x"); },
       " |", false},
      {"delete line comment",
       [](CRivo5Doc& d) { d.SetLineComment(1, "a"); d.SetLineComment(2, "b"); },
       [](CRivo5Doc& d) { d.DeleteLineComment(1); },
       " | 2:b", true},
  };
  for (const auto& c : cases) {
    CRivo5Doc doc;
    c.setup(doc);
    // Both are reset after setup, so the flag and the state seen afterwards come from the edit
    // alone.
    doc.changed = 0;
    doc.compiledState = CompiledState::Compiled;
    const std::string before = Describe(doc);
    const size_t steps = doc.History().UndoCount();
    {
      // The inner scope ends the EditStep before any check, so the history counted below is the
      // one after the step.
      EditStep step(doc);
      c.edit(doc);
    }
    EXPECT_EQ(Describe(doc), c.expected) << c.what;
    EXPECT_EQ(doc.changed, c.modifies ? 1 : 0) << c.what;
    EXPECT_EQ(doc.compiledState, c.modifies ? CompiledState::OutOfDate : CompiledState::Compiled) << c.what;
    // The edit is one undo step, or none when it changed nothing.
    EXPECT_EQ(doc.History().UndoCount(), steps + (c.modifies ? 1 : 0)) << c.what;
    // Undo is tried only for edits that changed something, and it must bring back exactly what
    // Describe showed before.
    if (c.modifies && doc.Undo()) {
      EXPECT_EQ(Describe(doc), before) << c.what;
    }
  }
}

TEST(DocumentEdit, LookupsAndGridSize) {
  CRivo5Doc doc;
  // An empty document has last row 0, and GetCellAt gives null both for index 0 and for a negative
  // index.
  EXPECT_EQ(doc.GetLastRow(), 0);
  EXPECT_EQ(doc.GetCellAt(0), nullptr);
  EXPECT_EQ(doc.GetCellAt(-1), nullptr);
  Put(doc, kContactA, 5, 3);
  Put(doc, kContactA, 2, 3);
  Put(doc, kContactA, 12, 1);
  // Cells are kept row then column, so 12,1 comes first and 2,3 sits at index 1 even though it was
  // written after 5,3.
  EXPECT_EQ(doc.FindCellIndex(2, 3), 1);
  EXPECT_EQ(doc.FindCellIndex(3, 3), -1);
  EXPECT_EQ(doc.FindCell(5, 3), doc.GetCellAt(2));
  EXPECT_EQ(doc.FindCell(4, 3), nullptr);
  EXPECT_EQ(doc.GetLastRow(), 3);
  // The used bounds follow the cells, while gridWidth stays at the 12 default columns and
  // gridHeight at 10000 rows.
  EXPECT_EQ(doc.maxUsedColumn, 12);
  EXPECT_EQ(doc.maxUsedRow, 3);
  EXPECT_EQ(doc.gridWidth, 12);
  EXPECT_EQ(doc.gridHeight, 10000);
  doc.ClearCell(12, 1);
  // Clearing 12,1 drops the max column to the next highest, 5; clearing the last cells brings both
  // bounds back to 0.
  EXPECT_EQ(doc.maxUsedColumn, 5);
  doc.ClearCell(5, 3);
  doc.ClearCell(2, 3);
  EXPECT_EQ(doc.maxUsedColumn, 0);
  EXPECT_EQ(doc.maxUsedRow, 0);
}

TEST(DocumentEdit, SetModifiedClearsOnlyACurrentCompile) {
  CRivo5Doc doc;
  doc.compiledState = CompiledState::WithErrors;
  // WithErrors is left alone, but Compiled becomes OutOfDate even when the call clears changed.
  doc.SetModified(1);
  EXPECT_EQ(doc.compiledState, CompiledState::WithErrors);
  doc.compiledState = CompiledState::Compiled;
  doc.SetModified(0);
  EXPECT_EQ(doc.changed, 0);
  EXPECT_EQ(doc.compiledState, CompiledState::OutOfDate);
}

class HintRecorder : public IDocumentObserver {
 public:
  std::vector<int> hints;
  // Stores each hint as its int value, in order of arrival.
  void OnUpdate(UpdateHint hint) override { hints.push_back(static_cast<int>(hint)); }
};

TEST(DocumentEdit, ApplyCommentToCellsMatchesNamesExactlyAndBroadcasts) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "old", 0, "", "", "");
  doc.WriteCell(kContactB, 2, 1, "P000", "", 0, "", "", "");
  doc.WriteCell(kContactA, 3, 1, "P0000", "keep", 0, "", "", "");
  HintRecorder views;
  doc.AddObserver(&views);
  doc.changed = 0;
  // Names match exactly. Both P000 cells take the new comment whatever their kind, and the P0000
  // cell keeps its own.
  doc.ApplyCommentToCells(CCmtStr("P000", "\x8A\x4A\x8E\x6E"));
  EXPECT_EQ(doc.FindCell(1, 1)->comment, "\x8A\x4A\x8E\x6E");
  EXPECT_EQ(doc.FindCell(2, 1)->comment, "\x8A\x4A\x8E\x6E");
  EXPECT_EQ(doc.FindCell(3, 1)->comment, "keep");
  EXPECT_EQ(doc.changed, 1);
  doc.ApplyCommentToCells(CCmtStr("NONE", "x"));
  // Two hints of value 4 are recorded over the two calls, although the second call matches no
  // cell.
  EXPECT_EQ(views.hints, (std::vector<int>{4, 4}));
  doc.RemoveObserver(&views);
  doc.UpdateAllViews(UpdateHint::Full);
  // Once removed, the recorder gets nothing from UpdateAllViews.
  EXPECT_EQ(views.hints.size(), 2u);
}

}  // namespace
}  // namespace tavo
