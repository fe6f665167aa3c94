// Programs at the executor's limits, from a mnemonic file through compile to a scan:
// the block stack starts empty at every rung, and no edge runs without its memory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using test::CliResult;
using test::RunCli;

class CliProgramLimits : public test::CliFolders {
 protected:
  std::string project = NewProject("Limits", "--columns 12 --width 100");

  CliResult RebuildAndCompile(const std::string& fixture) {
    const CliResult rebuilt = RunCli(io, "rebuild " + test::FixturePath(fixture) + " " + project + Home());
    EXPECT_EQ(rebuilt.status, 0) << rebuilt.out << rebuilt.err;
    return RunCli(io, "compile " + project + Home());
  }
};

TEST_F(CliProgramLimits, RungsAfterManyShiftRungsCombineTheirOwnValues) {
  // 300 rungs end in a shift; then (P001 OR P003) AND LD (P002 OR P004). Were the stack carried over
  // from rung to rung, it would be full and AND LD would take P000's stale value.
  const CliResult compiled = RebuildAndCompile("runtime/rungs_after_shifts.seq");
  ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
  const CliResult run = RunCli(io, "simulate " + project + Home() + " --scans 2 --trace PO00,N000 --input " +
                                       io.Write("in.txt", "1 P001=1\n1 P002=1\n2 P000=1\n2 P002=0\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 PO00=1 N000=0\n2 PO00=0 N000=0\n");
}

TEST_F(CliProgramLimits, TheEdgePastTheLastEdgeCellFailsTheCompileAtItsPlace) {
  const CliResult compiled = RebuildAndCompile("runtime/edges_256.seq");
  EXPECT_EQ(compiled.status, 1) << compiled.out << compiled.err;
  // The 256th rung is sheet row 255 (from 0); its edge stands in column 2.
  EXPECT_NE(compiled.out.find("ラダー行番号 = 0255\n255行、2列 EDGE命令は２５５個までしか使えません\n"), std::string::npos)
      << compiled.out;
  const CliResult dumped = RunCli(io, "dump " + project + " --json" + Home());
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_EQ(nlohmann::json::parse(dumped.out)["compiledState"], 0);
}

}  // namespace
}  // namespace tavo
