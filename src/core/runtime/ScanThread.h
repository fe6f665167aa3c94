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

// Stopped: no thread uses the program. Running: the thread scans. Stopping: the stop
// is signalled and the thread still scans once at most, saves the retained registers,
// clears and publishes zeros; the program must not change until it is Stopped.
enum class RunState : std::uint8_t { Stopped, Running, Stopping };

// Owned and driven by one thread (the user-interface thread); only State, ScanCount
// and Statistics may be read from others.
class ScanThread {
 public:
  using SaveRetained = std::function<void(IUserPrompt&)>;

  ScanThread() = default;
  ~ScanThread();  // stops and joins: the thread never outlives what it uses
  ScanThread(const ScanThread&) = delete;
  ScanThread& operator=(const ScanThread&) = delete;

  // Starts RunThread over `program`; a run not yet Stopped is stopped and joined first.
  // `saveRetained` runs on the scan thread after the last scan.
  void StartRun(CCompSeq& program, SaveRetained saveRetained, RunServices services);
  // Sets the stop event: a Running run is Stopping until its thread has ended.
  void SignalStop();
  // Waits for the thread to end (one scan and the retained save at most after a
  // stop); the run is Stopped then.
  void Join();
  RunState State() const { return state_.load(std::memory_order_acquire); }
  // State, after turning Stopping into Stopped when the thread has ended (the join
  // then waits for nothing).
  RunState PollState();
  bool Started() const { return thread_.joinable(); }
  // Scans done in the current or last run; readable at any time.
  std::uint64_t ScanCount() const { return scanCount_.load(std::memory_order_relaxed); }
  // The current or last run's statistics, over whole scans; readable at any time.
  CycleStatistics Statistics() const { return recorder_.Summary(); }

 private:
  void RunThread(CCompSeq& program, const SaveRetained& saveRetained, const RunServices& services);
  void ScanUntilStopped(CCompSeq& program, const RunServices& services, ScanEnvironment& env);

  std::thread thread_;
  AutoResetEvent stopEvent_;
  LiveCycleRecorder recorder_;
  std::atomic<std::uint64_t> scanCount_{0};
  std::atomic<RunState> state_{RunState::Stopped};  // written by the owner only
  std::atomic<bool> ended_{false};                  // set by the scan thread as its last act
};

}  // namespace tavo
