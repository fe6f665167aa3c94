// The compile run's effects on the document and the assembler, and the line packing.
#include <gtest/gtest.h>

#include "LadderText.h"
#include "compiler/CompileRun.h"
#include "model/CRivo5Doc.h"
#include "support/TestSupport.h"

namespace tavo::test {
namespace {

// One sheet's document set up in a temporary folder. A prompt records each message box, and a
// string sink collects the listing. The .seq is written beside p.tav in that folder.
struct Project {
  TempDir dir;
  CRivo5Doc doc;
  RecordingPrompt prompt;
  StringMnemonicSink sink;

  explicit Project(const std::string& sheet, int columns = 8) {
    doc.mnemonicLineWidth = 100;
    FillDocument(doc, ParseLadder(sheet, columns));
    doc.filePath = dir.File("p.tav");
    doc.projectFolder = dir.Path().string();
    doc.projectName = "p";
  }
  // Returns RunCompile's state. In these tests a clean compile gives 1, compile errors give 2, and
  // a .seq that cannot be opened gives 0.
  int Compile() { return RunCompile(doc, sink, prompt); }
};

// Once resolved, the word after the JMP code 43 holds 9. The unresolved jump in
// OnlyJumpErrorsStillWriteTheFile keeps 3 there instead.
TEST(CompileRunTest, SuccessMarksTheDocumentAndResolvesJumps) {
  Project r("A:P000 - - - - - - F:JMP:L1\nA:P001 - - - - - - O:PO00\nL:L1");
  // Clearing changed first shows that the compile itself sets it to 1.
  r.doc.changed = 0;
  EXPECT_EQ(r.Compile(), 1);
  EXPECT_EQ(r.doc.compiledState, CompiledState::Compiled);
  EXPECT_EQ(r.doc.changed, 1);
  EXPECT_TRUE(r.prompt.Ids().empty());  // not requested: no message box
  EXPECT_EQ(r.doc.compiledProgram.code,
            (std::vector<std::uint32_t>{1, 0, 43, 9, 1, 1, 11, 0x1600, 19, 9}));
  // The .seq uses CR LF line ends. An instruction that starts its own line after a rung's first
  // line is indented by one space.
  EXPECT_EQ(ReadAll(r.dir.File("p.seq")), "LD P000\r\n JMP *L1\r\nLD P001\r\n OUT PO00\r\n*L1\r\n");
}

TEST(CompileRunTest, UnwritableSeqFileChangesNothing) {
  Project r("A:P000 - - - - - - O:PO00");
  // The folder "missing" is never created, so the .seq beside p.tav cannot be opened.
  r.doc.filePath = r.dir.File("missing/p.tav");
  r.doc.compiledProgram.code = {7, 7};
  r.doc.compiledState = CompiledState::WithErrors;
  r.sink.text = "old";
  EXPECT_EQ(r.Compile(), 0);
  EXPECT_EQ(r.prompt.Ids(), std::vector<int>{23400});
  EXPECT_EQ(r.prompt.shown[0].text, r.dir.File("missing/p.seq") + " がオープンできません");
  // The earlier listing is emptied, while the code and the state keep the values set above.
  EXPECT_EQ(r.sink.text, "");
  EXPECT_EQ(r.doc.compiledProgram.code, (std::vector<std::uint32_t>{7, 7}));
  EXPECT_EQ(r.doc.compiledState, CompiledState::WithErrors);
}

// The middle rung's operand XYZ is refused, so only the first and third rungs' code remains.
// Message 23402 is shown, the listing names the place, and no .seq is written.
TEST(CompileRunTest, RefusedOperandTakesBackTheBlocksCode) {
  Project r("A:P000 - - - - - - O:PO00\nA:P001 A:XYZ - - - - - O:PO01\nA:P002 - - - - - - O:PO02");
  EXPECT_EQ(r.Compile(), 2);
  EXPECT_EQ(r.doc.compiledProgram.code, (std::vector<std::uint32_t>{1, 0, 11, 0x1600, 1, 2, 11, 0x1602}));
  EXPECT_NE(r.sink.text.find("1\x8d\x73\x81\x41" "2\x97\xf1"), std::string::npos);  // "1行、2列" in Shift-JIS
  EXPECT_EQ(r.prompt.Ids(), std::vector<int>{23402});
  EXPECT_FALSE(std::filesystem::exists(r.dir.File("p.seq")));
}

// A jump to an undefined label gives state 2 and message 23402, yet the .seq is still written.
TEST(CompileRunTest, OnlyJumpErrorsStillWriteTheFile) {
  Project r("A:P000 - - - - - - F:JMP:NOWHERE");
  r.doc.compileRequested = true;
  EXPECT_EQ(r.Compile(), 2);
  EXPECT_EQ(r.prompt.Ids(), std::vector<int>{23402});
  EXPECT_EQ(ReadAll(r.dir.File("p.seq")), "LD P000\r\n JMP *NOWHERE\r\n");
  // Not resolved: the jump keeps its own target word.
  EXPECT_EQ(r.doc.compiledProgram.code, (std::vector<std::uint32_t>{1, 0, 43, 3}));
}

// In these cases PackInstruction joins text onto pending with a space while the joined length
// stays below width. At the width, or for OUT and EDGE NOT, pending moves to finished and text
// starts a new pending line: indented by one space, except for END and labels such as "*L1".
TEST(CompileRunTest, PackInstructionWidthBoundary) {
  struct Case {
    std::string pending;
    std::string text;
    int width;
    bool finished;
    std::string pendingAfter;
  } cases[] = {
      {"LD P0001", "AND P002", 20, false, "LD P0001 AND P002"},     // 8 + 8 + 1 = 17 < 20
      {"LD P00001", "AND P0002", 20, false, "LD P00001 AND P0002"},  // 9 + 9 + 1 = 19 < 20: joins
      {"LD P000001", "AND P0002", 20, true, " AND P0002"},          // 10 + 9 + 1 = 20: new line
      {"", "LD P000", 20, false, "LD P000"},
      {"LD P000", "OUT PO00", 100, true, " OUT PO00"},
      {"LD P000", "END", 100, true, "END"},
      {"", "*L1", 100, true, "*L1"},
      {"LD P000", "EDGE", 100, false, "LD P000 EDGE"},
      {"LD P000", "EDGE NOT", 100, true, " EDGE NOT"},
  };
  for (const auto& c : cases) {
    std::string pending = c.pending, finished;
    int group = 0;
    // The return value tells whether a line was finished. group starts at 0 in every case.
    EXPECT_EQ(PackInstruction(c.text, c.width, group, pending, finished), c.finished) << c.pending << "|" << c.text;
    EXPECT_EQ(pending, c.pendingAfter) << c.pending << "|" << c.text;
    if (c.finished) {
      // A finished line is exactly the pending text from before the call.
      EXPECT_EQ(finished, c.pending);
    }
  }
}

// A line break in a line comment would put a line of its own into the .seq, which a
// rebuild reads as instructions: a rung injected through a comment.
TEST(CompileRunTest, LineCommentsReachTheSeqFileAsOneLine) {
  Project r("A:P000 - - - - - - O:PO00\nA:P001 - - - - - - O:PO01");
  r.doc.SetLineComment(1, "typed\r\nLD P009\n OUT PO09");
  // SetLineComment turns each CR and each LF into a space, so "\r\n" becomes two spaces and "\n "
  // becomes two spaces.
  EXPECT_EQ(r.doc.FindLineComment(1)->text, "typed  LD P009  OUT PO09") << "an edit cannot store a break";
  // A file may still hold one: "XX" becomes CR LF in the stored bytes.
  r.doc.SetLineComment(2, "fileXXLD P008XX OUT PO08");
  std::string bytes = r.doc.StoreToBytes();
  // Replacing "XX" in the stored bytes plants CR LF that an edit cannot store. The loader keeps
  // them, as the assertion below checks.
  for (size_t at; (at = bytes.find("XX")) != std::string::npos;) bytes.replace(at, 2, "\r\n");
  r.doc.LoadFromBytes(bytes);
  ASSERT_EQ(r.doc.FindLineComment(2)->text, "file\r\nLD P008\r\n OUT PO08");
  EXPECT_EQ(r.Compile(), 1);
  // Each comment follows " ; " on its rung's OUT line, with each CR and each LF written as a
  // space. This keeps one line per instruction in the .seq.
  EXPECT_EQ(ReadAll(r.dir.File("p.seq")),
            "LD P000\r\n OUT PO00 ; typed  LD P009  OUT PO09\r\n"
            "LD P001\r\n OUT PO01 ; file  LD P008   OUT PO08\r\n");
}

// A file may put a rung on any row: a JMP far down still finds its missing label.
TEST(CompileRunTest, AJumpOnAnyRowIsCheckedForItsLabel) {
  // A hand-built sheet whose single rung lies on row 16777217. The compiler reaches it only
  // through the ILadderSheet calls below.
  struct FarSheet : ILadderSheet {
    std::vector<CCell> cells = [] {
      std::vector<CCell> row{CCell(kContactA, 1, 16777217, "P000", "")};
      for (int c = 2; c < 8; ++c) row.emplace_back(kHorizontal, c, 16777217, "", "");
      row.emplace_back(kFunctionBox, 8, 16777217, "JMP", "", 1, "NOWHERE", "", "");
      return row;
    }();
    int CellCount() const override { return static_cast<int>(cells.size()); }
    const CCell* CellAt(int i) const override { return &cells[static_cast<size_t>(i)]; }
    const CCell* FindCell(int column, int row) const override {
      for (const auto& c : cells)
        if (c.column == column && c.row == row) return &c;
      // An empty position gives nullptr.
      return nullptr;
    }
    const std::string* LineComment(int) const override { return nullptr; }
    int OutputColumn() const override { return 8; }
  } sheet;
  CLadderCompiler compiler(sheet);
  compiler.CompileLadder();
  // The jump must be recorded even on such a far row.
  ASSERT_EQ(compiler.jumps.size(), 1u) << compiler.errorCount << " " << compiler.blocks.size();
  std::string listing;
  EXPECT_EQ(CheckJumps(sheet, compiler, listing), 1);
  // The listing holds 16777216, one less than the row the cells were built with.
  EXPECT_NE(listing.find("16777216"), std::string::npos) << listing;
}

}  // namespace
}  // namespace tavo::test
