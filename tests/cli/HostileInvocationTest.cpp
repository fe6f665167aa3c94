// tavo-cli started the way a careless or hostile caller would: devices and folders as
// files, output that cannot be written. Each ends with a clear failure, never a crash
// or a success that did nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "CliRun.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using test::CliResult;
using test::RunCli;

class CliHostileInvocation : public test::CliFolders {
 protected:
  std::string project = NewProject("Target", "--columns 8");
};

TEST_F(CliHostileInvocation, DevicesAndFoldersAreRefusedAsFiles) {
  struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"dump of an endless device", "dump /dev/zero"},
      {"dump of a folder", "dump " + io.Path().string()},
      {"rebuild from an endless device", "rebuild /dev/zero " + project + Home()},
      {"simulate input from a folder", "simulate " + project + Home() + " --input " + io.Path().string()},
      {"simulate input from an endless device", "simulate " + project + Home() + " --input /dev/zero"},
  };
  const std::string before = test::ReadAll(project);
  for (const auto& c : cases) {
    const CliResult r = RunCli(io, c.args);
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
    EXPECT_FALSE(r.err.empty()) << c.what;
  }
  EXPECT_EQ(test::ReadAll(project), before);
}

TEST_F(CliHostileInvocation, OutputThatCannotBeWrittenIsAFailure) {
  const std::string cli = TAVO_CLI;
  for (const std::string& args : {"dump " + project + " --json", "dump " + project}) {
    const int rc = std::system((cli + " " + args + " >/dev/full 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
  }
}

// A project file named like one of its own derived files would be written over by it.
TEST_F(CliHostileInvocation, DerivedFilesNeverOverwriteTheProject) {
  ASSERT_EQ(RunCli(io, "rebuild " + io.Write("a.seq", "LD P000\r\n OUT PO00\r\n") + " " + project + Home()).status, 0);
  ASSERT_EQ(RunCli(io, "compile " + project + Home()).status, 0);
  struct {
    const char* name;
    const char* command;
  } cases[] = {{"X.seq", "compile"}, {"X.dum", "run"}, {"Y.dum", "simulate"}};
  for (const auto& c : cases) {
    const std::string clash = home.File(std::string("Target/") + c.name);
    std::filesystem::copy_file(project, clash);
    const std::string before = test::ReadAll(clash);
    const CliResult r = RunCli(io, std::string(c.command) + " " + clash + Home() + (c.command[0] == 'r' ? " --seconds 0.1" : ""));
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.out << r.err;
    EXPECT_EQ(test::ReadAll(clash), before) << c.name;
  }
}

}  // namespace
}  // namespace tavo
