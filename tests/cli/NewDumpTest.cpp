/*
 * Runs tavo-cli new and dump end to end. It checks a new project's JSON dump and the dump of a
 * document built in the test with cells, a line comment and compiled code. It also checks exit
 * status 2 with a message for unusable input.
 */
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

namespace fs = std::filesystem;

using test::CliResult;
using test::RunCli;

class CliNewDump : public test::CliFolders {};

TEST_F(CliNewDump, NewThenDumpJsonShowsTheNewProject) {
  CliResult created = RunCli(io, "new Demo --columns 16 --width 100 " + Home());
  ASSERT_EQ(created.status, 0) << created.err;
  std::string path = home.File("Demo/Demo.tav");
  // new prints only the project file's path on stdout.
  EXPECT_EQ(created.out, path + "\n");
  // The comment file lands in the project folder with a lowercase extension, unlike the CmtPC.CMT
  // copied into the home folder.
  EXPECT_TRUE(fs::exists(home.File("Demo/CmtPC.cmt")));

  CliResult dumped = RunCli(io, "dump " + path + " --json");
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  auto j = nlohmann::json::parse(dumped.out);
  EXPECT_EQ(j["ladderColumnCount"], 16);
  EXPECT_EQ(j["mnemonicLineWidth"], 100);
  // creationFolder ends with a slash; commentFilePath does not.
  EXPECT_EQ(j["creationFolder"], home.File("Demo") + "/");
  EXPECT_EQ(j["commentFilePath"], home.File("Demo/CmtPC.cmt"));
  EXPECT_EQ(j["compiledState"], 0);
  EXPECT_TRUE(j["cells"].empty());
  EXPECT_TRUE(j["code"].empty());
  ASSERT_EQ(j["boardSettings"].size(), 8u);
  EXPECT_EQ(j["boardSettings"][0]["groups"].size(), 4u);
}

TEST_F(CliNewDump, DumpShowsCellsInFileOrderInUtf8) {
  CRivo5Doc doc;
  doc.WriteCell(kContactA, 1, 1, "P000", "\x8A\x4A\x8E\x6E", 0, "", "", "");
  doc.WriteCell(kFunctionBox, 12, 1, "TIM", "", 2, "HT01", "100", "");
  doc.SetLineComment(1, "\x8D\x73");
  // 0xFFFFFFFF checks that code words are dumped unsigned, as 4294967295, not as -1.
  doc.compiledProgram.code = {0xFFFFFFFFu, 3};
  doc.compiledState = CompiledState::Compiled;
  std::string path = io.File("p.tav");
  // The assertion expects WriteFileAtomic to report no error.
  ASSERT_FALSE(WriteFileAtomic(path, doc.StoreToBytes()));
  CliResult dumped = RunCli(io, "dump --json " + path);
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  auto j = nlohmann::json::parse(dumped.out);
  ASSERT_EQ(j["cells"].size(), 12u);  // the box filled columns 2 to 11
  // The stored comment bytes must come out as the UTF-8 text expected here.
  EXPECT_EQ(j["cells"][0]["comment"], "開始");
  EXPECT_EQ(j["cells"][11]["name"], "TIM");
  EXPECT_EQ(j["cells"][11]["operands"], nlohmann::json::array({"HT01", "100", ""}));
  EXPECT_EQ(j["cells"][11]["column"], 12);
  EXPECT_EQ(j["lineComments"][0]["text"], "行");
  EXPECT_EQ(j["code"], nlohmann::json::array({4294967295u, 3}));
  EXPECT_EQ(j["compiledState"], 1);
  // The first board setting's compiledMark is expected to be 1 along with compiledState.
  EXPECT_EQ(j["boardSettings"][0]["compiledMark"], 1);

  CliResult text = RunCli(io, "dump " + path);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("compiledState: 1"), std::string::npos);
  EXPECT_NE(text.out.find("\"開始\""), std::string::npos);
}

TEST_F(CliNewDump, UnusableInputExitsWith2AndAMessage) {
  // Demo is made first so that the first case finds an existing project.
  ASSERT_EQ(RunCli(io, "new Demo " + Home()).status, 0);
  struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"new Demo " + Home(), "既にファイルが存在します"},
      {"new ../Out " + Home(), "ディレクトリの作成に失敗しました"},
      {"new Demo2 --columns 10 " + Home(), ""},
      {"dump " + io.File("missing.tav"), io.File("missing.tav") + " が見つかりませんでした。"},
      {"dump " + io.Write("bad.tav", "\x01\x00"), "予期しないﾌｧｲﾙ形式です。"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(io, c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // An empty message is found in any stderr, so the --columns 10 case checks only the exit
    // status and the empty stdout.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

}  // namespace
}  // namespace tavo
