// The edit history on a full ladder of 10,000 rows x 12 columns: the time of an edit
// and of its undo (goal: each under 5 ms), and the memory a history of 1,000 steps
// keeps (goal: under 16 MiB). The memory is reported twice: as the history counts it
// and as the growth of live heap memory while the steps were made.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "model/CRivo5Doc.h"
#include "model/EditHistory.h"

namespace {

std::atomic<std::ptrdiff_t> liveBytes{0};

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  liveBytes += static_cast<std::ptrdiff_t>(malloc_usable_size(p));
  return p;
}
// Replacing the global allocation functions pairs malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<std::ptrdiff_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 12;

// Named, commented cells (the comments too long to live inside the string object),
// an output in the last column, and a line comment every tenth row.
void FillLadder(tavo::CRivo5Doc& doc) {
  doc.ladderColumnCount = kColumns;
  char name[16];
  char comment[32];
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      std::snprintf(name, sizeof name, "P%03X", (r * kColumns + c) & 0xFFF);
      std::snprintf(comment, sizeof comment, "comment row %05d c%02d", r, c);
      doc.WriteCell(c == kColumns ? tavo::kOutCoil : tavo::kContactA, c, r, name, comment, 0, "", "", "", true);
    }
    if (r % 10 == 0) doc.SetLineComment(r, "line comment of row " + std::to_string(r));
  }
}

// The full ladder as a project file image: opening it gives a sheet with no history.
const std::string& LadderImage() {
  static const std::string image = [] {
    tavo::CRivo5Doc doc;
    FillLadder(doc);
    return doc.StoreToBytes();
  }();
  return image;
}

enum Edit { kWriteCell, kInsertRow, kDeleteRow, kDeleteColumn };

bool DoEdit(tavo::CRivo5Doc& doc, Edit edit, int i) {
  const int row = 1 + (i * 7919) % kRows;
  switch (edit) {
    case kWriteCell:
      return doc.WriteCell(i % 2 ? tavo::kContactB : tavo::kContactA, 1 + i % (kColumns - 1), row, "R010",
                           "written by the benchmark", 0, "", "", "");
    case kInsertRow:
      return doc.InsertRow(1);  // row 1: every cell below moves
    case kDeleteRow:
      return doc.DeleteRow(1);
    case kDeleteColumn:
      return doc.DeleteColumn(1, 1, kRows);  // the whole column: 10,000 cells
  }
  return false;
}

// The thread's processor time: the machine that runs the benchmarks is shared, and
// the wall clock would count the time other programs ran.
double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One edit and its undo per iteration, each timed; the sheet is the same before every
// iteration.
void BM_EditAndUndo(benchmark::State& state) {
  const Edit edit = static_cast<Edit>(state.range(0));
  tavo::CRivo5Doc doc;
  doc.LoadFromBytes(LadderImage());
  if (edit == kInsertRow) doc.rowLimit = kRows + 1;
  double editUs = 0, undoUs = 0;
  int i = 0;
  for (auto _ : state) {
    const double t0 = CpuMicros();
    bool changed = DoEdit(doc, edit, i++);
    const double t1 = CpuMicros();
    bool undone = doc.Undo();
    const double t2 = CpuMicros();
    if (!changed || !undone) {
      state.SkipWithError("the edit changed nothing");
      break;
    }
    editUs += t1 - t0;
    undoUs += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["edit_us"] = editUs / n;
  state.counters["undo_us"] = undoUs / n;
}
BENCHMARK(BM_EditAndUndo)
    ->ArgName("edit")
    ->Arg(kWriteCell)
    ->Arg(kInsertRow)
    ->Arg(kDeleteRow)
    ->Arg(kDeleteColumn)
    ->Unit(benchmark::kMicrosecond);

// 1,000 steps of the editor's everyday kind on the full ladder: cell writes, row
// deletes and inserts, and a column deleted over ten rows.
void BM_HistoryOfAThousandSteps(benchmark::State& state) {
  const std::string& image = LadderImage();
  std::size_t historyBytes = 0;
  std::ptrdiff_t heapGrowth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavo::CRivo5Doc doc;
    doc.LoadFromBytes(image);
    const std::ptrdiff_t before = liveBytes.load();
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      const int row = 1 + (i * 7919) % (kRows - 20);
      switch (i % 4) {
        case 0: doc.DeleteRow(row); break;
        case 1: doc.InsertRow(row); break;
        case 2:
          doc.WriteCell(tavo::kContactB, 1 + i % (kColumns - 1), row, "R010", "written by the benchmark", 0, "", "", "");
          break;
        default: doc.DeleteColumn(5, row, row + 9); break;
      }
    }
    state.PauseTiming();
    heapGrowth = liveBytes.load() - before;
    historyBytes = doc.History().ApproximateBytes();
    if (doc.History().UndoCount() != 1000) state.SkipWithError("an edit changed nothing");
    state.ResumeTiming();
  }
  state.counters["history_bytes"] = static_cast<double>(historyBytes);
  state.counters["heap_growth_bytes"] = static_cast<double>(heapGrowth);
  state.counters["goal_bytes"] = 16.0 * 1024 * 1024;
}
BENCHMARK(BM_HistoryOfAThousandSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// A rebuild's step: the whole sheet cleared and written anew. The step keeps the old
// sheet once, not the new cells as well.
void BM_ReplaceSheetStep(benchmark::State& state) {
  const std::string& image = LadderImage();
  std::size_t historyBytes = 0;
  double undoUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavo::CRivo5Doc doc;
    doc.LoadFromBytes(image);
    state.ResumeTiming();
    {
      tavo::EditStep rebuild(doc);
      doc.ClearSheet();
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) doc.WriteCell(tavo::kContactA, c, r, "P001", "", 0, "", "", "", true);
    }
    state.PauseTiming();
    historyBytes = doc.History().ApproximateBytes();
    const double t0 = CpuMicros();
    doc.Undo();
    undoUs = CpuMicros() - t0;
    state.ResumeTiming();
  }
  state.counters["history_bytes"] = static_cast<double>(historyBytes);
  state.counters["undo_us"] = undoUs;
}
BENCHMARK(BM_ReplaceSheetStep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
