// tavo-cli run: the soft controller without windows, until the time is up or a
// SIGINT/SIGTERM arrives; then it stops as the stop event does and prints its
// cycle statistics.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProgramRun.h"
#include "cli/ProjectOpen.h"
#include "platform/DeferredPrompt.h"
#include "runtime/CSharedRegisters.h"
#include "app/RunControl.h"

namespace tavo::cli {
namespace {

using Clock = std::chrono::steady_clock;

// SIGINT and SIGTERM are taken by sigtimedwait on this thread only: they are
// blocked before the scan thread starts, which inherits the mask.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// Waits for a stop signal or the end of the run time, running the messages the
// scan thread posts meanwhile.
void WaitForStop(const sigset_t& signals, std::optional<double> seconds, UiTaskQueue& ui) {
  const auto end = seconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds))
                           : Clock::time_point::max();
  for (;;) {
    ui.RunPending();
    auto left = end - Clock::now();
    if (left <= Clock::duration::zero()) return;
    auto slice = std::min<Clock::duration>(left, std::chrono::milliseconds(200));
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count();
    timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    int sig = sigtimedwait(&signals, nullptr, &timeout);
    if (sig == SIGINT || sig == SIGTERM) return;
  }
}

void PrintStatistics(const CycleStatistics& s) {
  std::printf("scans: %llu\n", static_cast<unsigned long long>(s.scans));
  std::printf("period_mean_ms: %.3f\n", s.periodMeanMs);
  std::printf("lateness_p50_us: %.0f\n", s.latenessP50Us);
  std::printf("lateness_p99_us: %.0f\n", s.latenessP99Us);
  std::printf("lateness_max_us: %.1f\n", s.latenessMaxUs);
  std::printf("scan_time_mean_us: %.1f\n", s.scanTimeMeanUs);
  std::printf("scan_time_max_us: %.1f\n", s.scanTimeMaxUs);
  std::printf("overruns: %llu\n", static_cast<unsigned long long>(s.overruns));
  std::fflush(stdout);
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

  CSharedRegisters shared;
  if (!shared.CreateBlock())
    std::cerr << "tavo-cli run: the shared block " << kSharedBlockName << " is not available; running without exchange\n";

  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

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

  WaitForStop(signals, args.seconds, ui);
  StopProjectRun(*doc, record);
  doc->scanThread.Join();
  ui.RunPending();
  PrintStatistics(doc->scanThread.Statistics());
  return runPrompt.shown == 0 ? 0 : 1;
}

}  // namespace tavo::cli
