// Random ladders of nested series and parallel branches: for every combination of the
// inputs, the compiled program must give each output the condition the drawing shows.
// The drawing is evaluated here on its own (power flows rightward through closed
// contacts; a vertical connection joins the right edges it touches), and the compiled
// code is executed by the runtime's scan. Ladders with edges are compared over a
// sequence of scans, every edge of the drawing keeping its own memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <tuple>

#include "LadderText.h"
#include "RandomLadder.h"
#include "compiler/LadderCompiler.h"
#include "model/CellKindTable.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo::test {
namespace {

using namespace random_ladder;

// The drawing's own reading: power from the left rail, left to right.
std::map<std::pair<int, int>, bool> DrawnOutputs(const Sheet& s, unsigned inputs) {
  const int cols = s.columns;
  const int rows = s.rows + 1;
  std::vector<int> parent(static_cast<size_t>(cols * (rows + 1)));
  auto node = [&](int c, int r) { return c * (rows + 1) + r; };
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
  auto find = [&](int x) {
    while (parent[static_cast<size_t>(x)] != x) x = parent[static_cast<size_t>(x)];
    return x;
  };
  for (const auto& [pos, cell] : s.cells) {
    auto [c, r] = pos;
    if (c < cols && r >= 2 && cell.HasUpLine()) parent[static_cast<size_t>(find(node(c, r)))] = find(node(c, r - 1));
  }
  std::vector<char> power(parent.size(), 0);
  for (int r = 0; r <= rows; ++r) power[static_cast<size_t>(find(node(0, r)))] = 1;
  for (int c = 1; c < cols; ++c) {
    for (int r = 1; r <= rows; ++r) {
      auto it = s.cells.find({c, r});
      if (it == s.cells.end()) continue;
      const CCell& cell = it->second;
      bool passes = true;
      const unsigned input = cell.name.size() == 4 ? static_cast<unsigned>(std::stoi(cell.name.substr(1), nullptr, 16)) : 0;
      const bool on = (inputs >> input) & 1u;
      switch (cell.kind) {
        case kVertical: case kLabel: case kOutCoil: case kOutNotCoil: case kFunctionBox: passes = false; break;
        case kContactA: case kContactAOr: case kContactADown: passes = on; break;
        case kContactB: case kContactBOr: case kContactBDown: passes = !on; break;
        default: break;
      }
      if (passes && power[static_cast<size_t>(find(node(c - 1, r)))]) power[static_cast<size_t>(find(node(c, r)))] = 1;
    }
  }
  std::map<std::pair<int, int>, bool> out;
  for (const auto& [pos, cell] : s.cells) {
    if (pos.first != cols) continue;
    const bool p = power[static_cast<size_t>(find(node(cols - 1, pos.second)))];
    out[pos] = cell.kind == kOutNotCoil ? !p : p;
  }
  return out;
}

// The drawing scan by scan, with edges: an edge passes power when the condition of its
// own branch (power entering where the branch starts, through the branch's cells up to
// the edge) changed the edge's way since the scan before.
class DrawnScan {
 public:
  using Pos = std::pair<int, int>;

  explicit DrawnScan(const Sheet& s) : s_(s), rows_(s.rows + 1), parent_(static_cast<size_t>(s.columns * (rows_ + 1))) {
    for (size_t i = 0; i < parent_.size(); ++i) parent_[i] = static_cast<int>(i);
    for (const auto& [pos, cell] : s.cells) {
      auto [c, r] = pos;
      if (c < s.columns && r >= 2 && cell.HasUpLine()) parent_[static_cast<size_t>(Find(Node(c, r)))] = Find(Node(c, r - 1));
    }
  }

  // One scan: each output's value, the edge memories updated.
  std::map<Pos, bool> Scan(unsigned inputs) {
    fired_.clear();
    inputs_ = inputs;
    const auto power = Flow({0, 0}, s_.columns - 1, true);
    std::map<Pos, bool> out;
    for (const auto& [pos, cell] : s_.cells) {
      if (pos.first != s_.columns) continue;
      const bool p = power[static_cast<size_t>(Find(Node(s_.columns - 1, pos.second)))];
      out[pos] = cell.kind == kOutNotCoil ? !p : p;
    }
    return out;
  }

 private:
  int Node(int c, int r) const { return c * (rows_ + 1) + r; }
  int Find(int x) const {
    while (parent_[static_cast<size_t>(x)] != x) x = parent_[static_cast<size_t>(x)];
    return x;
  }

  // Power from `start` (the rail when its column is 0) through columns up to `last`.
  // The main flow also works out each edge as it reaches its column.
  std::vector<char> Flow(Pos start, int last, bool main) {
    std::vector<char> power(parent_.size(), 0);
    if (start.first == 0) {
      for (int r = 0; r <= rows_; ++r) power[static_cast<size_t>(Find(Node(0, r)))] = 1;
    } else {
      power[static_cast<size_t>(Find(Node(start.first, start.second)))] = 1;
    }
    for (int c = start.first + 1; c <= last; ++c) {
      for (int r = 1; r <= rows_; ++r) {
        auto it = s_.cells.find({c, r});
        if (it == s_.cells.end()) continue;
        const CCell& cell = it->second;
        const bool powered = power[static_cast<size_t>(Find(Node(c - 1, r)))];
        bool passes = powered && Passes(cell);
        if (IsEdgeKind(cell.kind)) {
          if (main) Fire({c, r}, cell, powered);
          // Power entering the edge's branch, when the branch's own condition changed.
          const Pos from = s_.edgeBranchStarts.at({c, r});
          passes = fired_.at({c, r}) && (from.first == 0 || power[static_cast<size_t>(Find(Node(from.first, from.second)))]);
        }
        if (passes) power[static_cast<size_t>(Find(Node(c, r)))] = 1;
      }
    }
    return power;
  }

  void Fire(Pos pos, const CCell& cell, bool poweredFromRail) {
    const Pos start = s_.edgeBranchStarts.at(pos);
    const bool in = start.first == 0 ? poweredFromRail
                                     : Flow(start, pos.first - 1, false)[static_cast<size_t>(Find(Node(pos.first - 1, pos.second)))];
    bool& before = memory_[pos];
    const bool falling = cell.kind == kEdgeNotCell || cell.kind == kEdgeNotOr;
    fired_[pos] = falling ? (before && !in) : (!before && in);
    before = in;
  }

  bool Passes(const CCell& cell) const {
    const unsigned input = cell.name.size() == 4 ? static_cast<unsigned>(std::stoi(cell.name.substr(1), nullptr, 16)) : 0;
    const bool on = (inputs_ >> input) & 1u;
    switch (cell.kind) {
      case kVertical: case kLabel: case kOutCoil: case kOutNotCoil: case kFunctionBox: return false;
      case kContactA: case kContactAOr: case kContactADown: return on;
      case kContactB: case kContactBOr: case kContactBDown: return !on;
      default: return true;
    }
  }

  const Sheet& s_;
  int rows_;
  std::vector<int> parent_;
  unsigned inputs_ = 0;
  std::map<Pos, bool> memory_;  // each edge's input in the scan before
  std::map<Pos, bool> fired_;   // this scan
};

struct Tally {
  int sheets = 0;
  int compiled = 0;   // sheets without any failing block
  int outputs = 0;    // outputs compared
  int redrawn = 0;    // blocks compiled from the drawing
};

std::uint32_t OutputAddress(const CCell& coil) {
  return 0x1600 + static_cast<std::uint32_t>(std::stoi(coil.name.substr(2), nullptr, 16));
}

// A random sequence of input vectors, one or two inputs changing per scan so that
// edges see their conditions come and go; every output compared after every scan.
std::string CheckScans(const Sheet& s, CCompSeq& program, ScanEnvironment& env,
                       const std::vector<std::pair<int, int>>& checked, const std::string& records, int scans,
                       Tally& tally) {
  std::mt19937 rng(static_cast<std::uint32_t>(s.cells.size() * 7919u + static_cast<unsigned>(s.rows)));
  DrawnScan drawing(s);
  program.edgeMemory.fill(0);
  unsigned inputs = 0;
  std::string trail;
  for (int scan = 0; scan < scans; ++scan) {
    inputs ^= 1u << (rng() % kInputs);
    if (rng() % 2) inputs ^= 1u << (rng() % kInputs);
    for (int i = 0; i < kInputs; ++i) program.memory.Set(static_cast<std::uint32_t>(i), (inputs >> i) & 1u);
    for (std::uint32_t o = 0; o < 64; ++o) program.memory.Set(0x1600 + o, 2);  // "never written"
    program.Scan(20, env);
    const auto drawn = drawing.Scan(inputs);
    char step[8];
    std::snprintf(step, sizeof step, "%02x ", inputs);
    trail += step;
    for (const auto& pos : checked) {
      const auto& cell = s.cells.at(pos);
      const int got = program.memory.Get(OutputAddress(cell));
      if (got != static_cast<int>(drawn.at(pos))) {
        std::ostringstream why;
        why << "output " << cell.name << " scan " << scan << ": drawn " << drawn.at(pos) << ", ran " << got
            << "\ninputs per scan: " << trail << "\n"
            << SheetText(s) << "records:\n"
            << records;
        return why.str();
      }
    }
  }
  tally.outputs += static_cast<int>(checked.size());
  return {};
}

// Compiles, runs every input combination, and compares; returns a failure text or "".
// With `scans`, runs that many scans of random inputs instead, each compared.
std::string CheckSheet(const Sheet& s, CCompSeq& program, Tally& tally, int scans = 0) {
  TextSheet sheet(ToLadder(s));
  CLadderCompiler compiler(sheet);
  const bool ok = compiler.CompileLadder();
  ++tally.sheets;
  tally.redrawn += compiler.blocksRedrawn;
  if (ok) ++tally.compiled;
  program.ClearProgram();
  std::vector<std::pair<int, int>> checked;
  std::string records;
  for (const auto& block : compiler.blocks) {
    if (block.errorId != 0) continue;
    for (const auto& m : block.mnemonics) {
      records += m.Text() + "\n";
      if (!program.Assemble(m)) return "refused: " + m.Text() + "\n" + SheetText(s) + "records:\n" + records;
    }
    for (const auto& [pos, cell] : s.cells)
      if (pos.second - 1 >= block.firstRow && pos.second - 1 <= block.lastRow && pos.first == s.columns &&
          (cell.kind == kOutCoil || cell.kind == kOutNotCoil))
        checked.push_back(pos);
  }
  if (auto why = program.VerifyCode()) return "unverifiable code: " + *why;
  ScanEnvironment env;
  if (scans > 0) return CheckScans(s, program, env, checked, records, scans, tally);
  for (unsigned inputs = 0; inputs < (1u << kInputs); ++inputs) {
    for (int i = 0; i < kInputs; ++i) program.memory.Set(static_cast<std::uint32_t>(i), (inputs >> i) & 1u);
    for (std::uint32_t o = 0; o < 64; ++o) program.memory.Set(0x1600 + o, 2);  // "never written"
    program.Scan(20, env);
    const auto drawn = DrawnOutputs(s, inputs);
    for (const auto& pos : checked) {
      const auto& cell = s.cells.at(pos);
      const std::uint32_t address = 0x1600 + static_cast<std::uint32_t>(std::stoi(cell.name.substr(2), nullptr, 16));
      const int got = program.memory.Get(address);
      if (got != static_cast<int>(drawn.at(pos))) {
        std::ostringstream why;
        why << "output " << cell.name << " inputs " << std::hex << inputs << ": drawn " << drawn.at(pos) << ", ran "
            << got << "\n"
            << SheetText(s) << "records:\n"
            << records;
        return why.str();
      }
    }
  }
  tally.outputs += static_cast<int>(checked.size());
  return {};
}

TEST(CompilePropertyTest, RandomLaddersComputeTheirDrawing) {
  auto program = std::make_unique<CCompSeq>();
  Tally tally;
  // TAVO_PROPERTY_SHEETS raises the number of sheets per seed for a longer search.
  const char* more = std::getenv("TAVO_PROPERTY_SHEETS");
  const int perSeed = more ? std::max(1, std::atoi(more)) : 1000;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    Generator gen(seed);
    for (int i = 0; i < perSeed; ++i) {
      const Sheet s = gen.Make();
      const std::string failure = CheckSheet(s, *program, tally);
      ASSERT_TRUE(failure.empty()) << "seed " << seed << " sheet " << i << "\n" << failure;
    }
  }
  // The comparison means something only when most sheets compile.
  EXPECT_GT(tally.compiled, tally.sheets / 3);
  EXPECT_GT(tally.outputs, tally.sheets);
  RecordProperty("compiled", tally.compiled);
  RecordProperty("redrawn", tally.redrawn);
  std::printf("sheets %d, compiled %d, outputs compared %d, blocks compiled from the drawing %d\n", tally.sheets,
              tally.compiled, tally.outputs, tally.redrawn);
}

// Edges after the first element of any branch: compared over a sequence of scans.
TEST(CompilePropertyTest, RandomLaddersWithEdgesComputeTheirDrawingScanByScan) {
  auto program = std::make_unique<CCompSeq>();
  Tally tally;
  int withEdges = 0;
  int inGroups = 0;  // compiled sheets with an edge on a branch that splits off after the rail
  const char* more = std::getenv("TAVO_PROPERTY_SHEETS");
  const int perSeed = more ? std::max(1, std::atoi(more)) : 1000;
  for (std::uint32_t seed : {11u, 12u}) {
    Generator gen(seed, true);
    for (int i = 0; i < perSeed; ++i) {
      const Sheet s = gen.Make();
      if (!s.edgeBranchStarts.empty()) ++withEdges;
      const int compiledBefore = tally.compiled;
      const std::string failure = CheckSheet(s, *program, tally, 24);
      if (tally.compiled > compiledBefore &&
          std::any_of(s.edgeBranchStarts.begin(), s.edgeBranchStarts.end(), [](const auto& e) { return e.second.first > 0; }))
        ++inGroups;
      ASSERT_TRUE(failure.empty()) << "seed " << seed << " sheet " << i << "\n" << failure;
    }
  }
  EXPECT_GT(tally.compiled, tally.sheets / 3);
  EXPECT_GT(withEdges, tally.sheets / 2);
  EXPECT_GT(inGroups, tally.sheets / 10);
  std::printf("sheets %d (%d with edges, %d compiled with edges inside groups), compiled %d, outputs compared %d, blocks compiled from the drawing %d\n",
              tally.sheets, withEdges, inGroups, tally.compiled, tally.outputs, tally.redrawn);
}

// A counter pair: for every input combination, the counter must see the count rung's
// condition as its count input and the reset rung's as its reset.
TEST(CompilePropertyTest, RandomCounterPairsCountAndResetAsDrawn) {
  auto program = std::make_unique<CCompSeq>();
  int compiled = 0;
  Generator gen(7);
  for (int i = 0; i < 500; ++i) {
    const Sheet s = gen.MakeCounterPair();
    if (s.rows == 0) continue;
    TextSheet sheet(ToLadder(s));
    CLadderCompiler compiler(sheet);
    if (!compiler.CompileLadder()) continue;
    ++compiled;
    ASSERT_EQ(compiler.blocks.size(), 1u) << SheetText(s);
    program->ClearProgram();
    std::string records;
    for (const auto& m : compiler.blocks[0].mnemonics) {
      records += m.Text() + "\n";
      ASSERT_TRUE(program->Assemble(m)) << m.Text();
    }
    std::pair<int, int> countCell, resetCell;
    for (const auto& [pos, cell] : s.cells)
      if (pos.first == s.columns) (cell.name == "CNT" ? countCell : resetCell) = pos;
    ScanEnvironment env;
    for (unsigned inputs = 0; inputs < (1u << kInputs); ++inputs) {
      for (int k = 0; k < kInputs; ++k) program->memory.Set(static_cast<std::uint32_t>(k), (inputs >> k) & 1u);
      const auto drawn = DrawnOutputs(s, inputs);
      // A loaded counter one count from the end: its contact comes on exactly with a count edge.
      program->counterValue[0] = 1;
      program->counterInput[0] = 0;
      program->memory.Set(0x1200, 0);
      program->Scan(20, env);
      ASSERT_EQ(program->memory.Get(0x1200), static_cast<int>(drawn.at(countCell)))
          << "count, inputs " << inputs << "\n" << SheetText(s) << records;
      // A finished counter without a count edge: its contact goes off exactly with the reset.
      program->counterValue[0] = 0;
      program->counterInput[0] = 1;
      program->memory.Set(0x1200, 1);
      program->Scan(20, env);
      ASSERT_EQ(program->memory.Get(0x1200), drawn.at(resetCell) ? 0 : 1)
          << "reset, inputs " << inputs << "\n" << SheetText(s) << records;
    }
  }
  EXPECT_GT(compiled, 250);
}

}  // namespace
}  // namespace tavo::test
