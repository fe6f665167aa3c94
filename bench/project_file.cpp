// Opening and saving a large project: rows x 16 columns of named, commented cells.
// Reports time per cell and the peak of live heap memory during the operation.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"

namespace {

// Bytes held through the replaced operator new, measured with malloc_usable_size so delete
// subtracts exactly what new added.
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// compare_exchange_weak reloads peak on failure; the loop ends once peak holds this total or a
// larger one stored by another thread.
void Track(void* p) {
  std::size_t now = liveBytes += malloc_usable_size(p);
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(std::size_t n) {
  // A zero-byte request gets one byte, so each call returns a distinct non-null pointer.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Track(p);
  return p;
}
// Replacing the global allocation functions pairs malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
// The sized form forwards here so both paths subtract from liveBytes alike.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

class SilentPrompt : public tavo::IUserPrompt {
 public:
  void Show(int id, const tavo::MessageArgs&, tavo::PromptIcon) override { std::fprintf(stderr, "message %d\n", id); }
  // Every question is answered Yes, so a save or open never waits for input.
  tavo::PromptAnswer Ask(int, const tavo::MessageArgs&, tavo::PromptButtons, tavo::PromptIcon) override {
    return tavo::PromptAnswer::Yes;
  }
};

// A project folder below the build's program folder, where the definition files lie.
struct BenchProject {
  std::filesystem::path folder;
  std::string path;
  explicit BenchProject(int rows) {
    // One folder per row count, e.g. tavo-bench-1000 under the temporary directory, removed with
    // all its contents by the destructor.
    folder = std::filesystem::temp_directory_path() / ("tavo-bench-" + std::to_string(rows));
    std::filesystem::create_directories(folder);
    path = (folder / "Big.tav").string();
  }
  ~BenchProject() { std::filesystem::remove_all(folder); }
};

void Fill(tavo::CRivo5Doc& doc, int rows) {
  doc.ladderColumnCount = 16;
  doc.rowLimit = rows;
  char name[16];
  char comment[32];
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 16; ++c) {
      // Row 1 column 1 gives 17, P011; row 255 column 16 gives 4096 & 0xFFF = 0, P000, so names
      // repeat every 256 rows.
      std::snprintf(name, sizeof name, "P%03X", (r * 16 + c) & 0xFFF);
      std::snprintf(comment, sizeof comment, "comment row %05d c%02d", r, c);
      doc.WriteCell(c == 16 ? tavo::kOutCoil : tavo::kContactA, c, r, name, comment, 0, "", "", "", true);
    }
  }
}

void Report(benchmark::State& state, std::size_t baseline, int rows) {
  state.counters["cells"] = rows * 16.0;
  // Peak above the baseline, e.g. a baseline of 10 MiB and a peak of 42 MiB report 32.
  state.counters["peak_heap_MiB"] = static_cast<double>(peakBytes.load() - baseline) / (1024.0 * 1024.0);
  state.SetItemsProcessed(state.iterations() * rows * 16);
  state.SetComplexityN(rows * 16);
}

void BM_Save(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  BenchProject project(rows);
  SilentPrompt prompt;
  // Taken before the document is filled, so the peak includes the document as well as the saves.
  std::size_t baseline = liveBytes.load();
  peakBytes = baseline;
  tavo::CRivo5Doc doc;
  Fill(doc, rows);
  for (auto _ : state) {
    if (!doc.OnSaveDocument(project.path, prompt)) state.SkipWithError("save failed");
  }
  Report(state, baseline, rows);
}

void BM_Open(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  BenchProject project(rows);
  SilentPrompt prompt;
  {
    // The setup document lives in this scope so its memory is freed before the baseline is read.
    tavo::CRivo5Doc doc;
    Fill(doc, rows);
    doc.OnSaveDocument(project.path, prompt);
  }
  // An empty CmtPC.cmt is written into the project folder before timing; if fopen fails the run
  // continues without it.
  std::FILE* f = std::fopen((project.folder / "CmtPC.cmt").c_str(), "wb");
  if (f) std::fclose(f);
  std::size_t baseline = liveBytes.load();
  peakBytes = baseline;
  for (auto _ : state) {
    tavo::CRivo5Doc doc;
    doc.definitionFolder = TAVO_BIN_DIR;
    // A complete open yields rows * 16 cells, e.g. 16,000 for 1000 rows.
    if (!doc.OnOpenDocument(project.path, prompt) || doc.GetCellCount() != rows * 16)
      state.SkipWithError("open failed");
  }
  Report(state, baseline, rows);
}

}  // namespace

// SetComplexityN gives the cell count, so the oN fit compares 16,000 with 160,000 cells.
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
