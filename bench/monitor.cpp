// The monitor of a running program: one tick (the watch list of the visible cells
// built anew, 256 register reads, the sheet repainted) on a full-HD ladder window, and
// the scan thread's punctuality while the window monitors it, against a run without a
// monitor (the controller alone, as tavo-cli run has it), on the demo and a large ladder.
#include <benchmark/benchmark.h>

#include "GuiBenchMain.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/RunControl.h"
#include "app/WatchList.h"
#include "compiler/CompileRun.h"
#include "compiler/LadderRebuild.h"
#include "editor/CRivo5View.h"
#include "editor/CellPainter.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "platform/UserPrompt.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace {

using namespace tavo;

class QuietPrompt final : public IUserPrompt {
 public:
  void Show(int id, const MessageArgs&, PromptIcon) override { std::fprintf(stderr, "message %d\n", id); }
  PromptAnswer Ask(int, const MessageArgs&, PromptButtons, PromptIcon) override { return PromptAnswer::Yes; }
};

enum class Program { Demo, Large };

[[noreturn]] void Fail(const char* step) {
  std::fprintf(stderr, "bench_monitor: the ladder's %s failed\n", step);
  std::abort();
}

// A compiled ladder in a full-HD window: the bundled demo, or 10,000 rungs of fifteen
// contacts and a coil whose screen watches 256 names.
struct MonitoredLadder {
  CRivo5Doc doc;
  QuietPrompt prompt;
  std::unique_ptr<gui::CRivo5View> view;
  WatchList watch;

  explicit MonitoredLadder(Program program) {
    doc.definitionFolder = TAVO_BIN_DIR;
    doc.RegisterTable().LoadRegisterTable(std::string(TAVO_BIN_DIR) + "/RegPC.def");
    doc.InstructionTable().LoadInstructionTable(std::string(TAVO_BIN_DIR) + "/FunPC.def");
    doc.filePath = doc.pathName = "/tmp/tavo_bench_monitor.tav";
    doc.projectFolder = "/tmp";
    StringMnemonicSink sink;
    if (program == Program::Demo) {
      // As `make run` builds it.
      doc.ladderColumnCount = 12;
      doc.mnemonicLineWidth = 100;
      if (!RebuildLadder(doc, TAVO_SOURCE_DIR "/resources/demo/demo.seq", prompt, sink)) Fail("rebuild");
    } else {
      WriteLargeLadder();
    }
    RunCompile(doc, sink, prompt);
    if (doc.compiledState != CompiledState::Compiled) {
      std::fputs(sink.text.c_str(), stderr);
      Fail("compile");
    }
    view = std::make_unique<gui::CRivo5View>(doc);
    view->resize(1920, 1080);
    view->show();
    view->SetOnState([this](const std::string& n) { return watch.StateOf(n) != 0; });
    QApplication::processEvents();
  }

  void WriteLargeLadder() {
    doc.ladderColumnCount = 16;
    doc.mnemonicLineWidth = 100;
    char name[8];
    for (int row = 1; row <= 10000; ++row) {
      for (int column = 1; column <= 15; ++column) {
        std::snprintf(name, sizeof name, "R%03X", (row * 15 + column) & 0xFFF);
        doc.WriteCell(column % 2 ? kContactA : kContactB, column, row, name, "", 0, "", "", "");
      }
      std::snprintf(name, sizeof name, "L%03X", row & 0xFFF);
      doc.WriteCell(kOutCoil, 16, row, name, "", 0, "", "", "");
    }
  }

  void Tick() {
    BuildWatchList(watch, doc, view->Visible());
    watch.Refresh(doc.compiledProgram, false);
    view->viewport()->repaint();
    benchmark::DoNotOptimize(doc.scanThread.Statistics());  // the status pane's figures
  }
};

MonitoredLadder& Ladder(Program program) {
  if (program == Program::Demo) {
    static MonitoredLadder demo(Program::Demo);
    return demo;
  }
  static MonitoredLadder large(Program::Large);
  return large;
}

void MonitorTick(benchmark::State& state) {
  MonitoredLadder& m = Ladder(Program::Large);
  for (auto _ : state) m.Tick();
  state.counters["watched"] = m.watch.Count();
}
BENCHMARK(MonitorTick)->Unit(benchmark::kMillisecond);

// The program's run for `seconds`, with or without a monitor tick every 500 ms on this
// thread; the figures are the scan thread's own record.
CycleStatistics RunFor(MonitoredLadder& m, bool monitor, int seconds) {
  RunningProject record;
  RunServices services;
  services.realtime = true;  // as both programs run it
  StartProjectRun(m.doc, record, services, m.prompt);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (monitor) m.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  CycleStatistics stats = m.doc.scanThread.Statistics();
  StopProjectRun(m.doc, record);
  m.doc.scanThread.Join();
  return stats;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Lateness of a program (0 the demo, 1 the large ladder) without a monitor, as tavo-cli
// run has it, and with the window monitoring it. The two alternate in rounds of ten
// seconds each (500 scans), so that other load on the machine falls on both alike; the
// figures are the medians over the rounds.
void ScanLateness(benchmark::State& state) {
  MonitoredLadder& m = Ladder(state.range(0) == 0 ? Program::Demo : Program::Large);
  constexpr int kRounds = 8;
  constexpr int kRoundSeconds = 10;
  std::vector<double> p50[2], p99[2], max[2];
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int monitor = 0; monitor < 2; ++monitor) {
        const CycleStatistics stats = RunFor(m, monitor != 0, kRoundSeconds);
        p50[monitor].push_back(stats.latenessP50Us);
        p99[monitor].push_back(stats.latenessP99Us);
        max[monitor].push_back(stats.latenessMaxUs);
      }
    }
  }
  const char* names[2] = {"alone", "monitored"};
  for (int monitor = 0; monitor < 2; ++monitor) {
    state.counters[std::string(names[monitor]) + "_p50_us"] = Median(p50[monitor]);
    state.counters[std::string(names[monitor]) + "_p99_us"] = Median(p99[monitor]);
    state.counters[std::string(names[monitor]) + "_max_us"] = Median(max[monitor]);
  }
  state.counters["p99_ratio"] = Median(p99[1]) / Median(p99[0]);
}
BENCHMARK(ScanLateness)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
