// The Modbus server on loopback: one client reading 100 coils as fast as it can
// (answers per second and the 99th percentile of the answer time), and the scan's
// lateness while 32 clients poll against the same run without the server.
#include <benchmark/benchmark.h>
#include <modbus.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/RunControl.h"
#include "compiler/CompileRun.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"
#include "modbus/ModbusServer.h"
#include "platform/UserPrompt.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "runtime/CSharedRegisters.h"

namespace {

using namespace tavo;
using Clock = std::chrono::steady_clock;

// Shows nothing and answers Yes to every question, so the compile and the run start without anyone
// at the screen.
class QuietPrompt final : public IUserPrompt {
 public:
  void Show(int, const MessageArgs&, PromptIcon) override {}
  PromptAnswer Ask(int, const MessageArgs&, PromptButtons, PromptIcon) override { return PromptAnswer::Yes; }
};

// Gives a connected context or null. A context whose connect fails is freed here; a returned one
// must be closed and freed by the caller.
modbus_t* Connect(int port) {
  modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
  if (ctx && modbus_connect(ctx) == 0) return ctx;
  if (ctx) modbus_free(ctx);
  return nullptr;
}

// Takes the sample at index fraction × (n − 1), cut to an integer, after a partial sort that
// reorders the vector in place. With 1,000 samples, 0.99 gives index 989; no samples give 0.
double PercentileUs(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

void ReadHundredCoils(benchmark::State& state) {
  // The server serves this zeroed block of its own, with no statistics source, on port 0; the
  // client then connects to the port that Port() reports.
  std::array<std::int32_t, modbus::kBlockCells> block{};
  modbus::ServerOptions options;
  options.port = 0;
  modbus::ModbusServer server(block, {}, options);
  if (!server.Start()) {
    state.SkipWithError(server.Error().c_str());
    return;
  }
  modbus_t* client = Connect(server.Port());
  if (!client) {
    state.SkipWithError("no connection");
    return;
  }
  std::uint8_t coils[100];
  std::vector<double> answerUs;
  // Reserved up front so that recording a sample rarely reallocates inside the timed loop.
  answerUs.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = Clock::now();
    // Any count other than 100, including the error result, ends the run as failed.
    if (modbus_read_bits(client, 4096, 100, coils) != 100) {
      state.SkipWithError("read failed");
      break;
    }
    answerUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  modbus_close(client);
  modbus_free(client);
  state.SetItemsProcessed(state.iterations());
  state.counters["answers_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["p50_us"] = PercentileUs(answerUs, 0.50);
  state.counters["p99_us"] = PercentileUs(answerUs, 0.99);
}
// Real time, since a read spends its time waiting on the socket rather than on this thread's
// processor.
BENCHMARK(ReadHundredCoils)->MinTime(3.0)->UseRealTime();

// 10,000 rungs of fifteen L contacts and an L coil, compiled, exchanging through a block
// of its own.
struct BusyProgram {
  CRivo5Doc doc;
  QuietPrompt prompt;

  // The register and instruction tables are loaded before any cell is written or compiled. Odd
  // columns hold A contacts and even ones B contacts; names wrap at 0xFFF, so row 1, column 1
  // gives L010.
  BusyProgram() {
    doc.definitionFolder = TAVO_BIN_DIR;
    doc.RegisterTable().LoadRegisterTable(std::string(TAVO_BIN_DIR) + "/RegPC.def");
    doc.InstructionTable().LoadInstructionTable(std::string(TAVO_BIN_DIR) + "/FunPC.def");
    doc.ladderColumnCount = 16;
    doc.mnemonicLineWidth = 100;
    doc.filePath = doc.pathName = "/tmp/tavo_bench_modbus.tav";
    doc.projectFolder = "/tmp";
    char name[8];
    for (int row = 1; row <= 10000; ++row) {
      for (int column = 1; column <= 15; ++column) {
        std::snprintf(name, sizeof name, "L%03X", (row * 15 + column) & 0xFFF);
        doc.WriteCell(column % 2 ? kContactA : kContactB, column, row, name, "", 0, "", "", "");
      }
      std::snprintf(name, sizeof name, "L%03X", row & 0xFFF);
      doc.WriteCell(kOutCoil, 16, row, name, "", 0, "", "", "");
    }
    StringMnemonicSink sink;
    // The compiler's listing goes to a string sink that is not read afterwards.
    RunCompile(doc, sink, prompt);
  }
};

// Polls every 10 ms: 100 coils, then 20 registers, then the statistics.
void PollUntil(int port, const std::atomic<bool>& stop, std::atomic<long>& answers) {
  // A client that cannot connect ends at once and adds no answers.
  modbus_t* ctx = Connect(port);
  if (!ctx) return;
  std::uint8_t coils[100];
  std::uint16_t registers[20];
  // The deadline advances by a fixed 10 ms from the start, so a late round is followed by rounds
  // that do not sleep until the schedule is met again.
  for (auto next = Clock::now(); !stop.load(); next += std::chrono::milliseconds(10)) {
    if (modbus_read_bits(ctx, 4096, 100, coils) == 100) ++answers;
    if (modbus_read_registers(ctx, 16384, 20, registers) == 20) ++answers;
    if (modbus_read_input_registers(ctx, 0, 14, registers) == 14) ++answers;
    std::this_thread::sleep_until(next);
  }
  modbus_close(ctx);
  modbus_free(ctx);
}

// Five seconds of the program at 20 ms, with (1) or without (0) the server and 32
// polling clients; the lateness comes from the scan thread's own record.
void ScanLatenessWithClients(benchmark::State& state) {
  // Static, so the 10,000-rung program is written and compiled once, on the first call, and shared
  // by both arguments.
  static BusyProgram program;
  const bool serve = state.range(0) != 0;
  CycleStatistics stats;
  long served = 0;
  for (auto _ : state) {
    // The process id in the block's name keeps benchmark runs made at the same time from sharing
    // one block.
    CSharedRegisters shared("/tavo_mmf_test_bench_" + std::to_string(getpid()));
    if (!shared.CreateBlock()) {
      state.SkipWithError("no shared block");
      return;
    }
    RunningProject record;
    RunServices services;
    services.shared = &shared;
    services.realtime = true;  // as tavo-cli run runs it
    StartProjectRun(program.doc, record, services, program.prompt);
    std::unique_ptr<modbus::ModbusServer> server;
    std::vector<std::thread> clients;
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    if (serve) {
      modbus::ServerOptions options;
      options.port = 0;
      server = std::make_unique<modbus::ModbusServer>(
          shared.Cells(), [&] { return program.doc.scanThread.Statistics(); }, options);
      if (!server->Start()) {
        state.SkipWithError(server->Error().c_str());
        break;
      }
      // Thirty-two client threads share one stop flag and one answer counter.
      for (int i = 0; i < 32; ++i) clients.emplace_back(PollUntil, server->Port(), std::cref(stop), std::ref(answers));
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    stats = program.doc.scanThread.Statistics();
    stop = true;
    // The clients are joined before the server is destroyed, and the run is stopped and its scan
    // thread joined before the next iteration creates a fresh shared block.
    for (auto& c : clients) c.join();
    server.reset();
    served = answers.load();
    StopProjectRun(program.doc, record);
    program.doc.scanThread.Join();
  }
  state.counters["scans"] = static_cast<double>(stats.scans);
  state.counters["lateness_p50_us"] = stats.latenessP50Us;
  state.counters["lateness_p99_us"] = stats.latenessP99Us;
  state.counters["lateness_max_us"] = stats.latenessMaxUs;
  state.counters["scan_time_mean_us"] = stats.scanTimeMeanUs;
  state.counters["answers"] = static_cast<double>(served);
  state.counters["program_words"] = static_cast<double>(program.doc.compiledProgram.code.size());
}
// One iteration per argument, each a five-second run: 0 runs without the server, 1 with it.
BENCHMARK(ScanLatenessWithClients)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
