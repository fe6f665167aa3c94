#pragma once
// The run: a thread that scans a CCompSeq every 20 ms until its stop event is set,
// then saves the retained registers and clears the rest.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/DeferredPrompt.h"
#include "runtime/CycleStatistics.h"

namespace tavo {

class CCompSeq;
class CSharedRegisters;
class IClock;
class ISystemActions;
class IUserPrompt;
struct ScanEnvironment;

inline constexpr std::chrono::milliseconds kScanPeriod{20};

// Set by one thread, taken by the one waiting on it: setting it again before the
// waiter woke is the same single signal.
class AutoResetEvent {
 public:
  void Set();
  // True when the event was set (it is reset again); false when `deadline` passed first.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);
  bool TryTake();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool set_ = false;
};

// What a run reaches outside its program.
struct RunServices {
  CSharedRegisters* shared = nullptr;  // null: no exchange
  ISystemActions* actions = nullptr;
  const IClock* clock = nullptr;  // null: the monotonic clock
  // Messages of the run (a failed retained-memory save) go to `prompt`, shown on
  // the user-interface thread through `postToUi` (shown directly when empty).
  IUserPrompt* prompt = nullptr;
  PostToUi postToUi;
  // Raised scheduling priority, locked memory and fine timer slack, where the
  // system permits them; off for tests with a stepped clock.
  bool realtime = true;
};

class ScanThread {
 public:
  using SaveRetained = std::function<void(IUserPrompt&)>;

  ScanThread() = default;
  ~ScanThread();  // stops and joins: the thread never outlives what it uses
  ScanThread(const ScanThread&) = delete;
  ScanThread& operator=(const ScanThread&) = delete;

  // Starts RunThread over `program`; a previous run is stopped and joined first.
  // `saveRetained` runs on the scan thread after the last scan.
  void StartRun(CCompSeq& program, SaveRetained saveRetained, RunServices services);
  // Sets the stop event; the thread saves, clears and ends on its own.
  void SignalStop() { stopEvent_.Set(); }
  void Join();
  bool Started() const { return thread_.joinable(); }
  // Scans done in the current or last run; readable at any time.
  std::uint64_t ScanCount() const { return scanCount_.load(std::memory_order_relaxed); }
  // Valid after Join.
  CycleStatistics Statistics() const { return recorder_.Summary(); }

 private:
  void RunThread(CCompSeq& program, const SaveRetained& saveRetained, const RunServices& services);
  void ScanUntilStopped(CCompSeq& program, const RunServices& services, ScanEnvironment& env);

  std::thread thread_;
  AutoResetEvent stopEvent_;
  CycleRecorder recorder_;
  std::atomic<std::uint64_t> scanCount_{0};
};

}  // namespace tavo
