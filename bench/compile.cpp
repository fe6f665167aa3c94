// Compile time of large sheets of typical rungs: contacts in series and parallel,
// timers, counters with their reset rungs, several outputs from one split, application
// boxes. Reports the time per sheet and per row; the 10,000-row sheet should compile in
// well under 300 ms and the time should grow with the rows, not faster.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compiler/CompileRun.h"
#include "compiler/LadderCompiler.h"
#include "model/CRivo5Doc.h"

namespace {

using namespace tavo;

// The sheet lives in a document, so that lookups go through its own index.
class BenchSheet {
 public:
  explicit BenchSheet(int columns) { doc_.ladderColumnCount = columns; }
  void Put(std::int32_t kind, int column, int row, std::string name = {}, std::int16_t count = 0,
           std::string op1 = {}, std::string op2 = {}, std::string op3 = {}) {
    doc_.WriteCell(kind, column, row, std::move(name), "", count, std::move(op1), std::move(op2), std::move(op3), true);
  }
  const CRivo5Doc& Doc() const { return doc_; }

 private:
  CRivo5Doc doc_;
};

std::string Reg(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03X", prefix, static_cast<unsigned>(n) & 0xFFFu);
  return buf;
}

// Appends rungs until `rows` rows are used; gives the sheet.
void TypicalSheet(BenchSheet& s, int rows) {
  constexpr int kCols = 12;
  int r = 1;
  int n = 0;
  auto wires = [&](int from, int row) {
    for (int c = from; c < kCols; ++c) s.Put(kHorizontal, c, row);
  };
  while (r + 3 <= rows) {
    switch (n % 5) {
      case 0:  // series with a parallel pair, two outputs from one split
        s.Put(kContactA, 1, r, Reg("P", n));
        s.Put(kContactA, 2, r, Reg("P", n + 1));
        s.Put(kContactB, 3, r, Reg("R", n));
        wires(4, r);
        s.Put(kOutCoil, kCols, r, Reg("L", n));
        s.Put(kVertical, 1, r + 1);
        s.Put(kContactAOr, 2, r + 1, Reg("P", n + 2));
        s.Put(kVertical, 3, r + 1);
        wires(4, r + 1);
        s.Put(kOutNotCoil, kCols, r + 1, Reg("L", n + 1));
        r += 2;
        break;
      case 1:  // timer
        s.Put(kContactA, 1, r, Reg("L", n));
        s.Put(kContactB, 2, r, Reg("P", n));
        wires(3, r);
        s.Put(kFunctionBox, kCols, r, "TIM", 2, "HT" + Reg("", n).substr(1), "100");
        r += 1;
        break;
      case 2:  // counter and its reset rung
        s.Put(kContactA, 1, r, Reg("P", n));
        s.Put(kEdgeCell, 2, r);
        wires(3, r);
        s.Put(kFunctionBox, kCols, r, "CNT", 2, "HC" + Reg("", n).substr(1), "10");
        s.Put(kContactA, 1, r + 1, Reg("P", n + 1));
        wires(2, r + 1);
        s.Put(kFunctionBox, kCols, r + 1, "RESET");
        r += 2;
        break;
      case 3:  // parallel from the left rail, application box
        s.Put(kContactA, 1, r, Reg("P", n));
        s.Put(kContactA, 2, r, Reg("L", n));
        wires(3, r);
        s.Put(kFunctionBox, kCols, r, "ADD", 3, "N000", "5", "N001");
        s.Put(kContactBOr, 1, r + 1, Reg("P", n + 3));
        s.Put(kVertical, 2, r + 1);
        s.Put(kContactA, 1, r + 2, Reg("R", n));
        s.Put(kOrConnection, 2, r + 2);
        r += 3;
        break;
      default:  // a keep coil behind three contacts
        s.Put(kContactA, 1, r, Reg("P", n));
        s.Put(kContactA, 2, r, Reg("P", n + 5));
        s.Put(kContactB, 3, r, Reg("P", n + 7));
        wires(4, r);
        s.Put(kKeepCoil, kCols, r, Reg("L", n + 9));
        r += 1;
        break;
    }
    ++n;
  }
}

void BM_CompileSheet(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  BenchSheet bench(12);
  TypicalSheet(bench, rows);
  const DocumentSheet sheet(bench.Doc());
  int errors = 0;
  for (auto _ : state) {
    CLadderCompiler compiler(sheet);
    benchmark::DoNotOptimize(compiler.CompileLadder());
    errors = compiler.errorCount;
  }
  if (errors != 0) {
    CLadderCompiler compiler(sheet);
    compiler.CompileLadder();
    for (const auto& b : compiler.blocks)
      if (b.errorId) {
        std::fprintf(stderr, "block %d: error %d at %d,%d\n", b.firstRow, b.errorId, b.errorColumn, b.errorRow);
        break;
      }
    state.SkipWithError("the benchmark sheet does not compile");
  }
  state.counters["rows"] = rows;
  state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(rows);
}
BENCHMARK(BM_CompileSheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
