// Edges compiled and run: an edge watches the series of its own branch, from the rail
// or from where its branch splits off, up to the edge.
#include <gtest/gtest.h>

#include <memory>

#include "LadderText.h"
#include "compiler/DrawnCondition.h"
#include "compiler/LadderCompiler.h"
#include "compiler/LogicCheck.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo::test {
namespace {

// Compiles a one-block sheet and runs it once per step with P000, P001, ... as the
// step's digits give them; gives PO00 after each scan.
std::string RunInputs(const std::string& text, const std::vector<std::string>& steps) {
  TextSheet sheet(ParseLadder(text, 8));
  CLadderCompiler compiler(sheet);
  EXPECT_TRUE(compiler.CompileLadder()) << text;
  auto program = std::make_unique<CCompSeq>();
  for (const auto& b : compiler.blocks)
    for (const auto& m : b.mnemonics) EXPECT_TRUE(program->Assemble(m)) << m.Text();
  ScanEnvironment env;
  program->PrepareRun(env);
  std::string out;
  for (const auto& step : steps) {
    for (size_t i = 0; i < step.size(); ++i) program->memory.Set(static_cast<std::uint32_t>(i), step[i] == '1');
    program->Scan(20, env);
    out += std::to_string(program->memory.Get(0x1600));
  }
  return out;
}

std::string RunSteps(const std::string& text, const std::vector<std::pair<int, int>>& steps) {
  std::vector<std::string> digits;
  for (auto [p0, p1] : steps) digits.push_back(std::to_string(p0) + std::to_string(p1));
  return RunInputs(text, digits);
}

std::string Records(const std::string& text) {
  TextSheet sheet(ParseLadder(text, 8));
  CLadderCompiler compiler(sheet);
  std::string out;
  if (!compiler.CompileLadder()) {
    for (const auto& b : compiler.blocks)
      if (b.errorId != 0)
        out += "error " + std::to_string(b.errorId) + " at " + std::to_string(b.errorColumn) + "," +
               std::to_string(b.errorRow);
    return out;
  }
  for (const auto& b : compiler.blocks)
    for (const auto& m : b.mnemonics) out += (out.empty() ? "" : " ") + m.Text();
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

TEST(CompileEdgeTest, EdgeInsideABranchWatchesItsBranchOnly) {
  struct Case {
    const char* what;
    const char* sheet;
    const char* records;
  };
  const Case cases[] = {
      {"upper branch, last before the join", "A:P000 A:P001 / - - - - O:PO00\n| A:P002 -|",
       "LD P000 LD P001 EDGE OR P002 AND LD OUT PO00"},
      {"lower branch, last before the join", "A:P000 A:P001 - - - - - O:PO00\n| A:P002 /|",
       "LD P000 LD P001 LD P002 EDGE OR LD AND LD OUT PO00"},
      {"falling edge on a branch from the rail", "A:P000 \\ - - - - - O:PO00\nA:P001 -|",
       "LD P000 EDGE NOT OR P001 OUT PO00"},
      {"edge after a join, more of its branch after it", "A:P000 / A:P001 - - - - O:PO00\nA|P002",
       "LD P000 OR P002 EDGE AND P001 OUT PO00"},
      {"edge after a group inside a branch", "A:P000 A:P001 / A:P003 - - - O:PO00\n| A|P002 . |\n| A:P004 - -|",
       "LD P000 LD P001 OR P002 EDGE AND P003 OR P004 AND LD OUT PO00"},
      {"edge first on a lower branch", "A:P000 A:P001 - - - - - O:PO00\n| / A|P002",
       "error 21002 at 2,1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.sheet), c.records) << c.what;
}

TEST(CompileEdgeTest, EdgeOnABranchDoesNotFireAgainWhileItsInputStaysOn) {
  // PO00 = P000 AND (rise of P001 OR P002). P001 is on from the first scan: its edge is
  // seen once, whatever P000 does; after that PO00 follows P000 AND P002.
  const std::string sheet = "A:P000 A:P001 / - - - - O:PO00\n| A:P002 -|";
  EXPECT_EQ(RunInputs(sheet, {"110", "010", "110", "011", "111", "110", "010", "110"}), "10001000");
  // The edge watches P001 alone: P001 rising while P000 is off is still its edge.
  EXPECT_EQ(RunInputs(sheet, {"000", "010", "110", "100", "110"}), "00001");
}

// The check against the drawing holds an edge apart from what it watches: records that
// put AND LD or OR LD so that the edge watches more or less than its branch differ.
TEST(CompileEdgeTest, CheckTellsWhatAnEdgeWatches) {
  TextSheet sheet(ParseLadder("A:P000 A:P001 / - - - - O:PO00\n| A:P002 -|", 8));
  logic::Arena arena;
  const auto drawn = DrawnConditions(sheet, 1, 2, arena);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_TRUE(drawn[0].reducible);
  const std::string want = arena.Key(drawn[0].condition);
  struct Rec {
    std::int32_t code;
    const char* operand;
    CellPos cell;
  };
  const CellPos p0{1, 1}, p1{2, 1}, edge{3, 1}, p2{2, 2}, out{8, 1};
  auto traced = [&](const std::vector<Rec>& recs) {
    std::vector<CMnemonic> records;
    std::vector<CellPos> sources;
    for (const auto& r : recs) {
      CMnemonic m;
      if (r.operand) m.SetCodeOperand(r.code, r.operand);
      else m.SetCodeClearOperands(r.code);
      records.push_back(m);
      sources.push_back(r.cell);
    }
    const auto events = TraceOutputs(records, sources, true, arena);
    return events.size() == 1 ? arena.Key(events[0].condition) : std::string("no single output");
  };
  EXPECT_EQ(traced({{kLd, "P000", p0}, {kLd, "P001", p1}, {kEdge, nullptr, edge}, {kOr, "P002", p2},
                    {kAndLd, nullptr, {}}, {kOut, "PO00", out}}),
            want);
  // the edge of P000 AND P001
  EXPECT_NE(traced({{kLd, "P000", p0}, {kAnd, "P001", p1}, {kEdge, nullptr, edge}, {kOr, "P002", p2}, {kOut, "PO00", out}}),
            want);
  // the edge of P001 OR P002
  EXPECT_NE(traced({{kLd, "P000", p0}, {kLd, "P001", p1}, {kOr, "P002", p2}, {kEdge, nullptr, edge},
                    {kAndLd, nullptr, {}}, {kOut, "PO00", out}}),
            want);
  // P002 ORed after the join instead of inside the group
  EXPECT_NE(traced({{kLd, "P000", p0}, {kLd, "P001", p1}, {kEdge, nullptr, edge}, {kAndLd, nullptr, {}},
                    {kOr, "P002", p2}, {kOut, "PO00", out}}),
            want);
}

}  // namespace
}  // namespace tavo::test
