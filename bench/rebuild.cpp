// Rebuilding a ladder from a .seq file of N rungs: reading, element paths and cell
// placement through the document. The goal is under 500 ms for 10,000 rungs, linear.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace {

class SilentPrompt : public tavo::IUserPrompt {
 public:
  void Show(int, const tavo::MessageArgs&, tavo::PromptIcon) override {}
  tavo::PromptAnswer Ask(int, const tavo::MessageArgs&, tavo::PromptButtons, tavo::PromptIcon) override {
    return tavo::PromptAnswer::Yes;
  }
};

std::string Hex3(int v) {
  static const char* digits = "0123456789ABCDEF";
  return {digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
}

// A mix of the rung shapes a program holds: series, parallel, a nested pair,
// two outputs, a timer.
std::string MakeSeq(int rungs) {
  std::string s;
  for (int i = 0; i < rungs; ++i) {
    std::string a = "P" + Hex3(i % 4096), b = "R" + Hex3(i % 4096), c = "L" + Hex3((i * 7) % 4096);
    std::string out = "L" + Hex3((i * 13 + 1) % 4096);
    switch (i % 5) {
      case 0: s += "LD " + a + " AND " + b + " AND NOT " + c + "\r\n OUT " + out + "\r\n"; break;
      case 1: s += "LD " + a + " OR " + b + " OR " + c + "\r\n OUT NOT " + out + "\r\n"; break;
      case 2: s += "LD " + a + " LD " + b + " OR " + c + " AND LD\r\n KEEP " + out + "\r\n"; break;
      case 3: s += "LD " + a + " AND " + b + "\r\n OUT " + out + "\r\n OUT " + c + "\r\n"; break;
      default: s += "LD NOT " + a + " EDGE\r\n TIM HT" + Hex3(i % 256).substr(1) + " 100\r\n"; break;
    }
  }
  return s;
}

void BM_RebuildLadder(benchmark::State& state) {
  int rungs = static_cast<int>(state.range(0));
  auto path = std::filesystem::temp_directory_path() / ("tavo_bench_rebuild_" + std::to_string(rungs) + ".seq");
  {
    std::ofstream f(path, std::ios::binary);
    f << MakeSeq(rungs);
  }
  tavo::CRivo5Doc doc;
  doc.ladderColumnCount = 12;
  doc.rowLimit = 100000;  // every rung lands on the sheet; none is dropped past the limit
  std::string bin = TAVO_BIN_DIR;
  doc.RegisterTable().LoadRegisterTable(bin + "/RegPC.def");
  doc.InstructionTable().LoadInstructionTable(bin + "/FunPC.def");
  SilentPrompt prompt;
  tavo::StringMnemonicSink sink;
  for (auto _ : state) {
    bool ok = tavo::RebuildLadder(doc, path.string(), prompt, sink);
    if (!ok) state.SkipWithError("rebuild failed");
    benchmark::DoNotOptimize(doc.GetCellCount());
  }
  state.counters["cells"] = doc.GetCellCount();
  state.SetComplexityN(rungs);
  state.counters["time_per_rung"] =
      benchmark::Counter(static_cast<double>(rungs), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RebuildLadder)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
