// The demo ladder `make run` starts: it must rebuild, compile back to itself and run.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

class CliDemo : public test::CliFolders {};

TEST_F(CliDemo, DemoLadderRebuildsCompilesToItselfAndBlinks) {
  auto run = [&](const std::string& args) { return test::RunCli(io, args + Home()); };

  ASSERT_EQ(run("new demo --columns 12 --width 100").status, 0);
  const std::string project = home.File("demo/demo.tav");
  const std::string source = test::ResourcePath("demo/demo.seq");
  ASSERT_EQ(run("rebuild " + source + " " + project).status, 0);
  auto compiled = run("compile " + project);
  ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
  EXPECT_EQ(test::ReadAll(home.File("demo/demo.seq")), test::ReadAll(source));

  // Start pressed in scan 1: the self-holding circuit stays on; the blinker's first
  // half period (5 tenths) ends in scan 26 at 20 ms a scan.
  const std::string input = io.Write("in.txt", "1 CB00=1\n2 CB00=0\n");
  auto sim = run("simulate " + project + " --scans 26 --input " + input + " --trace R000,L000");
  ASSERT_EQ(sim.status, 0) << sim.err;
  EXPECT_NE(sim.out.find("\n25 R000=1 L000=0\n26 R000=1 L000=1\n"), std::string::npos) << sim.out;
}

}  // namespace
}  // namespace tavo
