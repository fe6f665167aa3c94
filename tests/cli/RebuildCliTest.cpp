/*
 * Drives the rebuild command through the CLI binary: a mnemonic .seq file is turned back into the
 * ladder sheet of an existing project, which a later compile can turn into mnemonics again. Each
 * test gets a fresh Plant project from NewProject and checks the exit status, the output and the
 * project file's bytes. Status 0 is a rebuild that was done and saved. Status 1 is an error in the
 * program text, and status 2 is a file that cannot be opened or saved. In both failure cases the
 * project file must keep its old bytes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using test::ReadAll;
namespace fs = std::filesystem;

using test::CliResult;
using test::RunCli;

class CliRebuild : public test::CliFolders {
 protected:
  std::string project = NewProject("Plant", "--columns 12 --width 100");
};

TEST_F(CliRebuild, RebuildThenCompileGivesTheSameFile) {
  // CR LF line ends, the leading spaces and the *START label the JMP names are all kept here,
  // because the compiled file is compared with this text byte for byte.
  const std::string seq =
      "*START\r\n"
      "LD PI00 LD PI01 OR NOT PI02 AND LD EDGE\r\n"
      " OUT PO00\r\n"
      " KEEP PO01\r\n"
      "LD PI03 OR PI04\r\n"
      " TIM HT01 100\r\n"
      "LD HT01 LD PI05\r\n"
      " CNT HC02 10\r\n"
      "LD PI06\r\n"
      " JMP *START\r\n"
      "END\r\n";
  std::string source = io.Write("source.seq", seq);
  CliResult rebuilt = RunCli(io, "rebuild " + source + " " + project + Home());
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.out << rebuilt.err;
  EXPECT_EQ(rebuilt.out, "ディスコンパイルが完了しました\n");

  CliResult dumped = RunCli(io, "dump " + project + " --json" + Home());
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  auto cells = nlohmann::json::parse(dumped.out)["cells"];
  ASSERT_FALSE(cells.empty());
  // The first dumped cell must be the START label, stored under its name without the leading
  // asterisk.
  EXPECT_EQ(cells[0]["kind"], 25);
  EXPECT_EQ(cells[0]["name"], "START");

  CliResult compiled = RunCli(io, "compile " + project + Home());
  ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
  // Compile writes Plant.seq into the Plant folder under the home folder, so equality here means
  // the rebuild and the compile reproduce each other for this program.
  EXPECT_EQ(ReadAll(home.File("Plant/Plant.seq")), seq);
}

TEST_F(CliRebuild, AnErrorIsReportedWithItsLineAndTheProjectIsKept) {
  // A snapshot of the project's bytes, so a rebuild that fails partway can be seen to have written
  // nothing.
  std::string before = ReadAll(project);
  std::string source = io.Write("bad.seq", "LD PI00\r\n OUT PO00\r\nLD PI01\r\n OUT N000\r\n");
  CliResult rebuilt = RunCli(io, "rebuild " + source + " " + project + Home());
  EXPECT_EQ(rebuilt.status, 1);
  // The fourth source line is the OUT N000; the message gives that line as four digits.
  EXPECT_EQ(rebuilt.out, "エラーが発生しました\n0004行のOUT命令の接点名が不正です\n");
  EXPECT_EQ(ReadAll(project), before);
}

TEST_F(CliRebuild, UnusableFilesEndWithStatus2) {
  CliResult missingSeq = RunCli(io, "rebuild " + io.File("none.seq") + " " + project + Home());
  // A missing source file is status 2, not the 1 used for errors in the program text, and stderr
  // names the file.
  EXPECT_EQ(missingSeq.status, 2);
  EXPECT_NE(missingSeq.err.find("none.seq がオープンできません"), std::string::npos) << missingSeq.err;
  std::string source = io.Write("ok.seq", "LD PI00\r\n OUT PO00\r\n");
  CliResult missingProject = RunCli(io, "rebuild " + source + " " + io.File("none.tav") + Home());
  EXPECT_EQ(missingProject.status, 2);
}

// Rungs past the sheet's last row would vanish and the rest compile into another
// program: the rebuild fails at the first rung that does not fit, and nothing is saved.
TEST_F(CliRebuild, AProgramLongerThanTheSheetIsAnErrorAtTheFirstRungThatDoesNotFit) {
  std::string seq;
  for (int i = 0; i < 5001; ++i) seq += "LD PI00 OR PI01\r\n OUT PO00\r\n";  // two rows a rung
  seq += "END\r\n";
  const std::string before = ReadAll(project);
  CliResult rebuilt = RunCli(io, "rebuild " + io.Write("long.seq", seq) + " " + project + Home());
  EXPECT_EQ(rebuilt.status, 1);
  EXPECT_EQ(rebuilt.out, "エラーが発生しました\n10001行のラダーの行数が足りません\n");
  EXPECT_EQ(ReadAll(project), before);
}

// "Completed" is printed only for a rebuild that was also saved. The project lies on
// a small file system of its own, too small for the rebuilt sheet.
TEST_F(CliRebuild, ARebuildWhoseSaveFailsDoesNotReportCompletion) {
  // The test mounts its own small file system, which needs a private mount namespace; without one
  // it is skipped rather than failed.
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no private mount namespace here";
  std::string seq;
  for (int i = 0; i < 400; ++i) seq += "LD PI00 AND PI01 AND PI02\r\n OUT PO00\r\n";
  const std::string source = io.Write("big.seq", seq);
  const std::string small = io.File("small");
  fs::create_directory(small);
  const std::string before = ReadAll(project);
  const std::string inside = small + "/Plant.tav";
  // Inside the namespace a 16 KiB tmpfs is mounted, the project is copied onto it and rebuilt
  // there. The status, output and whether the copy kept its bytes are written to files under io,
  // because the mount vanishes once sh exits.
  const std::string script = "mount -t tmpfs -o size=16k tmpfs " + small + " && cp " + project + " " + inside + " && " +
                             TAVO_CLI + " rebuild " + source + " " + inside + Home() + " >" + io.File("out.txt") +
                             " 2>" + io.File("err.txt") + "; echo $? >" + io.File("status.txt") + "; cmp -s " +
                             project + " " + inside + " && echo same >" + io.File("kept.txt");
  // The script's status is that of the final cmp && echo, so this also fails if the copy on the
  // tmpfs was changed.
  ASSERT_EQ(std::system(("unshare -m sh -c '" + script + "'").c_str()), 0);
  // A save that fails for lack of space ends with status 2.
  EXPECT_EQ(ReadAll(io.File("status.txt")), "2\n") << ReadAll(io.File("err.txt"));
  EXPECT_EQ(ReadAll(io.File("out.txt")).find("ディスコンパイルが完了しました"), std::string::npos) << ReadAll(io.File("out.txt"));
  EXPECT_EQ(ReadAll(io.File("kept.txt")), "same\n") << "the old project file stays";
  // Only the copy was rebuilt, so the original outside the namespace must be untouched as well.
  EXPECT_EQ(ReadAll(project), before);
}

}  // namespace
}  // namespace tavo
