// Random ladders of nested series and parallel branches: for every combination of the
// inputs, the compiled program must give each output the condition the drawing shows.
// The drawing is evaluated here on its own (power flows rightward through closed
// contacts; a vertical connection joins the right edges it touches), and the compiled
// code is executed by the runtime's scan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "LadderText.h"
#include "compiler/LadderCompiler.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo::test {
namespace {

constexpr int kInputs = 8;  // contacts P000..P007

using Grid = std::map<std::pair<int, int>, CCell>;  // (column, row)

struct Sheet {
  Grid cells;
  int columns = 8;
  int rows = 0;
};

std::int32_t UpVariant(std::int32_t kind) {
  switch (kind) {
    case kHorizontal: return kOrConnection;
    case kContactA: return kContactAOr;
    case kContactB: return kContactBOr;
    default: return kind;
  }
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  Sheet Make() {
    Sheet s;
    s.columns = Pick({8, 8, 12, 16});
    int row = 1;
    const int rungs = Between(1, 3);
    int outputs = 0;
    for (int k = 0; k < rungs; ++k) {
      Grid g;
      int w = 0, h = 0;
      for (int attempt = 0; attempt < 20; ++attempt) {
        g.clear();
        grid_ = &g;
        auto size = Place(Between(1, 3), 1, row);
        if (size.first <= s.columns - 1) {
          w = size.first;
          h = size.second;
          break;
        }
        w = 0;
      }
      if (w == 0) continue;
      for (int c = w + 1; c <= s.columns - 1; ++c) Set(g, c, row, kHorizontal);
      g[{s.columns, row}] = Coil(s.columns, row, outputs++);
      int last = row + h - 1;
      if (Chance(0.35)) {  // a second output from a split point after the contacts
        const int split = Between(w, s.columns - 1);
        const int outRow = row + h + (Chance(0.3) ? 1 : 0);
        for (int r = row + 1; r <= outRow; ++r) {
          auto it = g.find({split, r});
          if (it == g.end())
            Set(g, split, r, kVertical);
          else
            it->second.kind = UpVariant(it->second.kind);
        }
        for (int c = split + 1; c <= s.columns - 1; ++c)
          if (!g.count({c, outRow})) Set(g, c, outRow, Chance(0.1) ? kContactA : kHorizontal, Name());
        g[{s.columns, outRow}] = Coil(s.columns, outRow, outputs++);
        last = std::max(last, outRow);
      }
      s.cells.insert(g.begin(), g.end());
      row = last + 1 + (Chance(0.5) ? 1 : 0);
    }
    s.rows = row;
    if (Chance(0.3)) Mutate(s);
    return s;
  }

 private:
  // Lays out a random condition with its top-left cell at (col, row); gives its width and height.
  std::pair<int, int> Place(int depth, int col, int row) {
    const int shape = depth == 0 ? 0 : Between(0, 2);
    if (shape == 0) {
      Set(*grid_, col, row, Chance(0.7) ? kContactA : kContactB, Name());
      return {1, 1};
    }
    if (shape == 1) {
      int c = col, h = 1;
      for (int k = Between(2, 3); k > 0; --k) {
        auto [w, hh] = Place(depth - 1, c, row);
        c += w;
        h = std::max(h, hh);
      }
      return {c - col, h};
    }
    return Parallel(depth, col, row);
  }

  std::pair<int, int> Parallel(int depth, int col, int row) {
    const int branches = Between(2, 3);
    // Branch heights are known only after placing; place into a scratch grid first.
    const bool compactSplit = col > 1 && Chance(0.5);
    const bool dedicatedSplit = col > 1 && !compactSplit;
    const int start = col + (dedicatedSplit ? 1 : 0);
    std::vector<int> tops, widths;
    int r = row, width = 0;
    for (int b = 0; b < branches; ++b) {
      auto [w, h] = Place(depth - 1, start, r);
      tops.push_back(r);
      widths.push_back(w);
      width = std::max(width, w);
      r += h;
    }
    const int bottom = r - 1;
    const bool dedicatedJoin = Chance(0.5);
    const int join = dedicatedJoin ? start + width : start + width - 1;
    for (size_t b = 0; b < tops.size(); ++b)
      for (int c = start + widths[b]; c <= join; ++c)
        if (!grid_->count({c, tops[b]})) Set(*grid_, c, tops[b], kHorizontal);
    for (int rr = row + 1; rr <= tops.back(); ++rr) {
      auto it = grid_->find({join, rr});
      if (it == grid_->end())
        Set(*grid_, join, rr, kVertical);
      else
        it->second.kind = UpVariant(it->second.kind);
    }
    if (dedicatedSplit) {
      Set(*grid_, col, row, kHorizontal);
      for (int rr = row + 1; rr <= tops.back(); ++rr) Set(*grid_, col, rr, kVertical);
    } else if (compactSplit) {
      for (int rr = row + 1; rr <= tops.back(); ++rr)
        if (!grid_->count({col - 1, rr})) Set(*grid_, col - 1, rr, kVertical);
    }
    return {join - col + 1, bottom - row + 1};
  }

  void Mutate(Sheet& s) {
    static constexpr std::int32_t kKinds[] = {0, kHorizontal, kVertical, kOrConnection, kContactA, kContactB,
                                              kContactAOr, kContactBOr};
    for (int k = Between(1, 2); k > 0; --k) {
      const int c = Between(1, s.columns - 1);
      const int r = Between(1, std::max(1, s.rows - 1));
      const std::int32_t kind = kKinds[Between(0, 7)];
      if (kind == 0)
        s.cells.erase({c, r});
      else
        Set(s.cells, c, r, kind, Name());
    }
  }

  void Set(Grid& g, int c, int r, std::int32_t kind, std::string name = {}) {
    if (kind != kContactA && kind != kContactB && kind != kContactAOr && kind != kContactBOr) name.clear();
    g[{c, r}] = CCell(kind, c, r, name, "");
  }
  CCell Coil(int c, int r, int n) {
    char name[16];
    std::snprintf(name, sizeof name, "PO%02X", static_cast<unsigned>(n) & 0xFFu);
    return CCell(Chance(0.7) ? kOutCoil : kOutNotCoil, c, r, name, "");
  }
  std::string Name() {
    char name[16];
    std::snprintf(name, sizeof name, "P%03X", static_cast<unsigned>(Between(0, kInputs - 1)));
    return name;
  }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int Pick(std::initializer_list<int> v) { return *(v.begin() + Between(0, static_cast<int>(v.size()) - 1)); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937 rng_;
  Grid* grid_ = nullptr;
};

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
        case kContactA: case kContactAOr: passes = on; break;
        case kContactB: case kContactBOr: passes = !on; break;
        default: break;
      }
      if (passes && power[static_cast<size_t>(find(node(c - 1, r)))]) power[static_cast<size_t>(find(node(c, r)))] = 1;
    }
  }
  std::map<std::pair<int, int>, bool> out;
  for (const auto& [pos, cell] : s.cells) {
    if (pos.first != cols || (cell.kind != kOutCoil && cell.kind != kOutNotCoil)) continue;
    const bool p = power[static_cast<size_t>(find(node(cols - 1, pos.second)))];
    out[pos] = cell.kind == kOutCoil ? p : !p;
  }
  return out;
}

std::string SheetText(const Sheet& s) {
  std::ostringstream out;
  out << "columns " << s.columns << "\n";
  for (int r = 1; r < s.rows; ++r) {
    for (int c = 1; c <= s.columns; ++c) {
      auto it = s.cells.find({c, r});
      if (it == s.cells.end()) {
        out << ". ";
        continue;
      }
      const CCell& x = it->second;
      switch (x.kind) {
        case kHorizontal: out << "- "; break;
        case kVertical: out << "| "; break;
        case kOrConnection: out << "-| "; break;
        case kContactA: out << "A:" << x.name << ' '; break;
        case kContactB: out << "B:" << x.name << ' '; break;
        case kContactAOr: out << "A|" << x.name << ' '; break;
        case kContactBOr: out << "B|" << x.name << ' '; break;
        case kOutCoil: out << "O:" << x.name << ' '; break;
        case kOutNotCoil: out << "ON:" << x.name << ' '; break;
        default: out << '#' << x.kind << ' '; break;
      }
    }
    out << "\n";
  }
  return out.str();
}

LadderText ToLadder(const Sheet& s) {
  LadderText l;
  l.columns = s.columns;
  for (int r = 1; r <= s.rows; ++r)
    for (int c = 1; c <= s.columns; ++c)
      if (auto it = s.cells.find({c, r}); it != s.cells.end()) l.cells.push_back(it->second);
  return l;
}

struct Tally {
  int sheets = 0;
  int compiled = 0;   // sheets without any failing block
  int outputs = 0;    // outputs compared
  int redrawn = 0;    // blocks compiled from the drawing
};

// Compiles, runs every input combination, and compares; returns a failure text or "".
std::string CheckSheet(const Sheet& s, CCompSeq& program, Tally& tally) {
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

}  // namespace
}  // namespace tavo::test
