// Edges compiled and run: an edge watches the whole condition drawn in front of it.
#include <gtest/gtest.h>

#include <memory>

#include "LadderText.h"
#include "compiler/LadderCompiler.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo::test {
namespace {

// Compiles a one-block sheet and runs it once per step with P000/P001 as given;
// gives PO00 after each scan.
std::string RunSteps(const std::string& text, const std::vector<std::pair<int, int>>& steps) {
  TextSheet sheet(ParseLadder(text, 8));
  CLadderCompiler compiler(sheet);
  EXPECT_TRUE(compiler.CompileLadder()) << text;
  auto program = std::make_unique<CCompSeq>();
  for (const auto& b : compiler.blocks)
    for (const auto& m : b.mnemonics) EXPECT_TRUE(program->Assemble(m)) << m.Text();
  ScanEnvironment env;
  program->PrepareRun(env);
  std::string out;
  for (auto [p0, p1] : steps) {
    program->memory.Set(0, p0);
    program->memory.Set(1, p1);
    program->Scan(20, env);
    out += std::to_string(program->memory.Get(0x1600));
  }
  return out;
}

TEST(CompileEdgeTest, RisingAndFallingEdgeInSeries) {
  const std::vector<std::pair<int, int>> steps{{0, 0}, {1, 0}, {1, 0}, {0, 0}};
  EXPECT_EQ(RunSteps("A:P000 / - - - - - O:PO00", steps), "0100");
  EXPECT_EQ(RunSteps("A:P000 \\ - - - - - O:PO00", steps), "0001");
}

TEST(CompileEdgeTest, EdgeAfterAJunctionWatchesTheJoinedCondition) {
  // P001 holds the joined condition on, so P000 rising is no edge of it.
  EXPECT_EQ(RunSteps("A:P000 / - - - - - O:PO00\nA|P001", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 0}}),
            "010001");
}

}  // namespace
}  // namespace tavo::test
