// The shared-block exchange of one scan: Fetch, a few changed registers, Publish
// with the merge (goal: under 20 us).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/CSharedRegisters.h"

namespace {

void BM_FetchAndPublish(benchmark::State& state) {
  // A block of its own, so a running TAVO is not disturbed.
  tavo::CSharedRegisters shared("/tavo_mmf_bench_" + std::to_string(getpid()));
  if (!shared.CreateBlock()) {
    state.SkipWithError("no shared memory");
    return;
  }
  tavo::RegisterMemory memory;
  std::int32_t v = 0;
  for (auto _ : state) {
    shared.Fetch(memory);
    for (std::uint32_t a = 0x3000; a < 0x3000 + 64; ++a) memory.Set(a, ++v & 1);
    memory.Set(0x4000, v);
    shared.Publish(memory);
  }
  state.counters["bytes/s"] = benchmark::Counter(2.0 * 34816, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FetchAndPublish)->Unit(benchmark::kMicrosecond);

}  // namespace
