// The run on its own thread: elapsed time from the clock, run start and end, the
// retained save and its message on the user-interface thread, one project at a time.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "model/CRivo5Doc.h"
#include "platform/Clock.h"
#include "runtime/CSharedRegisters.h"
#include "app/RunControl.h"
#include "runtime/ScanThread.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

// The raw code words below put these tags before data operands, just as ExecutorTest uses kReg and
// kConst.
constexpr std::uint32_t kRegTag = kRegisterOperandTag;
constexpr std::uint32_t kConstTag = kConstantOperandTag;

// Every reading of the time is `step` after the one before: each scan is as late as we like.
class SteppedClock final : public IClock {
 public:
  explicit SteppedClock(std::chrono::milliseconds step) : step_(step) {}
  // Each call advances the time by step, so the n-th reading is n × step past the zero time point.
  // The mutex guards now_ because the scan thread calls Now while the test thread runs.
  std::chrono::steady_clock::time_point Now() const override {
    std::lock_guard lock(mutex_);
    now_ += step_;
    return now_;
  }

 private:
  std::chrono::milliseconds step_;
  mutable std::mutex mutex_;
  mutable std::chrono::steady_clock::time_point now_{};
};

template <typename Condition>
bool WaitFor(Condition condition) {
  // Polls once a millisecond up to 5000 times, about five seconds. It returns false rather than
  // hanging, so callers can ASSERT on the result.
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(ScanThread, ElapsedIsTheTimeSinceTheLastScanAndTheRunEndsCleared) {
  CCompSeq program;
  // LD PS00, OUT P001, LD PS00, TIM HT00 40000000 (46 days), LD PS00, OUT R001
  program.code = {1, 0x1400, 11, 1, 1, 0x1400, 15, 0x1100, kConstTag, 40000000, 1, 0x1400, 11, 0x5001};
  SteppedClock clock(55ms);  // every scan 35 ms late
  test::RecordingPrompt prompt;
  std::uint32_t remainingAtSave = 0;
  std::int32_t outputAtSave = 0;
  ScanThread thread;
  RunServices services;
  services.clock = &clock;
  services.prompt = &prompt;
  services.realtime = false;
  thread.StartRun(
      program,
      [&](IUserPrompt&) {
        remainingAtSave = program.timerRemaining[0];
        outputAtSave = program.memory.Get(1);
      },
      services);
  ASSERT_TRUE(WaitFor([&] { return thread.ScanCount() >= 5; }));
  EXPECT_EQ(program.memory.Get(1), 1);  // read while the thread scans
  thread.SignalStop();
  thread.Join();

  auto stats = thread.Statistics();
  ASSERT_GE(stats.scans, 5u);
  // The first scan loads 4,000,000,000 ms; each later one takes 55.
  EXPECT_EQ(remainingAtSave, 4000000000u - 55u * static_cast<std::uint32_t>(stats.scans - 1));
  EXPECT_EQ(outputAtSave, 1) << "saved before the registers are cleared";
  // Each 55 ms reading is later than the scan period, so every scan counts as an overrun.
  EXPECT_EQ(stats.overruns, stats.scans);
  EXPECT_EQ(program.memory.Get(1), 0);
  EXPECT_EQ(program.timerRemaining[0], 0u);
  EXPECT_EQ(program.memory.Get(0x5001), 1) << "retained registers survive the stop";
}

TEST(ScanThread, StatisticsReadWhileRunningAreWholeScansThatNeverGoBack) {
  CCompSeq program;
  program.code = {1, 0x1400, 11, 0x0001};  // LD PS00, OUT P001
  SteppedClock clock(55ms);                // every scan is an overrun
  ScanThread thread;
  RunServices services;
  services.clock = &clock;
  services.realtime = false;
  EXPECT_EQ(thread.State(), RunState::Stopped);
  thread.StartRun(program, {}, services);
  EXPECT_EQ(thread.State(), RunState::Running);
  std::uint64_t lastScans = 0;
  // Each snapshot taken while the thread scans must not go back, must cover whole scans only
  // (overruns equal scans) and must never run ahead of ScanCount.
  while (lastScans < 200) {
    const CycleStatistics s = thread.Statistics();
    ASSERT_GE(s.scans, lastScans);
    ASSERT_EQ(s.overruns, s.scans) << "a summary of whole scans";
    ASSERT_LE(s.scans, thread.ScanCount());
    lastScans = s.scans;
  }
  thread.SignalStop();
  // SignalStop alone moves the state to Stopping; only Join brings it back to Stopped.
  EXPECT_EQ(thread.State(), RunState::Stopping);
  thread.Join();
  EXPECT_EQ(thread.State(), RunState::Stopped);
  EXPECT_EQ(thread.Statistics().scans, thread.ScanCount()) << "every scan handed over by the run's end";
}

TEST(ScanThread, ExchangesWithTheSharedBlockAndLeavesItZero) {
  // The pid keeps concurrent test processes from opening the same block.
  const std::string name = "/tavo_mmf_test_run_" + std::to_string(getpid());
  CSharedRegisters shared(name);
  ASSERT_TRUE(shared.CreateBlock());
  int fd = shm_open(name.c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  auto* cells = static_cast<std::int32_t*>(mmap(nullptr, kSharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  close(fd);
  ASSERT_NE(cells, MAP_FAILED);
  // atomic_ref is used because the scan thread reads and writes the same cells while the test
  // does.
  auto cell = [&](std::size_t offset) { return std::atomic_ref<std::int32_t>(cells[offset / 4]); };

  CCompSeq program;
  // LD L010, OUT L011, LD L010, MOV 77 G001
  program.code = {1, 0x3010, 11, 0x3011, 1, 0x3010, 25, kConstTag, 77, 0x4001};
  ScanThread thread;
  RunServices services;
  services.shared = &shared;
  services.realtime = false;
  thread.StartRun(program, {}, services);
  ASSERT_TRUE(WaitFor([&] { return thread.ScanCount() >= 1; }));  // run start has published zeros
  // L registers sit from byte 16384 and G registers from byte 32768, four bytes each, so L010 is
  // at 16384 + 64. The program copies L010 to L011 and moves 77 into G001.
  cell(16384 + 4 * 0x10).store(1);
  EXPECT_TRUE(WaitFor([&] { return cell(16384 + 4 * 0x11).load() == 1 && cell(32768 + 4).load() == 77; }));
  thread.SignalStop();
  thread.Join();
  bool allZero = true;
  // Once the run has ended, every cell of the block must read 0.
  for (std::size_t off = 0; off < kSharedBlockSize; off += 4) allZero = allZero && cell(off).load() == 0;
  EXPECT_TRUE(allZero);
  munmap(cells, kSharedBlockSize);
}

TEST(RunControl, OneProjectAtATimeAndOnlyVerifiedCode) {
  test::TempDir dir;
  test::RecordingPrompt prompt;
  RunningProject record;
  RunServices services;
  services.realtime = false;

  CRivo5Doc bad;
  bad.pathName = bad.filePath = dir.File("bad.tav");
  // 0x7000 lies beyond the register memory, so the run is refused before any thread starts and no
  // record is taken.
  bad.compiledProgram.code = {1, 0x7000};  // an address beyond the register memory
  EXPECT_EQ(StartProjectRun(bad, record, services, prompt), RunStart::CodeRefused);
  EXPECT_EQ(prompt.Ids(), std::vector<int>{kMsgCodeNotRunnable});
  EXPECT_EQ(bad.running, 0);
  EXPECT_TRUE(record.Path().empty());

  CRivo5Doc doc;
  doc.pathName = doc.filePath = dir.File("a.tav");
  doc.compiledProgram.code = {1, 0x1400, 11, 0x5003};  // LD PS00, OUT R003
  ASSERT_EQ(StartProjectRun(doc, record, services, prompt), RunStart::Started);
  EXPECT_EQ(doc.running, 1);
  EXPECT_EQ(record.Path(), doc.pathName);

  CRivo5Doc other;
  other.pathName = dir.File("b.tav");
  prompt.shown.clear();
  // While the record holds a.tav's path, another document cannot start, and prompt 23312 is shown.
  EXPECT_EQ(StartProjectRun(other, record, services, prompt), RunStart::OtherProjectRuns);
  EXPECT_EQ(prompt.Ids(), std::vector<int>{23312});

  ASSERT_TRUE(WaitFor([&] { return doc.scanThread.ScanCount() >= 1; }));
  StopProjectRun(doc, record);
  doc.scanThread.Join();
  EXPECT_EQ(doc.running, 0);
  EXPECT_TRUE(record.Path().empty());
  // The retained registers are saved as a.dum next to a.tav, 32768 bytes long; R003's value lands
  // at byte 12.
  std::string dum = test::ReadAll(dir.File("a.dum"));
  ASSERT_EQ(dum.size(), 32768u);
  EXPECT_EQ(dum[12], 1) << "R003 saved at the run's end";
}

TEST(RunControl, FailedRetainedSaveIsShownOnTheUserInterfaceThread) {
  test::TempDir dir;
  test::RecordingPrompt prompt;
  UiTaskQueue ui;
  RunningProject record;
  RunServices services;
  services.realtime = false;
  services.postToUi = ui.Poster();
  {
    CRivo5Doc doc;
    // The folder does not exist, so the retained save at the run's end fails.
    doc.pathName = doc.filePath = dir.File("missing-folder/a.tav");
    doc.compiledProgram.code = {1, 0x1400, 11, 0x5003};
    ASSERT_EQ(StartProjectRun(doc, record, services, prompt), RunStart::Started);
    StopProjectRun(doc, record);
  }  // the document joins its thread on destruction
  // The failure is posted to the UI queue instead of being shown from the scan thread. RunPending
  // runs that one task, which shows 61858.
  EXPECT_TRUE(prompt.shown.empty()) << "nothing shown from the scan thread";
  EXPECT_EQ(ui.RunPending(), 1);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].id, 61858);
}

}  // namespace
}  // namespace tavo
