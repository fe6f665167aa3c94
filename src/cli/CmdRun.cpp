// tavo-cli run: the soft controller without windows, until the time is up or a
// stop signal arrives; then it stops as the stop event does and prints its
// cycle statistics (with --stats-every also on one line at each interval meanwhile).
#include <grp.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProgramRun.h"
#include "cli/ProjectOpen.h"
#include "modbus/ModbusServer.h"
#include "platform/DeferredPrompt.h"
#include "runtime/CSharedRegisters.h"
#include "app/RetainedAutosave.h"
#include "app/RunControl.h"

namespace tavo::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The signals that end a run cleanly (retained memory saved, zeros published) rather
// than killing it. They are taken by sigtimedwait on this thread only: they are
// blocked before the scan thread starts, which inherits the mask.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM}) sigaddset(&set, sig);
  return set;
}

// The block the run exchanges through, or why it does not run.
enum class Exchange { Running, None, Refused };

Exchange TakeBlock(CSharedRegisters& shared, bool noExchange) {
  if (noExchange) return Exchange::None;
  if (shared.CreateBlock()) return Exchange::Running;
  const std::string name = shared.Name();
  switch (shared.Refusal()) {
    case BlockRefusal::OtherController:
      std::cerr << "tavo-cli run: another controller runs on the shared block " << name << "; nothing was started\n";
      return Exchange::Refused;
    case BlockRefusal::NotOwned:
      std::cerr << "tavo-cli run: the shared block " << name
                << " belongs to another user, who could set this controller's inputs; remove it, or run with --no-exchange\n";
      return Exchange::Refused;
    case BlockRefusal::WritableByOthers:
      std::cerr << "tavo-cli run: the shared block " << name
                << " may be written by other users, who could set this controller's inputs; remove it, or run with --no-exchange\n";
      return Exchange::Refused;
    default:
      std::cerr << "tavo-cli run: the shared block " << name << " is not available; running without exchange\n";
      return Exchange::None;
  }
}

// The group named by --shared-group; nothing when none is named. False: no such group.
bool SharedGroup(const std::string& name, std::optional<gid_t>& group) {
  if (name.empty()) return true;
  std::vector<char> buffer(16384);
  struct group* found = nullptr;
  struct group entry {};
  if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    std::cerr << "tavo-cli run: there is no group " << name << "\n";
    return false;
  }
  group = found->gr_gid;
  return true;
}

// The Modbus server over the block, listening; null after a message when it cannot be.
std::unique_ptr<modbus::ModbusServer> StartModbus(const RunArgs& args, const CSharedRegisters& shared,
                                                  const ScanThread& run) {
  modbus::ServerOptions options;
  options.readOnly = args.modbusReadOnly;
  modbus::ParseEndpoint(args.modbus, options);  // checked with the arguments
  auto server = std::make_unique<modbus::ModbusServer>(
      shared.Cells(), [&run] { return run.Statistics(); }, options, [&shared] { return shared.SizeIntact(); });
  if (!server->Start()) {
    std::cerr << "tavo-cli run: cannot serve Modbus TCP on " << args.modbus << ": " << server->Error() << "\n";
    return nullptr;
  }
  std::printf("modbus: %s:%d%s\n", options.address.c_str(), server->Port(), options.readOnly ? " read-only" : "");
  std::fflush(stdout);
  return server;
}

// The statistics as `key: value` pairs, in the order they are printed.
std::vector<std::pair<const char*, std::string>> StatisticsFields(const CycleStatistics& s) {
  auto format = [](const char* f, auto v) {
    char text[64];
    std::snprintf(text, sizeof text, f, v);
    return std::string(text);
  };
  return {{"scans", format("%llu", static_cast<unsigned long long>(s.scans))},
          {"period_mean_ms", format("%.3f", s.periodMeanMs)},
          {"lateness_p50_us", format("%.0f", s.latenessP50Us)},
          {"lateness_p99_us", format("%.0f", s.latenessP99Us)},
          {"lateness_max_us", format("%.1f", s.latenessMaxUs)},
          {"scan_time_mean_us", format("%.1f", s.scanTimeMeanUs)},
          {"scan_time_max_us", format("%.1f", s.scanTimeMaxUs)},
          {"overruns", format("%llu", static_cast<unsigned long long>(s.overruns))}};
}

// One line per field: the statistics at the run's end.
void PrintStatistics(const CycleStatistics& s) {
  for (const auto& [key, value] : StatisticsFields(s)) std::printf("%s: %s\n", key, value.c_str());
  std::fflush(stdout);
}

// All fields on one line: the statistics while the program runs.
void PrintStatisticsLine(const CycleStatistics& s) {
  std::string line;
  for (const auto& [key, value] : StatisticsFields(s)) {
    if (!line.empty()) line += ' ';
    line += key;
    line += ": ";
    line += value;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Waits for a stop signal or the end of the run time, running the messages the
// scan thread posts meanwhile and printing a statistics line every `statsEvery`.
void WaitForStop(const sigset_t& signals, const RunArgs& args, const ScanThread& run, UiTaskQueue& ui,
                 RetainedAutosave& autosave) {
  // Beyond a billion seconds (31 years) is as good as never, and stays inside the clock's range.
  const auto after = [](double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::min(seconds, 1e9)));
  };
  const auto start = Clock::now();
  const auto end = args.seconds ? start + after(*args.seconds) : Clock::time_point::max();
  // Lines are due at whole multiples of the interval from the start, so they do not drift.
  std::uint64_t linesPrinted = 0;
  auto nextLine = [&] {
    return args.statsEvery ? start + after(*args.statsEvery * static_cast<double>(linesPrinted + 1)) : Clock::time_point::max();
  };
  for (;;) {
    ui.RunPending();
    const auto now = Clock::now();
    if (autosave.Tick(now)) std::cerr << "tavo-cli run: the retained memory could not be written; trying again\n";
    // A line due before the end is printed even when this thread woke late.
    if (now >= nextLine() && nextLine() <= end) {
      PrintStatisticsLine(run.Statistics());
      ++linesPrinted;
      continue;
    }
    if (now >= end) return;
    auto slice = std::min<Clock::duration>({end - now, nextLine() - now, std::chrono::milliseconds(200)});
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count();
    timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    if (sigtimedwait(&signals, nullptr, &timeout) > 0) return;
  }
}

// Counts the messages it passes on, so the exit status can tell a failed save.
class CountingPrompt final : public IUserPrompt {
 public:
  explicit CountingPrompt(IUserPrompt& target) : target_(target) {}
  void Show(int id, const MessageArgs& args, PromptIcon icon) override {
    ++shown;
    target_.Show(id, args, icon);
  }
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons buttons, PromptIcon icon) override {
    return target_.Ask(id, args, buttons, icon);
  }
  int shown = 0;

 private:
  IUserPrompt& target_;
};

}  // namespace

int RunRun(const CommonArgs& common, const RunArgs& args) {
  CliPrompt cliPrompt;
  auto doc = OpenProject(common, args.project, cliPrompt);
  if (!doc) return kExitUnusable;
  if (!CheckRunnable(*doc, "run", cliPrompt)) return kExitUnusable;

  std::optional<gid_t> group;
  if (!SharedGroup(args.sharedGroup, group)) return kExitUnusable;
  const bool serveModbus = !args.modbus.empty();
  if (serveModbus && args.noExchange) {
    std::cerr << "tavo-cli run: the Modbus server serves the shared block; it cannot run with --no-exchange\n";
    return kExitUnusable;
  }
  CSharedRegisters shared(SharedBlockName(), group);
  const Exchange exchange = TakeBlock(shared, args.noExchange);
  if (exchange == Exchange::Refused) return kExitUnusable;
  if (serveModbus && exchange != Exchange::Running) {
    std::cerr << "tavo-cli run: without the shared block there is nothing to serve over Modbus; nothing was started\n";
    return kExitUnusable;
  }

  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A reader of our output that went away must not kill the run before its save.
  signal(SIGPIPE, SIG_IGN);

  TerminalSystemActions actions;
  UiTaskQueue ui;
  CountingPrompt runPrompt(cliPrompt);
  RunServices services;
  services.shared = &shared;
  services.actions = &actions;
  services.prompt = &runPrompt;
  services.postToUi = ui.Poster();
  RunningProject record;
  if (StartProjectRun(*doc, record, services, cliPrompt) != RunStart::Started) return kExitUnusable;

  std::unique_ptr<modbus::ModbusServer> server;
  if (serveModbus && !(server = StartModbus(args, shared, doc->scanThread))) {
    StopProjectRun(*doc, record);
    doc->scanThread.Join();
    return kExitUnusable;
  }
  RetainedAutosave autosave(*doc);
  WaitForStop(signals, args, doc->scanThread, ui, autosave);
  // No outside write after the last scan: the retained save sees what the clients set.
  server.reset();
  StopProjectRun(*doc, record);
  doc->scanThread.Join();
  ui.RunPending();
  PrintStatistics(doc->scanThread.Statistics());
  // Running without the exchange the user did not ask to go without is a failure.
  const bool exchanged = exchange == Exchange::Running || args.noExchange;
  std::printf("exchange: %s\n", exchange == Exchange::Running ? "shared block" : "none");
  std::fflush(stdout);
  return runPrompt.shown == 0 && exchanged ? 0 : 1;
}

}  // namespace tavo::cli
