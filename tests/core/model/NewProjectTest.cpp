/*
 * Tests that starting a new project through CRivo5Doc resolves the typed name against the
 * application folder, creates the project folder with its comment file, and turns the dialog's
 * column and width choices into document settings. The fixture gives every test a temporary
 * application folder holding copies of the definition files and a default comment file, and points
 * the document at that folder. Refusals are checked through ApplyNewProjectValues, using the
 * outcome it returns and the message ids the prompt recorded. OnNewDocument is checked for what it
 * leaves on disk when it succeeds or fails, for its cancel path and for clearing retained memory,
 * and a save followed by a reopen closes the cycle.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/NewProject.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using test::ReadAll;
using test::RecordingPrompt;
using test::ResourcePath;
using test::TempDir;
namespace fs = std::filesystem;

class NewProject : public ::testing::Test {
 protected:
  TempDir app;
  RecordingPrompt prompt;
  CRivo5Doc doc;

  // The source comment file is named CmtPC.CMT here, while the tests expect the project's copy
  // under the lower-case name CmtPC.cmt.
  void SetUp() override {
    for (const char* f : {"RegPC.def", "FunPC.def"}) fs::copy_file(ResourcePath(f), app.File(f));
    app.Write("CmtPC.CMT", "P000,default\r\n");
    // Every document in these tests needs this folder before a new project is made: definitions
    // and the default comment file are read from it, and project folders are created under it.
    doc.definitionFolder = app.Path().string();
  }
};

TEST_F(NewProject, DefaultsCreateTheFolderAndCopyTheDefaultComments) {
  // Choice 0 for both columns and width gives 8 columns and a 20-character mnemonic line, and an
  // empty comment path means the default comment file is copied.
  ASSERT_TRUE(doc.OnNewDocument(NewProjectValues{"A", 0, 0, ""}, prompt));
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(doc.filePath, app.File("A/A.tav"));
  EXPECT_EQ(doc.pathName, doc.filePath);
  EXPECT_EQ(doc.projectFolder, app.File("A"));
  EXPECT_EQ(doc.projectName, "A");
  // Unlike projectFolder, creationFolder keeps a trailing separator.
  EXPECT_EQ(doc.creationFolder, app.File("A") + "/");
  EXPECT_EQ(doc.commentFilePath, app.File("A/CmtPC.cmt"));
  EXPECT_EQ(doc.commentFileName, "CmtPC.cmt");
  EXPECT_EQ(doc.ladderColumnCount, 8);
  EXPECT_EQ(doc.gridWidth, 8);
  EXPECT_EQ(doc.mnemonicLineWidth, 20);
  EXPECT_EQ(doc.changed, 1);
  EXPECT_FALSE(fs::exists(doc.filePath));  // written by the first save
  EXPECT_EQ(ReadAll(app.File("A/CmtPC.cmt")), "P000,default\r\n");
  EXPECT_EQ(doc.Comments().Lookup("P000"), "default");
}

// The choices index fixed tables: columns 0, 1 and 2 give 8, 12 and 16, and widths 0, 1 and 2 give
// 20, 100 and 256.
TEST_F(NewProject, ChoicesGiveColumnsAndWidth) {
  ASSERT_TRUE(doc.OnNewDocument(NewProjectValues{"B", 2, 2, ""}, prompt));
  EXPECT_EQ(doc.ladderColumnCount, 16);
  EXPECT_EQ(doc.mnemonicLineWidth, 256);
  // The reverse lookups return the index of a listed value, and -1 for a value not in the table,
  // such as 10 columns.
  EXPECT_EQ(ColumnChoiceOf(12), 1);
  EXPECT_EQ(WidthChoiceOf(100), 1);
  EXPECT_EQ(ColumnChoiceOf(10), -1);
}

TEST_F(NewProject, RefusalsKeepTheDialogOpen) {
  // These set up the refusals: "Taken" already holds its .tav file and "plainfile" is a file where
  // a folder would go. "Exists" and "Outer" are folders; "Outer" exists so that "Outer/Inner"
  // succeeds, while "NoOuter/Inner" fails because its parent is missing.
  fs::create_directories(app.File("Exists"));
  app.Write("Taken/Taken.tav", "x");
  app.Write("plainfile", "x");
  fs::create_directories(app.File("Outer"));
  struct {
    std::string name;
    int message;  // 0: no message
    NewProjectOutcome outcome;
  } cases[] = {
      {"", 23200, NewProjectOutcome::FocusName},
      {"Taken", 23203, NewProjectOutcome::FocusName},
      {"/tmp/abs", 23202, NewProjectOutcome::FocusName},
      {"../escape", 23202, NewProjectOutcome::FocusName},
      {"Outer/../../escape", 23202, NewProjectOutcome::FocusName},
      {"NoOuter/Inner", 23202, NewProjectOutcome::FocusName},
      {"plainfile", 23202, NewProjectOutcome::FocusName},
      // The application folder itself, empty parts, a file name too long to save,
      // and a link that leads out of the application folder.
      {".", 23202, NewProjectOutcome::FocusName},
      {"a/", 23202, NewProjectOutcome::FocusName},
      {"Outer//Inner", 23202, NewProjectOutcome::FocusName},
      {"Outer/./Inner", 23202, NewProjectOutcome::FocusName},
      {std::string(252, 'n'), 23202, NewProjectOutcome::FocusName},
      {"Link/Inside", 23202, NewProjectOutcome::FocusName},
  };
  // The link points at the application folder's parent, so "Link/Inside" would land outside the
  // application folder.
  fs::create_directory_symlink(app.Path().parent_path(), app.File("Link"));
  // Each case gets a fresh document and prompt, so exactly one message id is expected: 23200 for
  // the empty name, 23203 for the folder that already has its .tav file, and 23202 for every other
  // refusal.
  for (const auto& c : cases) {
    RecordingPrompt p;
    CRivo5Doc d;
    d.definitionFolder = doc.definitionFolder;
    EXPECT_EQ(ApplyNewProjectValues(d, NewProjectValues{c.name, 0, 0, ""}, p), c.outcome) << c.name;
    EXPECT_EQ(p.Ids(), std::vector<int>{c.message}) << c.name;
    EXPECT_EQ(d.filePath, "") << c.name;
  }
  // None of the refused names may have created anything, inside or outside the application folder.
  EXPECT_FALSE(fs::exists(app.Path().parent_path() / "escape"));
  EXPECT_FALSE(fs::exists(app.Path().parent_path() / "Inside"));
  EXPECT_FALSE(fs::exists(app.File(std::string(252, 'n'))));
  EXPECT_FALSE(fs::exists(app.File("a")));
  EXPECT_EQ(ApplyNewProjectValues(doc, NewProjectValues{"Exists", 0, 0, ""}, prompt), NewProjectOutcome::Created);
  EXPECT_EQ(ApplyNewProjectValues(doc, NewProjectValues{"Outer/Inner", 1, 1, ""}, prompt),
            NewProjectOutcome::Created);
  // Column choice 3 is out of range: the dialog stays open, but no message is shown.
  EXPECT_EQ(ApplyNewProjectValues(doc, NewProjectValues{"C", 3, 0, ""}, prompt), NewProjectOutcome::StayOpen);
  EXPECT_TRUE(prompt.shown.empty());
  // A missing definition folder also keeps the dialog open, this time with message 23201.
  doc.definitionFolder = app.File("no-such-folder");
  EXPECT_EQ(ApplyNewProjectValues(doc, NewProjectValues{"D", 0, 0, ""}, prompt), NewProjectOutcome::StayOpen);
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23201});
}

// A chosen comment file is copied into a fresh project folder, but a CmtPC.cmt already in the
// folder is kept unchanged and is the one loaded.
TEST_F(NewProject, ChosenCommentFileIsCopiedButNeverOverAnExistingOne) {
  std::string chosen = app.Write("mine.cmt", "M000,mine\r\n");
  ASSERT_TRUE(doc.OnNewDocument(NewProjectValues{"A", 0, 0, chosen}, prompt));
  EXPECT_EQ(doc.Comments().Lookup("M000"), "mine");

  app.Write("B/CmtPC.cmt", "B000,already\r\n");
  CRivo5Doc other;
  other.definitionFolder = doc.definitionFolder;
  ASSERT_TRUE(other.OnNewDocument(NewProjectValues{"B", 0, 0, chosen}, prompt));
  EXPECT_EQ(other.Comments().Lookup("B000"), "already");
  EXPECT_EQ(ReadAll(app.File("B/CmtPC.cmt")), "B000,already\r\n");
}

TEST_F(NewProject, FailuresAfterTheDialogFailTheNewProject) {
  // No comment file to copy: the project is not created, and nothing is left behind.
  EXPECT_FALSE(doc.OnNewDocument(NewProjectValues{"A", 0, 0, app.File("none.cmt")}, prompt));
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23006});
  EXPECT_FALSE(fs::exists(app.File("A")));

  RecordingPrompt p;
  CRivo5Doc d;
  d.definitionFolder = doc.definitionFolder;
  // With RegPC.def gone, the new project fails with message 23000, and no B folder is left behind.
  fs::remove(app.File("RegPC.def"));
  EXPECT_FALSE(d.OnNewDocument(NewProjectValues{"B", 0, 0, ""}, p));
  EXPECT_EQ(p.Ids(), std::vector<int>{23000});
  EXPECT_FALSE(fs::exists(app.File("B")));
  // A folder that was there before is the user's: it stays, with what it held.
  app.Write("C/notes.txt", "mine");
  // The same document and prompt are reused, so RegPC.def is still missing and this attempt fails
  // too.
  EXPECT_FALSE(d.OnNewDocument(NewProjectValues{"C", 0, 0, ""}, p));
  EXPECT_EQ(ReadAll(app.File("C/notes.txt")), "mine");
  EXPECT_FALSE(fs::exists(app.File("C/CmtPC.cmt")));
}

// In this overload the callback stands for the dialog, and returning false means cancel.
TEST_F(NewProject, DialogCancelCreatesNothingAndRetainedMemoryStartsClear) {
  EXPECT_FALSE(doc.OnNewDocument(prompt, [](CRivo5Doc&) { return false; }));
  doc.compiledProgram.SetRetainedBit(5, 1);
  doc.compiledProgram.SetRetainedData(5, 9);
  // Retained cells set before a successful new project must read zero afterwards.
  ASSERT_TRUE(doc.OnNewDocument(prompt, [&](CRivo5Doc& d) {
    return ApplyNewProjectValues(d, NewProjectValues{"A", 1, 1, ""}, prompt) == NewProjectOutcome::Created;
  }));
  EXPECT_EQ(doc.compiledProgram.GetRetainedBit(5), 0);
  EXPECT_EQ(doc.compiledProgram.GetRetainedData(5), 0);
}

// The project is saved with choices 1 and 1, then reopened into a fresh document, which must read
// back 12 columns, width 100, the same creation folder and no cells, without any prompt.
TEST_F(NewProject, NewProjectSavedAndReopened) {
  ASSERT_TRUE(doc.OnNewDocument(NewProjectValues{"A", 1, 1, ""}, prompt));
  ASSERT_TRUE(doc.OnSaveDocument(doc.filePath, prompt));
  CRivo5Doc back;
  back.definitionFolder = doc.definitionFolder;
  ASSERT_TRUE(back.OnOpenDocument(app.File("A/A.tav"), prompt));
  EXPECT_EQ(back.ladderColumnCount, 12);
  EXPECT_EQ(back.mnemonicLineWidth, 100);
  EXPECT_EQ(back.creationFolder, doc.creationFolder);
  EXPECT_EQ(back.GetCellCount(), 0);
  EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace tavo
