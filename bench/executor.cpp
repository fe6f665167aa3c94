// One scan of a 100,000-word program of mixed instructions (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace {

using tavo::kConstantOperandTag;
using tavo::kRegisterOperandTag;

struct Program {
  std::vector<std::uint32_t> code;
  std::int64_t instructions = 0;
};

// A repeating slice of rungs: contacts and coils, arithmetic, moves, compares,
// shifts, edges, timers, counters and block logic.
Program MixedProgram(std::size_t words) {
  Program p;
  auto& c = p.code;
  for (std::uint32_t i = 0; c.size() + 64 <= words; ++i) {
    const std::uint32_t a = i % 256, b = (i * 7) % 256;
    c.insert(c.end(), {1, a, 3, b, 6, 0x100 + a, 11, 0x200 + a});
    c.insert(c.end(), {1, 0x1400, 21, kRegisterOperandTag, 0x2000 + a, kConstantOperandTag, 5, 0x2100 + a});
    c.insert(c.end(), {1, 0x1400, 25, kRegisterOperandTag, 0x2100 + a, 0x2200 + b});
    c.insert(c.end(), {1, a, 26, kRegisterOperandTag, 0x2000 + a, kConstantOperandTag, 10, 0x300 + a});
    c.insert(c.end(), {1, 0x1400, 35, 0x2300 + a, kConstantOperandTag, 1});
    // A program has at most 255 edges; later slices take an AND NOT in their place.
    if (i < tavo::kEdgeCells)
      c.insert(c.end(), {1, b, 9, 11, 0x400 + a});
    else
      c.insert(c.end(), {1, b, 4, a, 11, 0x400 + a});
    c.insert(c.end(), {1, a, 15, 0x1100 + a, kConstantOperandTag, 10});
    c.insert(c.end(), {1, a, 1, b, 16, 0x1200 + b, kConstantOperandTag, 5});
    c.insert(c.end(), {1, a, 1, b, 7, 11, 0x500 + a});
    p.instructions += 22;
  }
  return p;
}

void BM_ScanMixedProgram(benchmark::State& state) {
  auto program = MixedProgram(static_cast<std::size_t>(state.range(0)));
  tavo::CCompSeq seq;
  seq.code = program.code;
  if (auto why = seq.VerifyCode()) {
    state.SkipWithError(why->c_str());
    return;
  }
  tavo::ScanEnvironment env;
  seq.PrepareRun(env);
  for (std::uint32_t a = 0; a < 256; a += 3) seq.memory.Set(a, 1);
  std::uint32_t flip = 0;
  for (auto _ : state) {
    ++flip;
    seq.memory.Set(flip % 256, static_cast<std::int32_t>(flip & 1));
    seq.Scan(20, env);
  }
  state.counters["words"] = static_cast<double>(seq.code.size());
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(program.instructions), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScanMixedProgram)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
