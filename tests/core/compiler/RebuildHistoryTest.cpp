/*
 * Checks that rebuilding a ladder from mnemonic text is recorded as one undo step. Undo restores
 * the exact earlier sheet, with its contact and line comment, and redo restores the rebuilt sheet.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "model/EditHistory.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "support/SheetText.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

TEST(RebuildHistory, ARebuildIsOneStepThatGivesTheOldSheetBack) {
  CRivo5Doc doc;
  ASSERT_EQ(doc.RegisterTable().LoadRegisterTable(test::ResourcePath("RegPC.def")).code, 0);
  ASSERT_EQ(doc.InstructionTable().LoadInstructionTable(test::ResourcePath("FunPC.def")).code, 0);
  doc.WriteCell(kContactA, 5, 7, "P00F", "", 0, "", "", "");
  doc.SetLineComment(7, "old");
  const std::string before = test::SheetText(doc);
  // The step count is taken after the setup edits, so the check below allows exactly one more step
  // for the whole rebuild.
  const size_t steps = doc.History().UndoCount();

  test::TempDir dir;
  test::RecordingPrompt prompt;
  StringMnemonicSink sink;
  ASSERT_TRUE(RebuildLadder(doc, dir.Write("in.seq", "LD P000 OR P001\r\n OUT PO00\r\n"), prompt, sink));
  const std::string rebuilt = test::SheetText(doc);
  // Requiring a change keeps the undo comparison from passing on an unchanged sheet.
  ASSERT_NE(rebuilt, before);
  EXPECT_EQ(doc.History().UndoCount(), steps + 1);

  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(test::SheetText(doc), before);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(test::SheetText(doc), rebuilt);
}

}  // namespace
}  // namespace tavo
