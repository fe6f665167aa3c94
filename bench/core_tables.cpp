// Costs of the core's table work: register lookups against the default RegPC.def,
// assembling records, verifying a large program before it runs, comment lookups.
#include <benchmark/benchmark.h>

#include <memory>

#include "comments/CCmt.h"
#include "instructions/CMnemonic.h"
#include "runtime/CCompSeq.h"
#include "runtime/CRegisterTable.h"

namespace {

// Three records per rung: a load of a P register, an ADD box writing an N register and an output
// to an R register, so the result holds 3 × rungs records. The register index wraps at 0x1000, so
// rung 4096 names the same registers as rung 0.
std::vector<tavo::CMnemonic> Program(size_t rungs) {
  std::vector<tavo::CMnemonic> out;
  for (size_t i = 0; i < rungs; ++i) {
    tavo::CMnemonic ld;
    ld.SetCodeOperand(tavo::kLd, tavo::RegisterName(tavo::RegisterFamily::P, i % 0x1000));
    tavo::CMnemonic add;
    add.SetBox("ADD", 3, "N000", "5", tavo::RegisterName(tavo::RegisterFamily::N, i % 0x1000));
    tavo::CMnemonic out1;
    out1.SetCodeOperand(tavo::kOut, tavo::RegisterName(tavo::RegisterFamily::R, i % 0x1000));
    out.insert(out.end(), {ld, add, out1});
  }
  return out;
}

void BM_LookupRegister(benchmark::State& state) {
  // The table is loaded once, outside the timed loop, so only the lookups are measured; there are
  // four per iteration, which the items count multiplies by.
  tavo::CRegisterTable table;
  table.LoadRegisterTable(std::string(TAVO_BIN_DIR) + "/RegPC.def");
  const char* names[] = {"P000", "M7FF", "R0A5", "X000"};  // first, last, late, missing
  for (auto _ : state)
    for (const char* n : names) benchmark::DoNotOptimize(table.LookupRegister(n));
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_LookupRegister);

void BM_Assemble(benchmark::State& state) {
  auto records = Program(static_cast<size_t>(state.range(0)));
  auto seq = std::make_unique<tavo::CCompSeq>();
  for (auto _ : state) {
    // Emptied first so that each iteration assembles the same records onto an empty program
    // instead of growing the code left by the last one.
    seq->ClearProgram();
    for (const auto& r : records) seq->Assemble(r);
    benchmark::DoNotOptimize(seq->code.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_Assemble)->Arg(1000);

void BM_VerifyCode(benchmark::State& state) {
  auto seq = std::make_unique<tavo::CCompSeq>();
  // Assembled once; the loop times only the check, and the items are the code's words, not the
  // records.
  for (const auto& r : Program(static_cast<size_t>(state.range(0)))) seq->Assemble(r);
  for (auto _ : state) benchmark::DoNotOptimize(seq->VerifyCode());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(seq->code.size()));
  state.counters["words"] = static_cast<double>(seq->code.size());
}
BENCHMARK(BM_VerifyCode)->Arg(7778);  // about 70,000 words

// A comment lookup in a 200,000-entry table, as the rebuild makes one per contact.
void BM_CommentLookup(benchmark::State& state) {
  std::string file;
  // Each entry is a line such as "X0,comment 0" ended by CR LF, so range 200,000 names X0 to
  // X199999.
  for (int i = 0; i < state.range(0); ++i) file += "X" + std::to_string(i) + ",comment " + std::to_string(i) + "\r\n";
  tavo::CCmt table;
  table.LoadText(file);
  const std::string names[] = {"X0", "X" + std::to_string(state.range(0) - 1), "P000"};  // first, last, missing
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(table.Lookup(n));
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_CommentLookup)->Arg(200000);

}  // namespace
