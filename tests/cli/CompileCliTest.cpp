// tavo-cli compile end to end: a project made with tavo-cli new, cells written through
// the document, then compiled: listing on stdout, .seq beside the project, compiled
// program and state stored in the project file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "model/CRivo5Doc.h"
#include "CliRun.h"
#include "support/TestSupport.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

using test::ReadAll;
namespace fs = std::filesystem;

using test::CliResult;
using test::RunCli;

class CliCompile : public test::CliFolders {
 protected:
  std::string project = NewProject("Demo", "--columns 8 --width 100");

  // Edits the stored project as the editor would, through the document.
  void Edit(const std::function<void(CRivo5Doc&)>& edit) {
    CRivo5Doc doc;
    doc.LoadFromBytes(ReadAll(project));
    edit(doc);
    ASSERT_FALSE(WriteFileAtomic(project, doc.StoreToBytes()));
  }

  nlohmann::json Dump() {
    const CliResult dumped = RunCli(io, "dump --json " + project);
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return nlohmann::json::parse(dumped.out);
  }

  CliResult Compile() { return RunCli(io, "compile " + project + " --home " + home.Path().string()); }
};

TEST_F(CliCompile, CompilesWritesTheSeqFileAndStoresTheProgram) {
  Edit([](CRivo5Doc& doc) {
    doc.WriteCell(kContactA, 1, 1, "P000", "", 0, "", "", "");
    doc.WriteCell(kContactA, 2, 1, "P001", "", 0, "", "", "");
    doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");  // fills the wires up to P001
    doc.WriteCell(kVertical, 1, 2, "", "", 0, "", "", "");
    doc.WriteCell(kContactAOr, 2, 2, "P002", "", 0, "", "", "");
    doc.SetLineComment(1, "START");
  });
  const CliResult r = Compile();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ラダー行番号 = 0000\nLD P000 LD P001 OR P002 AND LD\n OUT PO00 ; START\n");
  EXPECT_NE(r.err.find("コンパイルが完了しました"), std::string::npos);
  EXPECT_EQ(ReadAll(home.File("Demo/Demo.seq")), "LD P000 LD P001 OR P002 AND LD\r\n OUT PO00 ; START\r\n");
  const auto j = Dump();
  EXPECT_EQ(j["compiledState"], 1);
  EXPECT_EQ(j["code"], nlohmann::json::array({1, 0, 1, 1, 5, 2, 7, 11, 0x1600}));
}

TEST_F(CliCompile, ErrorsGiveExitOneAndNoSeqFile) {
  Edit([](CRivo5Doc& doc) {
    doc.WriteCell(kOutCoil, 8, 1, "PO00", "", 0, "", "", "");  // wires only: no contact
    doc.WriteCell(kContactA, 1, 2, "P000", "", 0, "", "", "");
    doc.WriteCell(kOutCoil, 8, 2, "PO01", "", 0, "", "", "");
  });
  const CliResult r = Compile();
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "ラダー行番号 = 0000\n0行、8列 ブロックに接点がありません\nラダー行番号 = 0001\nLD P000\n OUT PO01\n"
            "1個のエラーがありました\n");
  EXPECT_NE(r.err.find("1個のエラーがありました"), std::string::npos);
  EXPECT_FALSE(fs::exists(home.File("Demo/Demo.seq")));
  const auto j = Dump();
  EXPECT_EQ(j["compiledState"], 0);  // a compile with errors is not stored as compiled
  EXPECT_EQ(j["code"], nlohmann::json::array({1, 0, 11, 0x1601}));
}

TEST_F(CliCompile, EmptySheetAndMissingProject) {
  const CliResult empty = Compile();
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "1個のエラーがありました\n");
  const CliResult missing = RunCli(io, "compile " + io.File("none.tav") + " --home " + home.Path().string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(missing.err.empty());
}

}  // namespace
}  // namespace tavo
