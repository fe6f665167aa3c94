/*
 * Tests the project file and what surrounds it: the byte layout StoreToBytes writes and
 * LoadFromBytes reads, the open and save flow with the message id each failure shows, the
 * retained-data file beside the project, and the allowed column and width settings. AppFolder
 * gives each fixture a temporary application folder with the definition files and writes project
 * folders with a comment file. ImageWithCells builds file images by hand, so tests can feed cells
 * in any order or patch single bytes. RecordingPrompt collects shown messages and hands out queued
 * answers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "comments/CCmt.h"
#include "archive/Archive.h"
#include "model/CRivo5Doc.h"
#include "model/NewProject.h"
#include "model/ProjectFile.h"
#include "support/TestSupport.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

using test::ReadAll;
using test::RecordingPrompt;
using test::ResourcePath;
using test::TempDir;

std::string Hex(std::string_view b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

// One "column,row:name " entry per cell in list order, each ending in a space.
std::string Cells(const CRivo5Doc& doc) {
  std::string s;
  for (int i = 0; i < doc.GetCellCount(); ++i) {
    const CCell* c = doc.GetCellAt(i);
    s += std::to_string(c->column) + "," + std::to_string(c->row) + ":" + c->name + " ";
  }
  return s;
}

// An application folder with the default definition files.
class AppFolder {
 public:
  AppFolder() {
    for (const char* f : {"RegPC.def", "FunPC.def", "CmtPC.CMT"})
      std::filesystem::copy_file(ResourcePath(f), dir.File(f));
  }
  std::string Path() const { return dir.Path().string(); }
  std::string File(const std::string& name) const { return dir.File(name); }
  // Every document opened in these tests reads its definitions from here; without FunPC.def the
  // open fails with 23002.
  void Prepare(CRivo5Doc& doc) const { doc.definitionFolder = Path(); }
  // A project folder with a comment file and the given project file bytes.
  std::string WriteProject(const std::string& name, const std::string& bytes, bool withComments = true) const {
    // The comment file holds one entry, P000 with text start, which the open test looks up.
    if (withComments) dir.Write(name + "/CmtPC.cmt", "P000,start\r\n");
    return dir.Write(name + "/" + name + ".tav", bytes);
  }

  TempDir dir;
};

// A project image with the given cells (any positions, any order).
std::string ImageWithCells(const std::vector<CCell>& cells, int ladderColumns = 12) {
  // Cells are written in the given order, unsorted and duplicates included, which leaves the
  // ordering to the load.
  CellList::Items items;
  for (const auto& c : cells) items.push_back(std::make_unique<CCell>(c));
  ArchiveWriter ar;
  WriteCellList(ar, items);
  WriteLineCommentList(ar, {});
  ar.WriteString("");
  ar.WriteString("");
  ar.WriteString("");
  // Ladder columns, then a width of 100, then the program from a default CCompSeq, in the same
  // order the empty-project layout shows.
  ar.WriteI32(ladderColumns);
  ar.WriteI32(100);
  CCompSeq program;
  program.Store(ar);
  return ar.TakeBytes();
}

// A document with a bit of everything the file holds.
void FillRichProject(CRivo5Doc& doc) {
  // Column 16 of a 16-column ladder is used. The 254- and 255-byte comments sit on each side of
  // the one-byte length limit, so both string length forms get stored.
  doc.ladderColumnCount = 16;
  doc.mnemonicLineWidth = 256;
  doc.reservedText = "keep";
  doc.creationFolder = "/x/A/";
  doc.commentFilePath = "/x/A/CmtPC.cmt";
  doc.WriteCell(kContactA, 1, 1, "P000", "\x8A\x4A\x8E\x6E", 0, "", "", "");
  doc.WriteCell(kFunctionBox, 16, 1, "TIM", "", 2, "HT01", "100", "");
  doc.WriteCell(kContactB, 3, 2, "R001", std::string(255, 'c'), 0, "", "", "");
  doc.WriteCell(kOutCoil, 16, 2, "L000", std::string(254, 'd'), 0, "", "", "");
  doc.SetLineComment(1, std::string(85, 'L'));
  doc.SetLineComment(3, "");
  doc.compiledProgram.code = {1, 2, 0xFFFFFFFFu, 0x10005};
  doc.compiledProgram.boardSettings[3].deviceName = "DIO";
  doc.compiledProgram.boardSettings[3].groups[2] = {1, 2, 3, 4};
}

TEST(ProjectFile, EmptyProjectLayout) {
  CRivo5Doc doc;
  std::string bytes = doc.StoreToBytes();
  // Two empty lists, three empty strings, 12 columns, width 10, then the program.
  EXPECT_EQ(Hex(bytes.substr(0, 15)), "00000000000000" "0C000000" "0A000000");
  ArchiveWriter program;
  doc.compiledProgram.Store(program);
  EXPECT_EQ(bytes.substr(15), program.Bytes());
}

TEST(ProjectFile, ObjectTagsCountOverTheWholeFile) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "A", "", 0, "", "", "");
  doc.WriteCell(kContactA, 2, 1, "B", "", 0, "", "", "");
  doc.WriteCell(kContactA, 3, 1, "C", "", 0, "", "", "");
  doc.SetLineComment(1, "x");
  doc.SetLineComment(2, "y");
  std::string b = doc.StoreToBytes();
  // Kind 7, column 1 and row 1 as 32-bit values, then the name A with a one-byte length, an empty
  // comment, a 16-bit zero and three empty operands, 20 bytes in all.
  const std::string cellBody = "07000000" "01000000" "01000000" "0141" "00" "0000" "000000";
  // Count 3, the new-class tag with "CCell", then 0x8001 for the next cells.
  EXPECT_EQ(Hex(b.substr(0, 2)), "0300");
  EXPECT_EQ(Hex(b.substr(2, 11)), "FFFF01000500" + Hex("CCell"));
  EXPECT_EQ(Hex(b.substr(13, cellBody.size() / 2)), cellBody);
  // The 2-byte count, the 11-byte first tag and the 20-byte body put the second tag at byte 33,
  // and the lists at 33 + 2 × 22 = 77.
  size_t second = 13 + cellBody.size() / 2;
  EXPECT_EQ(Hex(b.substr(second, 2)), "0180");
  EXPECT_EQ(Hex(b.substr(second + 2 + cellBody.size() / 2, 2)), "0180");
  // "CLineCom" is the fifth index: class 1, three cells, then it.
  size_t lists = second + 2 * (2 + cellBody.size() / 2);
  EXPECT_EQ(Hex(b.substr(lists, 16)), "0200" "FFFF01000800" + Hex("CLineCom"));
  // The first line comment is row 1 as 32 bits and the text x with a one-byte length; the next
  // one's tag is then the reference 0x8005.
  EXPECT_EQ(Hex(b.substr(lists + 16, 6)), "01000000" "0178");
  EXPECT_EQ(Hex(b.substr(lists + 22, 2)), "0580");
}

TEST(ProjectFile, RoundTripIsByteIdentical) {
  CRivo5Doc doc;
  FillRichProject(doc);
  doc.compiledState = CompiledState::Compiled;
  std::string bytes = doc.StoreToBytes();
  CRivo5Doc back;
  back.LoadFromBytes(bytes);
  // Storing the loaded document gives back every byte, including the 85-byte and the empty line
  // comment and the board settings.
  EXPECT_EQ(back.StoreToBytes(), bytes);
  EXPECT_EQ(back.compiledState, CompiledState::Compiled);
  EXPECT_EQ(back.ladderColumnCount, 16);
  EXPECT_EQ(back.reservedText, "keep");
  EXPECT_EQ(back.FindLineComment(1)->text.size(), 85u);
  EXPECT_EQ(back.FindCell(16, 1)->operands[1], "100");
  EXPECT_EQ(back.compiledProgram.boardSettings[3], doc.compiledProgram.boardSettings[3]);
}

TEST(ProjectFile, CompiledStateTravelsInBoardOnesMark) {
  for (auto [state, mark, reopened] : {std::tuple{1, 1, 1}, {2, 0, 0}, {0, 0, 0}}) {
    CRivo5Doc doc;
    doc.compiledState = static_cast<CompiledState>(state);
    std::string bytes = doc.StoreToBytes();
    // Storing writes the mark into the document's own board 0 settings: 1 for state 1, 0 for
    // states 2 and 0. Only mark 1 reopens as state 1.
    EXPECT_EQ(doc.compiledProgram.boardSettings[0].compiledMark, mark);
    CRivo5Doc back;
    back.LoadFromBytes(bytes);
    EXPECT_EQ(back.compiledState, static_cast<CompiledState>(reopened)) << state;
  }
}

TEST(ProjectFile, EveryTruncationIsAFormatErrorAndLeavesTheDocumentAlone) {
  CRivo5Doc doc;
  FillRichProject(doc);
  std::string bytes = doc.StoreToBytes();
  CRivo5Doc target;
  target.WriteCell(kContactA, 1, 1, "KEEP", "", 0, "", "", "");
  target.compiledProgram.code = {7};
  // Each prefix from 0 bytes to one short of the image fails. Afterwards the target still has only
  // its KEEP cell and code {7}, so no failed load changed it.
  for (size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_THROW(target.LoadFromBytes(std::string_view(bytes).substr(0, n)), ArchiveFormatError) << n;
  }
  EXPECT_EQ(Cells(target), "1,1:KEEP ");
  EXPECT_EQ(target.compiledProgram.code, std::vector<std::uint32_t>{7});
}

TEST(ProjectFile, BadImagesAreFormatErrors) {
  std::string good = ImageWithCells({CCell(kContactA, 1, 1, "A", "")});
  // Overwrites the good image at a byte offset: the count is at 0, the tag at 2, its schema at 4
  // and the class name at 6.
  auto patched = [&](size_t at, std::string_view with) {
    std::string b = good;
    b.replace(at, with.size(), with);
    return b;
  };
  struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong class name", patched(6, "CLine")},
      {"wrong schema", patched(4, std::string("\x02\x00", 2))},
      {"null tag", patched(2, std::string("\x00\x00", 2))},
      {"tag to an unknown class", patched(2, "\x09\x80")},
      {"huge cell count", patched(0, "\xFE\xFF")},
      {"huge 32-bit count", std::string("\xFF\xFF\xFF\xFF\xFF\x0F", 6) + good.substr(2)},
      {"line comment list holding a cell", [&] {
         // An empty cell list, then a line comment list of one entry whose tag names CCell.
         ArchiveWriter ar;
         ar.WriteCount(0);
         ar.WriteCount(1);
         ar.WriteObjectTag("CCell");
         return ar.TakeBytes() + good.substr(4);
       }()},
      {"empty file", ""},
  };
  // FEFF is a count of 0xFFFE cells with one present. The 32-bit case escapes with FFFF before a
  // count of 0x0FFFFFFF.
  for (const auto& c : cases) {
    CRivo5Doc doc;
    EXPECT_THROW(doc.LoadFromBytes(c.bytes), ArchiveFormatError) << c.what;
  }
}

TEST(ProjectFile, CellsOutOfOrderOrSharingAPositionAreOrderedFirstKept) {
  CRivo5Doc doc;
  doc.LoadFromBytes(ImageWithCells({CCell(kContactA, 2, 2, "first", ""), CCell(kContactA, 5, 1, "b", ""),
                                    CCell(kContactA, 2, 2, "second", ""), CCell(kContactA, 1, 2, "a", "")}));
  // The load orders by row then column and keeps the first read of two cells at 2,2.
  EXPECT_EQ(Cells(doc), "5,1:b 1,2:a 2,2:first ");
}

class DocumentFile : public ::testing::Test {
 protected:
  AppFolder app;
  RecordingPrompt prompt;
  CRivo5Doc doc;
  void SetUp() override { app.Prepare(doc); }
};

TEST_F(DocumentFile, OpenSetsPathsAndGridFromTheFile) {
  struct {
    std::vector<CCell> cells;
    int width;
    int maxColumn;
  } cases[] = {
      {{CCell(kContactA, 20, 3, "far", "")}, 16, 20},
      {{CCell(kContactA, 5, 3, "near", "")}, 12, 5},
  };
  // A cell in column 20 widens the grid to 16, while one in column 5 keeps the image's 12; the max
  // used column follows the cell either way.
  for (const auto& c : cases) {
    std::string path = app.WriteProject("P", ImageWithCells(c.cells));
    CRivo5Doc d;
    app.Prepare(d);
    ASSERT_TRUE(d.OnOpenDocument(path, prompt));
    EXPECT_EQ(d.gridWidth, c.width);
    EXPECT_EQ(d.maxUsedColumn, c.maxColumn);
    EXPECT_EQ(d.maxUsedRow, 3);
    EXPECT_EQ(d.projectName, "P");
    EXPECT_EQ(d.projectFolder, app.File("P"));
    EXPECT_EQ(d.filePath, path);
    EXPECT_EQ(d.commentFileName, "CmtPC.cmt");
    EXPECT_EQ(d.changed, 0);
    EXPECT_EQ(d.Comments().Lookup("P000"), "start");
  }
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DocumentFile, CompiledProjectStaysCompiledAfterSaveAndReopen) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  ASSERT_TRUE(doc.OnOpenDocument(path, prompt));
  doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
  doc.compiledState = CompiledState::Compiled;
  // Saving clears changed but keeps Compiled, so the reopened file is Compiled too.
  ASSERT_TRUE(doc.OnSaveDocument(doc.filePath, prompt));
  EXPECT_EQ(doc.changed, 0);
  EXPECT_EQ(doc.compiledState, CompiledState::Compiled);
  CRivo5Doc back;
  app.Prepare(back);
  ASSERT_TRUE(back.OnOpenDocument(path, prompt));
  EXPECT_EQ(back.compiledState, CompiledState::Compiled);
  EXPECT_EQ(Cells(back), "1,1:P000 ");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DocumentFile, MissingCommentFileShows23006OnceAndOpens) {
  std::string path = app.WriteProject("P", ImageWithCells({CCell(kContactA, 1, 1, "A", "")}), false);
  ASSERT_TRUE(doc.OnOpenDocument(path, prompt));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23006});
  EXPECT_EQ(doc.Comments().GetCount(), 0);
  EXPECT_EQ(doc.GetCellCount(), 1);
}

TEST_F(DocumentFile, OpenFailuresShowOneMessage) {
  // Count 1, then a tag referring to class 9, which no earlier tag defined.
  std::string bad = app.WriteProject("Bad", "\x01\x00\x09\x80");
  std::string notThere = app.File("Nope/Nope.tav");
  struct {
    std::string path;
    int id;
  } cases[] = {{bad, 61728}, {notThere, 61858}, {app.Path(), 61859}};
  for (const auto& c : cases) {
    RecordingPrompt p;
    CRivo5Doc d;
    app.Prepare(d);
    EXPECT_FALSE(d.OnOpenDocument(c.path, p)) << c.path;
    ASSERT_EQ(p.Ids(), std::vector<int>{c.id}) << c.path;
    // 61858 and 61859 carry the path as their first argument; 61728 is not checked for one.
    if (c.id != 61728) {
      EXPECT_EQ(std::get<std::string>(p.shown[0].args.at(0)), c.path);
    }
  }
}

TEST_F(DocumentFile, MissingDefinitionFileFailsTheOpen) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  std::filesystem::remove(app.File("FunPC.def"));
  EXPECT_FALSE(doc.OnOpenDocument(path, prompt));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23002});
}

TEST_F(DocumentFile, FailedSaveKeepsTheOldFileAndTheDocument) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  ASSERT_TRUE(doc.OnOpenDocument(path, prompt));
  doc.WriteCell(kContactA, 1, 1, "A", "", 0, "", "", "");
  // A folder where the file should go: the rename over it fails.
  std::string blocked = app.File("P/blocked.tav");
  std::filesystem::create_directory(blocked);
  // Saving onto a folder shows 61859, and into a missing folder 61858. Neither failure changes the
  // changed flag, the path name or the file on disk.
  EXPECT_FALSE(doc.OnSaveDocument(blocked, prompt));
  EXPECT_FALSE(doc.OnSaveDocument(app.File("NoFolder/P.tav"), prompt));
  EXPECT_EQ(prompt.Ids(), (std::vector<int>{61859, 61858}));
  EXPECT_EQ(doc.changed, 1);
  EXPECT_EQ(doc.pathName, path);
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(ReadAll(path), ImageWithCells({}));
  // No temporary file is left in the project folder.
  for (const auto& e : std::filesystem::directory_iterator(app.File("P")))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(DocumentFile, SaveAsChangesThePathNameOnly) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  ASSERT_TRUE(doc.OnOpenDocument(path, prompt));
  std::string other = app.File("P/Other.tav");
  ASSERT_TRUE(doc.OnSaveDocument(other, prompt));
  // Save-as moves pathName and the title to the new file, while filePath, set by the open, stays
  // put.
  EXPECT_EQ(doc.pathName, other);
  EXPECT_EQ(doc.filePath, path);
  EXPECT_EQ(doc.GetTitle(), "Other.tav");
}

TEST_F(DocumentFile, SaveModifiedAsksWhenChanged) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  struct {
    PromptAnswer answer;
    bool result;
    bool saved;
  } cases[] = {{PromptAnswer::Cancel, false, false}, {PromptAnswer::No, true, false}, {PromptAnswer::Yes, true, true}};
  for (const auto& c : cases) {
    RecordingPrompt p;
    CRivo5Doc d;
    app.Prepare(d);
    ASSERT_TRUE(d.OnOpenDocument(path, p));
    d.WriteCell(kContactA, 1, 1, "A", "", 0, "", "", "");
    p.answers.push_back(c.answer);
    // The question is 61699 with the file title as argument. Cancel returns false, No returns true
    // without saving, and Yes saves and clears changed.
    EXPECT_EQ(d.SaveModified(p), c.result);
    ASSERT_EQ(p.Ids(), std::vector<int>{61699});
    EXPECT_EQ(std::get<std::string>(p.shown[0].args.at(0)), "P.tav");
    EXPECT_EQ(ReadAll(path) != ImageWithCells({}), c.saved);
    EXPECT_EQ(d.changed, c.saved ? 0 : 1);
    std::filesystem::remove(path);
    app.WriteProject("P", ImageWithCells({}));
  }
  CRivo5Doc unchanged;
  app.Prepare(unchanged);
  ASSERT_TRUE(unchanged.OnOpenDocument(path, prompt));
  EXPECT_TRUE(unchanged.SaveModified(prompt));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DocumentFile, SaveModifiedFailsWhenTheSaveFailsAndWritesAChangedCommentTable) {
  std::string path = app.WriteProject("P", ImageWithCells({}));
  ASSERT_TRUE(doc.OnOpenDocument(path, prompt));
  doc.WriteCell(kContactA, 1, 1, "A", "", 0, "", "", "");
  // The second argument takes the place of the save; when it reports failure, SaveModified returns
  // false.
  EXPECT_FALSE(doc.SaveModified(prompt, [] { return false; }));
  doc.changed = 0;
  doc.Comments().Add(CCmtStr("X000", "new"));
  // With the document unchanged, a changed comment table alone makes SaveModified write the
  // comment file, X000 after P000.
  doc.Comments().changed = 1;
  EXPECT_TRUE(doc.SaveModified(prompt));
  EXPECT_EQ(ReadAll(app.File("P/CmtPC.cmt")), "P000,start\r\nX000,new\r\n");
}

TEST(RetainedFile, NameComesFromTheProjectFileName) {
  struct {
    const char* project;
    const char* retained;
  } cases[] = {{"/a/abc.tav", "/a/abc.dum"},
               {"/a.b/abc", "/a.b/abc.dum"},
               {"/a/abc.x.tav", "/a/abc.x.dum"},
               {"/a/.tav", "/a/.dum"},
               {"", ""}};
  for (const auto& c : cases) {
    CRivo5Doc doc;
    doc.filePath = c.project;
    // The last extension of the file name becomes .dum, or .dum is added when there is none. A dot
    // in a folder name doesn't count, and an empty path stays empty.
    EXPECT_EQ(doc.RetainedFilePath(), c.retained) << c.project;
  }
}

TEST(RetainedFile, ShortFileFillsOnlyWhatItCovers) {
  TempDir dir;
  CRivo5Doc doc;
  doc.filePath = dir.File("P.tav");
  std::string bytes;
  // 25 four-byte values alternating 0 and 1 cover bits 0 to 24: bit 0x17 (23) reads 1 and bit 0x18
  // (24) reads 0. Data word 0 lies past these 100 bytes and keeps its 77.
  for (int i = 0; i < 25; ++i) bytes += std::string{static_cast<char>(i % 2), 0, 0, 0};
  dir.Write("P.dum", bytes);
  doc.compiledProgram.SetRetainedData(0, 77);
  ASSERT_TRUE(doc.LoadRetained());
  EXPECT_EQ(doc.compiledProgram.GetRetainedBit(0x17), 1);
  EXPECT_EQ(doc.compiledProgram.GetRetainedBit(0x18), 0);
  EXPECT_EQ(doc.compiledProgram.GetRetainedData(0), 77);
}

TEST(RetainedFile, SaveWritesRAndMAndReportsFailures) {
  TempDir dir;
  CRivo5Doc doc;
  RecordingPrompt prompt;
  doc.filePath = dir.File("P.tav");
  doc.compiledProgram.SetRetainedBit(0xFFF, 1);
  doc.compiledProgram.SetRetainedData(0, -2);
  ASSERT_TRUE(doc.SaveRetained(prompt));
  std::string bytes = ReadAll(dir.File("P.dum"));
  // Bits take 4 bytes each, so bit 0xFFF sits at 0xFFF × 4 = 16380. Data word 0 follows at 16384,
  // with -2 stored as FEFFFFFF.
  ASSERT_EQ(bytes.size(), 32768u);
  EXPECT_EQ(Hex(bytes.substr(16380, 8)), "01000000FEFFFFFF");
  CRivo5Doc back;
  back.filePath = doc.filePath;
  ASSERT_TRUE(back.LoadRetained());
  EXPECT_EQ(back.compiledProgram.GetRetainedData(0), -2);

  doc.filePath = dir.File("missing/P.tav");
  EXPECT_FALSE(doc.SaveRetained(prompt));
  // With the folder missing, 61858 names the .dum path, not the project path.
  ASSERT_EQ(prompt.Ids(), std::vector<int>{61858});
  EXPECT_EQ(std::get<std::string>(prompt.shown[0].args.at(0)), dir.File("missing/P.dum"));
}

// A file of another layout: R are bits, whatever the bytes say, and the user is told.
TEST(RetainedFile, AFileOfTheWrongSizeLoadsRAsBitsAndWarns) {
  TempDir dir;
  CRivo5Doc doc;
  RecordingPrompt prompt;
  doc.filePath = dir.File("P.tav");
  std::string bytes(40000, '\0');
  bytes.replace(4, 4, "\x67\x45\xAF\x13");      // R001 = 330279527 as it stands
  bytes[16384] = 5;  // M000 = 5
  dir.Write("P.dum", bytes);
  ASSERT_TRUE(doc.LoadRetained(prompt));
  // From a 40000-byte file, R001's nonzero bytes still load as bit 1, and the byte 5 at 16384
  // loads as data word 0. Message 23008 gets the file size as its second argument.
  EXPECT_EQ(doc.compiledProgram.GetRetainedBit(1), 1);
  EXPECT_EQ(doc.compiledProgram.GetRetainedData(0), 5);
  ASSERT_EQ(prompt.Ids(), std::vector<int>{23008});
  EXPECT_EQ(std::get<std::int64_t>(prompt.shown[0].args.at(1)), 40000);

  RecordingPrompt quiet;
  dir.Write("P.dum", std::string(32768, '\0'));
  ASSERT_TRUE(doc.LoadRetained(quiet));
  EXPECT_TRUE(quiet.Ids().empty());
}

// Settings no sheet can have are a format error, not a project with no columns.
TEST(ProjectSettings, OutsideTheirValuesAreAFormatError) {
  struct {
    std::int32_t columns;
    std::int32_t width;
    bool opens;
  } cases[] = {{8, 20, true}, {16, 256, true}, {12, 10, true}, {0, 0, false}, {10, 100, false}, {12, 30, false}, {-1, 20, false}};
  for (const auto& c : cases) {
    TempDir dir;
    CRivo5Doc doc;
    doc.ladderColumnCount = c.columns;
    doc.mnemonicLineWidth = c.width;
    const std::string path = dir.File("P.tav");
    ASSERT_FALSE(WriteFileAtomic(path, doc.StoreToBytes()));
    CRivo5Doc opened;
    RecordingPrompt prompt;
    opened.definitionFolder = TAVO_RESOURCES_DIR;
    opened.OnOpenDocument(path, prompt);
    // The folder has no comment file, so other messages may come first; only 61728 first marks the
    // settings as rejected. Pairs 8/20, 16/256 and 12/10 open, while 0/0, 10/100, 12/30 and -1/20
    // don't.
    EXPECT_EQ(prompt.Ids().empty() || prompt.Ids()[0] != 61728, c.opens) << c.columns << " " << c.width;
  }
  TempDir dir;
  RecordingPrompt prompt;
  CRivo5Doc zeros;
  // Zero bytes read as two empty lists and three empty strings, then 0 for both settings, like the
  // rejected 0/0 case.
  EXPECT_FALSE(zeros.OnOpenDocument(dir.Write("Z.tav", std::string(64, '\0')), prompt));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{61728});
}

}  // namespace
}  // namespace tavo
