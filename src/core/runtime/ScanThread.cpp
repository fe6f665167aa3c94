#include "runtime/ScanThread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo {
namespace {

using Clock = std::chrono::steady_clock;

// Asks for what a punctual 20 ms cycle needs, each only where the system permits it;
// a refusal leaves the thread running normally. Returns whether all memory was locked.
bool RaiseScanThread(const CCompSeq& program) {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 9;
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // wake at the deadline, not up to 50 us after
  // Locking everything is only safe without a lock limit; otherwise lock what a scan touches.
  rlimit limit{};
  if ((geteuid() == 0 || (getrlimit(RLIMIT_MEMLOCK, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY)) &&
      mlockall(MCL_CURRENT | MCL_FUTURE) == 0)
    return true;
  mlock(&program, sizeof program);
  if (!program.code.empty()) mlock(program.code.data(), program.code.size() * sizeof(std::uint32_t));
  return false;
}

void LowerScanThread(const CCompSeq& program, bool lockedAll) {
  if (lockedAll) {
    munlockall();
    return;
  }
  munlock(&program, sizeof program);
  if (!program.code.empty()) munlock(program.code.data(), program.code.size() * sizeof(std::uint32_t));
}

}  // namespace

void AutoResetEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  cv_.notify_one();
}

bool AutoResetEvent::WaitUntil(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!cv_.wait_until(lock, deadline, [this] { return set_; })) return false;
  set_ = false;
  return true;
}

bool AutoResetEvent::TryTake() {
  std::lock_guard lock(mutex_);
  bool was = set_;
  set_ = false;
  return was;
}

ScanThread::~ScanThread() {
  SignalStop();
  Join();
}

void ScanThread::SignalStop() {
  stopEvent_.Set();
  if (state_.load(std::memory_order_relaxed) == RunState::Running) state_.store(RunState::Stopping, std::memory_order_release);
}

void ScanThread::Join() {
  if (thread_.joinable()) thread_.join();
  state_.store(RunState::Stopped, std::memory_order_release);
}

RunState ScanThread::PollState() {
  if (State() != RunState::Stopped && ended_.load(std::memory_order_acquire)) Join();
  return State();
}

void ScanThread::StartRun(CCompSeq& program, SaveRetained saveRetained, RunServices services) {
  if (thread_.joinable()) {
    SignalStop();
    Join();
  }
  stopEvent_.TryTake();  // a new run starts not signalled
  recorder_.Reset();
  scanCount_.store(0, std::memory_order_relaxed);
  ended_.store(false, std::memory_order_relaxed);
  state_.store(RunState::Running, std::memory_order_release);
  thread_ = std::thread([this, &program, save = std::move(saveRetained), s = std::move(services)] {
    RunThread(program, save, s);
  });
}

void ScanThread::RunThread(CCompSeq& program, const SaveRetained& saveRetained, const RunServices& services) {
  bool lockedAll = services.realtime && RaiseScanThread(program);
  ScanEnvironment env{services.shared, services.actions, 0};
  program.PrepareRun(env);
  ScanUntilStopped(program, services, env);
  if (saveRetained && services.prompt) {
    DeferredPrompt prompt(*services.prompt, services.postToUi);
    saveRetained(prompt);
  }
  program.FinishRun(env);
  if (services.realtime) LowerScanThread(program, lockedAll);
  recorder_.Flush();
  ended_.store(true, std::memory_order_release);  // nothing of the run is touched after this
}

// Scans when 20 whole milliseconds of the run's clock have passed since the last
// scan, as a millisecond clock counts them: the deadline is absolute, the thread
// sleeps on the stop event until it, and the elapsed time given to Scan is the
// real time since the last scan (more than 20 when the scan is late).
void ScanThread::ScanUntilStopped(CCompSeq& program, const RunServices& services, ScanEnvironment& env) {
  SteadyClock steady;
  const IClock& clock = services.clock ? *services.clock : steady;
  const Clock::time_point start = clock.Now();
  std::int64_t lastTick = 0;
  for (;;) {
    const Clock::time_point deadline = start + std::chrono::milliseconds(lastTick) + kScanPeriod;
    const Clock::time_point now = clock.Now();
    if (now < deadline) {
      // For the steady clock this is the deadline itself; a stepped test clock maps onto it.
      if (stopEvent_.WaitUntil(Clock::now() + (deadline - now))) return;
      continue;  // re-read the clock: the wait may end a little early
    }
    if (stopEvent_.TryTake()) return;
    const std::int64_t tick = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    const auto scanStart = Clock::now();
    program.Scan(static_cast<std::uint32_t>(tick - lastTick), env);
    // Counted before it is recorded, so no summary ever holds more scans than ScanCount.
    scanCount_.fetch_add(1, std::memory_order_relaxed);
    recorder_.Record(now - deadline, scanStart, Clock::now() - scanStart);
    lastTick = tick;
  }
}

}  // namespace tavo
