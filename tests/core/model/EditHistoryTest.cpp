/*
 * Checks the sheet document's undo and redo history by comparing the sheet text after each Undo or
 * Redo with a snapshot taken when that state was current. A seeded generator of random edits
 * drives the main test, which keeps a list of snapshots and a position in it, and requires
 * UndoCount and RedoCount to match that position after every action. The other tests cover the
 * remaining behaviour of the history. These include grouping several edits into one step with
 * EditStep or BeginStep and EndStep, and edits that change nothing adding no step. They also cover
 * the kMaxSteps cap, a new edit emptying the redo list, and loading or clearing a project dropping
 * both lists. Undo and Redo must also mark the document modified, set it out of date and send one
 * full update to each observer.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "archive/Archive.h"
#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/EditHistory.h"
#include "model/ProjectFile.h"
#include "support/SheetText.h"

namespace tavo {
namespace {

// A sheet as a file may hold it: line comments out of row order, two on one row.
void LoadUntidySheet(CRivo5Doc& doc) {
  CellList::Items cells;
  cells.push_back(std::make_unique<CCell>(kContactA, 1, 2, "P000", "start"));
  cells.push_back(std::make_unique<CCell>(kOutCoil, 12, 2, "PO00", ""));
  cells.push_back(std::make_unique<CCell>(kContactB, 3, 6, "P001", ""));
  LineCommentList::Items comments;
  comments.push_back(std::make_unique<CLineCom>(6, "six"));
  comments.push_back(std::make_unique<CLineCom>(2, "two"));
  comments.push_back(std::make_unique<CLineCom>(6, "six again"));
  comments.push_back(std::make_unique<CLineCom>(9, "nine"));
  // The cell list and the line comment list are written first, then the remaining fields, all into
  // one archive that LoadFromBytes reads back as a whole file.
  ArchiveWriter ar;
  WriteCellList(ar, cells);
  WriteLineCommentList(ar, comments);
  for (int i = 0; i < 3; ++i) ar.WriteString("");
  ar.WriteI32(12);
  ar.WriteI32(20);
  CCompSeq().Store(ar);
  doc.LoadFromBytes(ar.Bytes());
  doc.RecomputeGridSize();
}

// The document edit table's operations at random places, on a small sheet so that
// edits meet each other, full rows and the row limit.
class RandomEdits {
 public:
  // Also becomes the document's rowLimit in the random test, so inserted rows soon reach the
  // limit.
  static constexpr int kRows = 14;
  // A fixed seed gives the same sequence of edits on every run, so a failing seed can be replayed.
  explicit RandomEdits(unsigned seed) : rng_(seed) {}

  // Returns whether the edit changed the sheet.
  bool Edit(CRivo5Doc& d, bool mayGroup = true) {
    // Columns 0 to 13 reach one column past each end of the 1 to 12 range the other tests use.
    const int column = Pick(0, 13);
    // Rows 0 to 15 likewise reach one row past each end of the 14 rows allowed.
    const int row = Pick(0, kRows + 1);
    static constexpr std::int32_t kKinds[] = {kContactA, kContactB,    kHorizontal, kVertical,  kOutCoil,
                                              kFunctionBox, kKeepCoil, kOutNotCoil, kContactAOr, kEdgeCell};
    static const char* const kNames[] = {"P000", "P001", "TIM"};
    static const char* const kTexts[] = {"", "a", "a longer comment of 24 b"};
    // Cases 0 and 1 both write a cell, so writes are twice as likely as the other edits. Values 11
    // and 12 open a group and are drawn only when mayGroup is true. Nested calls pass false, so a
    // group never opens another group.
    switch (Pick(0, mayGroup ? 12 : 10)) {
      case 0:
      case 1:
        // The kind, names, comment text and the int16 and bool arguments are all drawn at random,
        // so the same cell is often rewritten with different contents.
        return d.WriteCell(kKinds[Pick(0, 9)], column, row, kNames[Pick(0, 2)], kTexts[Pick(0, 2)],
                           static_cast<std::int16_t>(Pick(0, 2)), kNames[Pick(0, 2)], "10", "", Pick(0, 1) == 1);
      case 2:
        return d.ClearCell(column, row);
      case 3:
        return d.InsertCell(column, row);
      case 4:
        return d.InsertRow(row);
      case 5:
        return d.DeleteRow(row);
      case 6:
        // The last row ranges from row - 1 to row + 4; row - 1 gives a range that ends before it
        // starts.
        return d.InsertColumn(column, row, row + Pick(-1, 4));
      case 7:
        return d.DeleteColumn(column, row, row + Pick(-1, 4));
      case 8:
        return d.SetLineComment(row, kTexts[Pick(0, 2)]);
      case 9:
        return d.DeleteLineComment(row);
      case 10:
        return d.ApplyCommentToCells(CCmtStr(kNames[Pick(0, 2)], kTexts[Pick(0, 2)]));
      case 11:
        // Clears the sheet one time in six; otherwise control falls into the grouped edits below.
        if (Pick(0, 5) == 0) return d.ClearSheet();
        [[fallthrough]];
      default: {
        // A paste-like action: several edits as one step.
        EditStep step(d);
        bool changed = false;
        // Edit is called before the ||, so every nested edit runs even after one has already
        // changed the sheet. The step object closes when the block returns.
        for (int n = Pick(2, 5); n > 0; --n) changed = Edit(d, false) || changed;
        return changed;
      }
    }
  }

  // Both bounds are included, so Pick(0, 9) gives ten values. The method is public so the test can
  // draw undo and redo choices from the same seeded stream.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::mt19937 rng_;
};

TEST(EditHistory, UndoGivesBackEveryEarlierSheetAndRedoTheLaterOnes) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    CRivo5Doc doc;
    doc.rowLimit = RandomEdits::kRows;
    LoadUntidySheet(doc);
    RandomEdits edits(seed);
    // states[pos] is the sheet now; states after pos are the ones redo gives back.
    std::vector<std::string> states{test::SheetText(doc)};
    size_t pos = 0;
    for (int i = 0; i < 400; ++i) {
      // Undo and redo are each chosen one time in ten; the other eight values make an edit.
      const int action = edits.Pick(0, 9);
      if (action == 0) {
        // Undo must succeed exactly when an earlier state exists.
        ASSERT_EQ(doc.Undo(), pos > 0) << "seed " << seed << " action " << i;
        if (pos > 0) --pos;
      } else if (action == 1) {
        ASSERT_EQ(doc.Redo(), pos + 1 < states.size()) << "seed " << seed << " action " << i;
        if (pos + 1 < states.size()) ++pos;
      } else if (edits.Edit(doc)) {
        // Only an edit that changed the sheet cuts the redo states and appends a new one. For
        // example, pos 3 with six states becomes pos 4 with five, the last being the new sheet.
        states.resize(++pos);
        states.push_back(test::SheetText(doc));
      }
      ASSERT_EQ(test::SheetText(doc), states[pos]) << "seed " << seed << " action " << i;
      // The history must hold one undo step per state before pos and one redo step per state after
      // it.
      ASSERT_EQ(doc.History().UndoCount(), pos) << "seed " << seed << " action " << i;
      ASSERT_EQ(doc.History().RedoCount(), states.size() - 1 - pos) << "seed " << seed << " action " << i;
    }
    // Walks back to the loaded sheet, checking every snapshot on the way, then redoes to the end.
    while (pos > 0) {
      ASSERT_TRUE(doc.Undo());
      ASSERT_EQ(test::SheetText(doc), states[--pos]) << "seed " << seed;
    }
    EXPECT_FALSE(doc.CanUndo());
    while (doc.Redo()) ++pos;
    EXPECT_EQ(pos, states.size() - 1);
    EXPECT_EQ(test::SheetText(doc), states.back()) << "seed " << seed;
  }
}

TEST(EditHistory, EditsOverManyRowsComeBackWhole) {
  CRivo5Doc doc;
  for (int r = 1; r <= 120; ++r) {
    // Odd rows get every other column (1, 3 ... 11) and even rows all twelve, so column edits
    // shift cells differently from row to row.
    for (int c = 1; c <= 12; c += 1 + r % 2)
      doc.WriteCell(kContactA, c, r, "P" + std::to_string(r), "", 0, "", "", "", true);
    // Rows 7, 14 ... 119 get line comments, so row and column edits also move comments.
    if (r % 7 == 0) doc.SetLineComment(r, std::to_string(r));
  }
  const std::function<bool(CRivo5Doc&)> edits[] = {
      [](CRivo5Doc& d) { return d.DeleteColumn(1, 1, 120); },
      [](CRivo5Doc& d) { return d.InsertColumn(2, 10, 100); },
      [](CRivo5Doc& d) { return d.DeleteColumn(4, 3, 90); },
      [](CRivo5Doc& d) { return d.DeleteRow(7); },
      [](CRivo5Doc& d) { return d.InsertColumn(1, 1, 120); },
  };
  std::vector<std::string> states{test::SheetText(doc)};
  for (const auto& edit : edits) {
    // Each edit here must change the sheet, so each adds exactly one step to undo.
    ASSERT_TRUE(edit(doc));
    states.push_back(test::SheetText(doc));
  }
  // Undoes from the newest state down to the first, then redoes back up in the loop below.
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(test::SheetText(doc), states[i - 1]) << i;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(test::SheetText(doc), states[i]) << i;
  }
}

TEST(EditHistory, AStepUndoesEverythingItGroupsAtOnce) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
  const std::string before = test::SheetText(doc);
  {
    EditStep paste(doc);
    doc.WriteCell(kOutCoil, 12, 1, "PO00", "", 0, "", "", "");
    {
      EditStep inner(doc);  // joins the outer step
      doc.SetLineComment(1, "lamp");
      doc.InsertRow(1);
    }
    // Undo is refused while the outer step is still open.
    EXPECT_FALSE(doc.CanUndo());  // not while a step is open
    EXPECT_FALSE(doc.Undo());
    doc.DeleteColumn(5, 1, 3);
  }
  const std::string after = test::SheetText(doc);
  // One step for the write before the group and one for the whole group, nested step included.
  EXPECT_EQ(doc.History().UndoCount(), 2u);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(test::SheetText(doc), before);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(test::SheetText(doc), after);

  doc.BeginStep();
  doc.EndStep();
  // BeginStep followed by EndStep with nothing between them must not add a step.
  EXPECT_EQ(doc.History().UndoCount(), 2u) << "an empty step is no step";
  // The earlier Redo brought the last step back, so nothing remains to redo.
  EXPECT_TRUE(doc.CanRedo() == false);
}

TEST(EditHistory, EditsThatChangeNothingRecordNoStep) {
  struct Case {
    const char* what;
    std::function<bool(CRivo5Doc&)> edit;
  } cases[] = {
      {"clear an empty cell", [](CRivo5Doc& d) { return d.ClearCell(5, 5); }},
      {"write the cell that is there",
       [](CRivo5Doc& d) { return d.WriteCell(kContactA, 1, 1, "P000", "c", 0, "", "", ""); }},
      {"write a coil whose row is filled",
       [](CRivo5Doc& d) { return d.WriteCell(kOutCoil, 12, 1, "PO00", "", 0, "", "", ""); }},
      {"write past the columns", [](CRivo5Doc& d) { return d.WriteCell(kContactA, 13, 1, "P000", "", 0, "", "", ""); }},
      {"set the same line comment", [](CRivo5Doc& d) { return d.SetLineComment(1, "one"); }},
      {"delete a line comment that is not there", [](CRivo5Doc& d) { return d.DeleteLineComment(2); }},
      {"insert a cell into a full row", [](CRivo5Doc& d) { return d.InsertCell(3, 1); }},
      {"insert a cell right of the row's cells", [](CRivo5Doc& d) { return d.InsertCell(5, 3); }},
      {"insert a row below everything", [](CRivo5Doc& d) { return d.InsertRow(9); }},
      {"delete a row below everything", [](CRivo5Doc& d) { return d.DeleteRow(9); }},
      {"insert a column over no rows", [](CRivo5Doc& d) { return d.InsertColumn(3, 4, 3); }},
      {"insert a column in empty rows", [](CRivo5Doc& d) { return d.InsertColumn(3, 5, 8); }},
      {"delete a column in empty rows", [](CRivo5Doc& d) { return d.DeleteColumn(3, 5, 8); }},
      {"apply a comment the cells have", [](CRivo5Doc& d) { return d.ApplyCommentToCells(CCmtStr("P000", "c")); }},
  };
  for (const auto& c : cases) {
    CRivo5Doc doc;
    // Every case starts from the same fresh sheet, so one case cannot affect another.
    doc.WriteCell(kContactA, 1, 1, "P000", "c", 0, "", "", "");
    doc.WriteCell(kOutCoil, 12, 1, "PO00", "", 0, "", "", "");
    doc.WriteCell(kContactA, 2, 3, "P001", "", 0, "", "", "");
    doc.SetLineComment(1, "one");
    // Counted after the setup, so only a step added by the case itself would show.
    const size_t steps = doc.History().UndoCount();
    const std::string before = test::SheetText(doc);
    // Cleared so the check below sees only marks set by the case's own edit.
    doc.changed = 0;
    EXPECT_FALSE(c.edit(doc)) << c.what;
    EXPECT_EQ(test::SheetText(doc), before) << c.what;
    EXPECT_EQ(doc.History().UndoCount(), steps) << c.what;
    // Applying a comment entry marks the document modified whatever it changed.
    if (c.what != std::string("apply a comment the cells have")) {
      EXPECT_EQ(doc.changed, 0) << c.what;
    }
  }
}

TEST(EditHistory, KeepsTheNewestThousandSteps) {
  CRivo5Doc doc;
  std::vector<std::string> states{test::SheetText(doc)};
  // 1005 writes, each to a new place: column 1 + i % 12 and row 1 + i / 12, so rows 1 to 84 fill
  // up. Each write changes the sheet and so records a step.
  for (int i = 0; i < 1005; ++i) {
    ASSERT_TRUE(doc.WriteCell(kContactA, 1 + i % 12, 1 + i / 12, "P000", "", 0, "", "", ""));
    states.push_back(test::SheetText(doc));
  }
  EXPECT_EQ(doc.History().UndoCount(), EditHistory::kMaxSteps);
  while (doc.Undo()) {
  }
  // After undoing every kept step, the sheet is the state reached after the 1005 - kMaxSteps
  // oldest writes, which can no longer be undone.
  EXPECT_EQ(test::SheetText(doc), states[1005 - EditHistory::kMaxSteps]);
  EXPECT_EQ(doc.History().RedoCount(), EditHistory::kMaxSteps);
}

TEST(EditHistory, ANewEditEmptiesTheRedoList) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
  doc.WriteCell(kContactA, 2, 1, "P001", "", 0, "", "", "");
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_TRUE(doc.CanRedo());
  // Cell 2,1 is empty after the two undos, so this clear changes nothing.
  EXPECT_FALSE(doc.ClearCell(2, 1)) << "an edit that changes nothing keeps the redo list";
  EXPECT_TRUE(doc.CanRedo());
  doc.SetLineComment(4, "new");
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_FALSE(doc.Redo());
  // Only the new line comment is left to undo; the two undone writes are gone.
  EXPECT_EQ(doc.History().UndoCount(), 1u);
}

TEST(EditHistory, OpeningOrClearingTheProjectForgetsBothLists) {
  CRivo5Doc saved;
  saved.WriteCell(kContactA, 3, 3, "P000", "", 0, "", "", "");
  // A separate document saved to bytes, so loading them replaces the test document's sheet.
  const std::string bytes = saved.StoreToBytes();
  const std::function<void(CRivo5Doc&)> forgets[] = {
      [&](CRivo5Doc& d) { d.LoadFromBytes(bytes); },
      [](CRivo5Doc& d) { d.DeleteContents(); },
  };
  for (const auto& forget : forgets) {
    CRivo5Doc doc;
    doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    doc.WriteCell(kContactA, 2, 1, "P001", "", 0, "", "", "");
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.CanUndo() && doc.CanRedo());
    forget(doc);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.Undo());
  }
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
  // The bytes are not a readable archive, so the load throws before touching the history.
  EXPECT_THROW(doc.LoadFromBytes("bad"), ArchiveFormatError);
  EXPECT_TRUE(doc.CanUndo()) << "a file that could not be read leaves the document as it was";
}

class HintRecorder : public IDocumentObserver {
 public:
  std::vector<UpdateHint> hints;
  // Records every hint in the order it arrives.
  void OnUpdate(UpdateHint hint) override { hints.push_back(hint); }
};

TEST(EditHistory, UndoAndRedoMarkTheDocumentModifiedAndUpdateEveryView) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
  HintRecorder views;
  doc.AddObserver(&views);
  for (bool undo : {true, false}) {
    doc.changed = 0;
    // Reset before each call so the checks below see only what Undo or Redo set.
    doc.compiledState = CompiledState::Compiled;
    views.hints.clear();
    ASSERT_TRUE(undo ? doc.Undo() : doc.Redo());
    EXPECT_EQ(doc.changed, 1);
    EXPECT_EQ(doc.compiledState, CompiledState::OutOfDate);
    EXPECT_EQ(views.hints, std::vector<UpdateHint>{UpdateHint::Full});
  }
  views.hints.clear();
  // After the undo and the redo nothing is left to redo, and a refused Redo sends no update.
  EXPECT_FALSE(doc.Redo());
  EXPECT_TRUE(views.hints.empty());
  doc.RemoveObserver(&views);
}

TEST(EditHistory, ASheetReplacedWholeIsKeptOnceAndComesBackWhole) {
  CRivo5Doc doc;
  for (int r = 1; r <= 50; ++r) doc.WriteCell(kOutCoil, 12, r, "PO00", "", 0, "", "", "");
  doc.SetLineComment(7, "old");
  const std::string before = test::SheetText(doc);
  const size_t steps = doc.History().UndoCount();
  {
    EditStep rebuild(doc);
    doc.ClearCell(12, 50);  // taken back on the held sheet, not kept
    doc.ClearSheet();
    for (int r = 1; r <= 50; ++r) doc.WriteCell(kOutCoil, 12, r, "PO01", "", 0, "", "", "");
  }
  const std::string after = test::SheetText(doc);
  // The clear, the whole-sheet clear and the fifty writes count as one step.
  EXPECT_EQ(doc.History().UndoCount(), steps + 1);
  // Measured while the step holds what it needs to restore the old sheet.
  const size_t bytes = doc.History().ApproximateBytes();
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(test::SheetText(doc), before);
  // Undone, the step holds the rebuilt sheet instead: about the same size.
  EXPECT_LT(doc.History().ApproximateBytes(), bytes + bytes / 2);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(test::SheetText(doc), after);
}

}  // namespace
}  // namespace tavo
