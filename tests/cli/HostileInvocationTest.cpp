// tavo-cli started the way a careless or hostile caller would: devices and folders as
// files, output that cannot be written. Each ends with a clear failure, never a crash
// or a success that did nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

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

}  // namespace
}  // namespace tavo
