// The run state guards the project: while a run is not Stopped nothing may change the
// code the scan thread reads or the project around it; once it is Stopped everything may.
// Built under ThreadSanitizer too, where a compile that cleared code a last scan still
// reads would be reported.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/RunControl.h"
#include "app/WatchList.h"
#include "compiler/CompileRun.h"
#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "platform/Clock.h"
#include "support/SheetText.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

// Each reading of the time is one period after the one before: the scan thread scans
// back to back, so a stop nearly always lands in the middle of a scan.
class SteppedClock final : public IClock {
 public:
  std::chrono::steady_clock::time_point Now() const override {
    std::lock_guard lock(mutex_);
    now_ += kScanPeriod;
    return now_;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::chrono::steady_clock::time_point now_{};
};

template <typename Condition>
bool WaitFor(Condition condition) {
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(100us);
  }
  return false;
}

// Holds the scan thread inside its retained save until released: the run stays Stopping.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return open_; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// A compiled project of two rungs with a line comment, saved and opened again, so the
// definitions are loaded and the .seq file exists.
struct RunnableProject {
  test::TempDir dir;
  CRivo5Doc doc;
  test::RecordingPrompt prompt;
  test::RecordingPrompt runPrompt;  // the scan thread's: the retained save's messages
  StringMnemonicSink sink;
  RunningProject record;
  SteppedClock clock;
  RunServices services;

  RunnableProject() {
    const std::string definitions = std::filesystem::path(test::ResourcePath("RegPC.def")).parent_path().string();
    {
      CRivo5Doc draft;
      Prepare(draft, definitions);
      draft.ladderColumnCount = 8;
      draft.mnemonicLineWidth = 100;
      draft.WriteCell(kContactA, 1, 1, "PS00", "", 0, "", "", "");
      draft.WriteCell(kOutCoil, 8, 1, "R001", "", 0, "", "", "");
      draft.WriteCell(kContactB, 1, 2, "R001", "", 0, "", "", "");
      draft.WriteCell(kOutCoil, 8, 2, "L010", "", 0, "", "", "");
      draft.SetLineComment(2, "second");
      EXPECT_EQ(RunCompile(draft, sink, prompt), 1);
      EXPECT_TRUE(draft.OnSaveDocument(ProjectPath(), prompt));
    }
    Prepare(doc, definitions);
    EXPECT_TRUE(doc.OnOpenDocument(ProjectPath(), prompt));
    EXPECT_EQ(doc.compiledState, CompiledState::Compiled);
    services.clock = &clock;
    services.prompt = &runPrompt;
    services.realtime = false;
    prompt.shown.clear();
  }

  std::string ProjectPath() const { return dir.File("p.tav"); }
  std::string SeqPath() const { return dir.File("p.seq"); }

  // Everything a refused operation must leave as it was.
  std::string Fingerprint() const {
    std::ostringstream s;
    s << test::SheetText(doc) << "| code";
    for (std::uint32_t w : doc.compiledProgram.code) s << ' ' << w;
    s << " | state " << static_cast<int>(doc.compiledState) << " changed " << doc.changed << " | " << sink.text;
    return s.str();
  }

 private:
  void Prepare(CRivo5Doc& d, const std::string& definitions) {
    d.definitionFolder = definitions;
    d.filePath = d.pathName = ProjectPath();
    d.projectFolder = dir.Path().string();
    d.projectName = "p";
  }
};

// One operation that changes the project; true when it reports having been done.
// An editing operation reports nothing, so it counts as done when the sheet changed.
struct Change {
  const char* what;
  std::function<bool(RunnableProject&)> apply;
  bool showsRefusal;  // whether a refusal is told through the prompt (910)
};

bool SheetChanges(RunnableProject& p, const std::function<void(CRivo5Doc&)>& edit) {
  const std::string before = p.Fingerprint();
  edit(p.doc);
  return p.Fingerprint() != before;
}

const Change kChanges[] = {
    {"write a cell",
     [](RunnableProject& p) {
       return SheetChanges(p, [](CRivo5Doc& d) { d.WriteCell(kContactA, 3, 4, "P010", "", 0, "", "", ""); });
     },
     false},
    {"clear a cell", [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.ClearCell(1, 1); }); },
     false},
    {"insert a cell",
     [](RunnableProject& p) {
       // Rows with an output are full; a lone contact can move right.
       p.doc.WriteCell(kContactA, 1, 5, "P010", "", 0, "", "", "");
       p.doc.InsertCell(1, 5);
       return p.doc.FindCell(2, 5) != nullptr;
     },
     false},
    {"insert a row", [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.InsertRow(1); }); }, false},
    {"delete a row", [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.DeleteRow(1); }); }, false},
    {"insert a column",
     [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.InsertColumn(1, 1, 2); }); }, false},
    {"delete a column",
     [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.DeleteColumn(1, 1, 2); }); }, false},
    {"set a line comment",
     [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.SetLineComment(1, "first"); }); },
     false},
    {"delete a line comment",
     [](RunnableProject& p) { return SheetChanges(p, [](CRivo5Doc& d) { d.DeleteLineComment(2); }); }, false},
    {"delete the contents", [](RunnableProject& p) { return p.doc.DeleteContents(); }, false},
    {"compile", [](RunnableProject& p) { return RunCompile(p.doc, p.sink, p.prompt) == 1; }, true},
    {"rebuild", [](RunnableProject& p) { return RebuildLadder(p.doc, p.SeqPath(), p.prompt, p.sink); }, true},
    {"open", [](RunnableProject& p) { return p.doc.OnOpenDocument(p.ProjectPath(), p.prompt); }, true},
    {"new",
     [](RunnableProject& p) {
       bool dialogShown = false;
       p.doc.OnNewDocument(p.prompt, [&](CRivo5Doc&) {
         dialogShown = true;
         return false;  // cancelled: only whether it got this far counts
       });
       return dialogShown;
     },
     true},
};

// Refused with the document as it was, and with 910 where the operation has a prompt.
void ExpectRefused(RunnableProject& p, const Change& change, const char* state) {
  const std::string before = p.Fingerprint();
  p.prompt.shown.clear();
  EXPECT_FALSE(change.apply(p)) << change.what << " while " << state;
  EXPECT_EQ(p.Fingerprint(), before) << change.what << " while " << state;
  EXPECT_EQ(p.prompt.Ids(), change.showsRefusal ? std::vector<int>{kMsgRunNotStopped} : std::vector<int>{})
      << change.what << " while " << state;
}

TEST(RunState, EveryChangeOfTheProjectWaitsUntilTheRunIsStopped) {
  for (const Change& change : kChanges) {
    RunnableProject p;
    Gate saveGate;
    // The run as StartProjectRun starts it, with the retained save held at the gate.
    p.doc.scanThread.StartRun(
        p.doc.compiledProgram,
        [&](IUserPrompt& prompt) {
          saveGate.Wait();
          p.doc.SaveRetained(prompt);
        },
        p.services);
    ASSERT_TRUE(WaitFor([&] { return p.doc.scanThread.ScanCount() >= 3; }));
    EXPECT_EQ(p.doc.scanThread.State(), RunState::Running);
    ExpectRefused(p, change, "running");

    p.doc.scanThread.SignalStop();
    EXPECT_EQ(p.doc.scanThread.State(), RunState::Stopping);
    ExpectRefused(p, change, "stopping");
    EXPECT_EQ(p.doc.scanThread.PollState(), RunState::Stopping) << "the thread is still saving";

    saveGate.Open();
    ASSERT_TRUE(WaitFor([&] { return p.doc.IsRunIdle(); })) << change.what;
    EXPECT_EQ(p.doc.scanThread.State(), RunState::Stopped);
    EXPECT_FALSE(p.doc.scanThread.Started()) << "joined once it had ended";
    EXPECT_EQ(p.doc.compiledProgram.memory.Get(0x3010), 0) << "run end cleared L010";
    p.prompt.shown.clear();
    EXPECT_TRUE(change.apply(p)) << change.what << " once stopped";
  }
}

// The race itself: stop, then compile at once, many times, with the program's length
// changing each time so that a compile during a scan would free the code being read.
TEST(RunState, CompileRightAfterAStopNeverTouchesCodeAScanReads) {
  RunnableProject p;
  const int kRuns = 40;
  for (int run = 0; run < kRuns; ++run) {
    ASSERT_EQ(StartProjectRun(p.doc, p.record, p.services, p.prompt), RunStart::Started) << run;
    ASSERT_TRUE(WaitFor([&] { return p.doc.scanThread.ScanCount() >= 2; })) << run;
    ASSERT_EQ(RunCompile(p.doc, p.sink, p.prompt), 0) << run;
    p.doc.WriteCell(kContactA, 1, 4, "P000", "", 0, "", "", "");
    EXPECT_EQ(p.doc.FindCell(1, 4), nullptr) << "edited while running, run " << run;

    StopProjectRun(p.doc, p.record);
    EXPECT_EQ(p.doc.running, 0);
    int state = 0;
    for (int attempt = 0; state == 0 && attempt < 100000; ++attempt) {
      state = RunCompile(p.doc, p.sink, p.prompt);
      if (state == 0) std::this_thread::sleep_for(50us);
    }
    ASSERT_EQ(state, 1) << run;
    EXPECT_EQ(p.doc.scanThread.State(), RunState::Stopped);

    // Stopped: edits go through. Every other run has a third rung, so the code grows
    // and shrinks and the next compile reallocates it.
    if (run % 2 == 0) {
      p.doc.WriteCell(kContactA, 1, 3, "P000", "", 0, "", "", "");
      p.doc.WriteCell(kOutCoil, 8, 3, "L011", "", 0, "", "", "");
      ASSERT_NE(p.doc.FindCell(1, 3), nullptr);
    } else {
      p.doc.DeleteRow(3);
      ASSERT_EQ(p.doc.FindCell(1, 3), nullptr);
    }
    ASSERT_EQ(RunCompile(p.doc, p.sink, p.prompt), 1) << run;
  }
  for (int id : p.prompt.Ids()) EXPECT_EQ(id, kMsgRunNotStopped);
  EXPECT_GE(p.prompt.Ids().size(), static_cast<size_t>(kRuns));
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// The monitor reads the registers while the scan thread writes them: without locks,
// and free of data races (ThreadSanitizer runs this).
TEST(MonitorWhileRunning, WatchListRefreshRacesNoScan) {
  RunnableProject p;
  p.services.clock = nullptr;  // scan every 20 ms of real time
  ASSERT_EQ(StartProjectRun(p.doc, p.record, p.services, p.prompt), RunStart::Started);
  WatchList watch;
  BuildWatchList(watch, p.doc, VisibleCells{0, 0, 9, 2});
  ASSERT_EQ(watch.Count(), 4);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) watch.Refresh(p.doc.compiledProgram, false);
  EXPECT_EQ(watch.StateOf("PS00"), 1);
  EXPECT_EQ(watch.StateOf("R001"), 1);
  StopProjectRun(p.doc, p.record);
  p.doc.scanThread.Join();
}

}  // namespace
}  // namespace tavo
