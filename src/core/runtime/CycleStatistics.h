#pragma once
// How punctually a run scanned: start lateness after each deadline, scan times and
// overruns, kept in fixed memory so a run of any length records without allocating.
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tavo {

struct CycleStatistics {
  std::uint64_t scans = 0;
  double periodMeanMs = 0;  // mean time from one scan start to the next
  double latenessP50Us = 0;
  double latenessP99Us = 0;
  double latenessMaxUs = 0;
  double scanTimeMeanUs = 0;
  double scanTimeMaxUs = 0;
  std::uint64_t overruns = 0;  // scans that started a whole period late
};

class CycleRecorder {
 public:
  using Duration = std::chrono::nanoseconds;

  explicit CycleRecorder(Duration period = std::chrono::milliseconds(20));
  void Reset();
  // One scan: how late it started after its deadline, when it started, how long it took.
  void Record(Duration lateness, std::chrono::steady_clock::time_point start, Duration scanTime);
  CycleStatistics Summary() const;

 private:
  double LatenessPercentileUs(double fraction) const;

  Duration period_;
  std::vector<std::uint32_t> latenessHistogram_;  // 1 us buckets up to one period, then one overflow bucket
  std::uint64_t scans_ = 0;
  std::uint64_t overruns_ = 0;
  Duration latenessMax_{0};
  Duration scanTimeSum_{0};
  Duration scanTimeMax_{0};
  std::chrono::steady_clock::time_point firstStart_{};
  std::chrono::steady_clock::time_point lastStart_{};
};

// A CycleRecorder written by the scan thread and summarised by any thread. A summary
// covers whole scans only. The scan thread never waits for a reader: when a reader
// holds the recorder, the scan is kept aside and handed over after a later scan.
class LiveCycleRecorder {
 public:
  using Duration = CycleRecorder::Duration;

  void Reset();
  // Scan thread only.
  void Record(Duration lateness, std::chrono::steady_clock::time_point start, Duration scanTime);
  // Scan thread only, at the run's end: hands over what is still kept aside.
  void Flush();
  CycleStatistics Summary() const;

 private:
  struct Scan {
    Duration lateness;
    std::chrono::steady_clock::time_point start;
    Duration scanTime;
  };
  void HandOver();  // mutex_ held

  mutable std::mutex mutex_;
  CycleRecorder recorder_;
  // Scans not yet handed over; touched by the scan thread only (and Reset, between runs).
  std::array<Scan, 64> waiting_{};
  std::size_t waitingCount_ = 0;
};

}  // namespace tavo
