// The demo ladder `make run` starts: it must rebuild, compile back to itself and run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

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

// The demo shows every element a rebuilt ladder can hold, so a look at it shows every
// symbol the sheet draws.
TEST_F(CliDemo, RebuiltDemoHoldsEveryKindARebuildPlaces) {
  auto run = [&](const std::string& args) { return test::RunCli(io, args + Home()); };
  ASSERT_EQ(run("new demo --columns 12 --width 100").status, 0);
  const std::string project = home.File("demo/demo.tav");
  ASSERT_EQ(run("rebuild " + test::ResourcePath("demo/demo.seq") + " " + project).status, 0);
  ASSERT_EQ(run("compile " + project).status, 0);
  auto dumped = run("dump " + project + " --json");
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const auto cells = nlohmann::json::parse(dumped.out).at("cells");

  std::set<int> kinds;
  std::set<std::string> boxes;
  for (const auto& cell : cells) {
    kinds.insert(cell.at("kind").get<int>());
    if (cell.at("kind").get<int>() == 12) boxes.insert(cell.at("name").get<std::string>());
  }
  const std::pair<int, const char*> wanted[] = {
      {2, "horizontal connection"}, {4, "vertical connection"},   {5, "contact B, OR-connected"},
      {7, "contact A"},             {9, "OUT"},                   {10, "OR connection"},
      {11, "contact A, OR-connected"}, {12, "box"},               {13, "contact B"},
      {18, "EDGE"},                 {19, "EDGE NOT"},             {20, "OUT NOT"},
      {21, "KEEP"},                 {22, "KEEP NOT"},             {25, "label"},
      {26, "EDGE, OR-connected"},   {27, "EDGE NOT, OR-connected"},
  };
  for (const auto& [kind, what] : wanted) EXPECT_TRUE(kinds.count(kind)) << what << " (kind " << kind << ")";
  for (const char* box : {"TIM", "CNT", "RESET", "MOV", "ADD", "JMP", "END"}) EXPECT_TRUE(boxes.count(box)) << box;
}

// The counting rungs below the jump stand still while the controller is stopped and
// count CB04 presses once it runs.
TEST_F(CliDemo, DemoJumpHoldsTheCountersWhileStopped) {
  auto run = [&](const std::string& args) { return test::RunCli(io, args + Home()); };
  ASSERT_EQ(run("new demo --columns 12 --width 100").status, 0);
  const std::string project = home.File("demo/demo.tav");
  ASSERT_EQ(run("rebuild " + test::ResourcePath("demo/demo.seq") + " " + project).status, 0);
  ASSERT_EQ(run("compile " + project).status, 0);
  const std::string input = io.Write("in.txt", "2 CB04=1\n3 CB04=0\n4 CB00=1\n5 CB00=0\n6 CB04=1\n7 CB04=0\n");
  auto sim = run("simulate " + project + " --scans 8 --input " + input + " --trace R000,L003,G002");
  ASSERT_EQ(sim.status, 0) << sim.err;
  EXPECT_NE(sim.out.find("\n3 R000=0 L003=1 G002=0\n"), std::string::npos) << sim.out;
  EXPECT_NE(sim.out.find("\n6 R000=1 L003=0 G002=1\n"), std::string::npos) << sim.out;
}

}  // namespace
}  // namespace tavo
