// Cycle statistics read while the scan thread records them: every summary covers
// whole scans, none goes backwards, and no scan is lost to a reader holding on.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/CycleStatistics.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

TEST(LiveCycleRecorder, SummariesReadMeanwhileAreWholeAndNoScanIsLost) {
  LiveCycleRecorder recorder;
  constexpr std::uint64_t kScans = 100000;
  std::atomic<bool> reading{false};
  std::atomic<bool> done{false};
  std::thread scanThread([&] {
    while (!reading) std::this_thread::yield();
    auto start = std::chrono::steady_clock::time_point{};
    for (std::uint64_t i = 0; i < kScans; ++i) {
      // Every other scan is a whole period late: a summary torn between two scans
      // would count one more scan than overruns allow.
      const auto lateness = i % 2 == 0 ? 25ms : 3ms;
      recorder.Record(lateness, start + i * 20ms, 1us);
    }
    recorder.Flush();
    done = true;
  });
  std::uint64_t lastScans = 0;
  reading = true;
  do {
    const CycleStatistics s = recorder.Summary();
    EXPECT_GE(s.scans, lastScans);
    EXPECT_EQ(s.overruns, (s.scans + 1) / 2) << "after " << s.scans << " scans";
    lastScans = s.scans;
  } while (!done && !::testing::Test::HasFailure());
  scanThread.join();
  const CycleStatistics s = recorder.Summary();
  EXPECT_EQ(s.scans, kScans);
  EXPECT_EQ(s.overruns, kScans / 2);
  EXPECT_DOUBLE_EQ(s.periodMeanMs, 20.0);
  EXPECT_DOUBLE_EQ(s.latenessMaxUs, 25000.0);

  recorder.Reset();
  EXPECT_EQ(recorder.Summary().scans, 0u);
}

}  // namespace
}  // namespace tavo
