// tavo-cli simulate and run end to end, over projects written with hand-built code.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "model/CRivo5Doc.h"
#include "runtime/CSharedRegisters.h"
#include "CliRun.h"
#include "support/TestSupport.h"
#include "text/TextFile.h"

// Handed to posix_spawn so that the spawned CLI inherits the test's environment.
extern char** environ;

namespace tavo {
namespace {

using namespace std::chrono_literals;
using test::ReadAll;
namespace fs = std::filesystem;

// In the hand-built code the word after one of these tags is a constant or a register operand:
// kReg 0x2000 is N000 and kConst 3 is the number 3.
constexpr std::uint32_t kConst = kConstantOperandTag;
constexpr std::uint32_t kReg = kRegisterOperandTag;

using test::CliResult;
using test::RunCli;
using test::WaitFor;

class CliSimulateRun : public test::CliFolders {
 protected:
  // A project holding `code` as its stored program, compiled and current unless told.
  std::string Project(const std::vector<std::uint32_t>& code, int compiledState = 1) {
    CRivo5Doc doc;
    doc.compiledProgram.code = code;
    doc.compiledState = static_cast<CompiledState>(compiledState);
    std::string path = io.File("p.tav");
    EXPECT_FALSE(WriteFileAtomic(path, doc.StoreToBytes()));
    return path;
  }
  CliResult Simulate(const std::string& project, const std::string& args, const std::string& inputs = "") {
    // --input is added only when there are inputs. Each input line reads "scan NAME=value" and is
    // applied in that scan, and in.txt is rewritten on every call.
    std::string input = inputs.empty() ? "" : " --input " + io.Write("in.txt", inputs);
    return RunCli(io, "simulate " + project + Home() + input + " " + args);
  }
};

// Each trace line holds the scan number, then NAME=value after that scan; timers and counters show
// contact/remaining. In the counter case the preset 3 counts down on P000's rising edges in scans
// 2, 4 and 6, and turns on at the third. BCD 99999999 shows as 0x99999999 read signed,
// -1717986919. ROR 1 moves bit 0 of N004 to bit 31, giving -2147483648. With --elapsed 300 each
// scan takes three counts off HT00.
TEST_F(CliSimulateRun, SimulateShowsTheExecutorScanByScan) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> code;
    std::string inputs;
    std::string args;
    std::string expected;
  } cases[] = {
      {"edge over 0 1 1 0",
       {1, 0x0000, 9, 11, 0x0001, 1, 0x0000, 10, 11, 0x0002},
       "2 P000=1\n4 P000=0\n",
       "--scans 4 --trace P000,P001,P002",
       "1 P000=0 P001=0 P002=0\n2 P000=1 P001=1 P002=0\n3 P000=1 P001=0 P002=0\n4 P000=0 P001=0 P002=1\n"},
      {"counter on the third edge",
       {1, 0x0000, 1, 0x0001, 16, 0x1200, kConst, 3},
       "2 P000=1\n3 P000=0\n4 P000=1\n5 P000=0\n6 P000=1\n7 P000=0\n8 P000=1\n9 P000=0\n9 P001=1\n",
       "--scans 9 --trace HC00",
       "1 HC00=0/3\n2 HC00=0/2\n3 HC00=0/2\n4 HC00=0/1\n5 HC00=0/1\n6 HC00=1/0\n7 HC00=1/0\n8 HC00=1/0\n9 HC00=0/3\n"},
      {"counter with its count on in the first scan is not loaded",
       {1, 0x0000, 1, 0x0001, 16, 0x1200, kConst, 3},
       "1 P000=1\n2 P000=0\n3 P000=1\n",
       "--scans 3 --trace HC00",
       "1 HC00=0/0\n2 HC00=0/0\n3 HC00=0/0\n"},
      {"data: div by zero, bcd, bin, ror",
       {1, 0x1400, 24, kReg, 0x2000, kConst, 0, 0x2001,  // DIV N000 0 N001
        1, 0x1400, 31, kConst, 99999999, 0x2002,          // BCD 99999999 N002
        1, 0x1400, 32, kConst, 0x1A, 0x2003,              // BIN 1AH N003
        1, 0x1400, 41, 0x2004, kConst, 1},                // ROR N004 1
       "1 N001=42\n1 N004=1\n1 N000=-7\n",
       "--trace N001,N002,N003,N004",
       "1 N001=42 N002=-1717986919 N003=20 N004=-2147483648\n"},
      {"sdn 2 ends the scan, bep 7 beeps",
       {1, 0x1400, 45, kConst, 7, 1, 0x1400, 44, kConst, 2, 1, 0x1400, 11, 0x0001},
       "",
       "--scans 2 --trace P001",
       "1 sound 1\n1 shutdown 2\n1 P001=0\n2 sound 1\n2 shutdown 2\n2 P001=0\n"},
      {"jmp skips an edge",
       // LD P000, EDGE, OUT P010, LD P001, JMP ->14, LD P002, EDGE, OUT P011, LBL 15, LD P003, EDGE, OUT P012
       {1, 0x0000, 9, 11, 0x0010, 1, 0x0001, 43, 15, 1, 0x0002, 9, 11, 0x0011, 19, 15, 1, 0x0003, 9, 11, 0x0012},
       "1 P002=1\n2 P001=1\n2 P002=0\n2 P003=1\n",
       "--scans 2 --trace P011,P012",
       "1 P011=1 P012=0\n2 P011=1 P012=0\n"},
      {"hexadecimal input and elapsed",
       {1, 0x0000, 15, 0x1100, kReg, 0x2000},
       "1 P000=1\n1 N000=0AH\n",
       "--scans 3 --elapsed 300 --trace HT00,N000",
       "1 HT00=0/10 N000=10\n2 HT00=0/7 N000=10\n3 HT00=0/4 N000=10\n"},
  };
  // Every case runs on a fresh project, and its description is printed with any mismatch.
  for (const auto& c : cases) {
    CliResult r = Simulate(Project(c.code), c.args, c.inputs);
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, c.expected) << c.what;
  }
}

// With preset 10 the count reaches 0 in scan 50, and the contact comes on one scan later.
TEST_F(CliSimulateRun, TimerTurnsOnInTheFiftyFirstScan) {
  CliResult r = Simulate(Project({1, 0x0000, 15, 0x1100, kConst, 10}), "--scans 51 --trace HT00", "1 P000=1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n50 HT00=0/0\n51 HT00=1/0\n"), std::string::npos) << r.out;
}

// Every refusal exits with status 2 and prints nothing on stdout. Input problems are named as
// in.txt:1, and scans count from 1, so scan 0 is an error.
TEST_F(CliSimulateRun, SimulateRefusesWhatCannotRun) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> code;
    int compiledState;
    std::string inputs;
    std::string args;
    std::string inErr;
  } cases[] = {
      {"not compiled", {1, 0}, 0, "", "", "not compiled"},
      {"fails the verifier", {1, 0x7000}, 1, "", "", "コンパイル済みのコードが不正"},
      {"bad input line", {1, 0}, 1, "1 P000\n", "", "in.txt:1"},
      {"bad input value", {1, 0}, 1, "1 P000=12x\n", "", "in.txt:1"},
      {"scan zero", {1, 0}, 1, "0 P000=1\n", "", "in.txt:1"},
      {"bad trace name", {1, 0}, 1, "", "--trace P0000", "P0000"},
  };
  for (const auto& c : cases) {
    CliResult r = Simulate(Project(c.code, c.compiledState), c.args, c.inputs);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.what << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.what;
  }
  // A project file that does not exist is refused the same way.
  EXPECT_EQ(RunCli(io, "simulate " + io.File("none.tav") + Home()).status, 2);
}

TEST_F(CliSimulateRun, RunAnswersThroughTheSharedBlockAndKeepsRetainedMemory) {
  // LD L010, OUT L011, LD PS00, OUT R005, LD PS00, MOV 1234 M007, LD CB01, ADD CN02 1 G003,
  // LD PS00, MOV 1 G000 (the sign that it runs)
  std::string project = Project({1, 0x3010, 11, 0x3011, 1, 0x1400, 11, 0x5005, 1, 0x1400, 25, kConst, 1234, 0x6007,
                                 1, 0x1701, 21, kReg, 0x1802, kConst, 1, 0x4003, 1, 0x1400, 25, kConst, 1, 0x4000});
  std::string out = io.File("run.out");
  std::string err = io.File("run.err");
  std::string homeDir = home.Path().string();
  // posix_spawn takes non-const argv, hence the const_cast below; the strings themselves are never
  // changed.
  const char* argv[] = {TAVO_CLI, "run", project.c_str(), "--home", homeDir.c_str(), "--seconds", "60", nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, TAVO_CLI, &files, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  test::BlockView block;
  bool opened = WaitFor([&] { return block.Open(); });
  bool answered = false;
  if (opened) {
    // Run start publishes zeros; write only once the program is seen scanning.
    WaitFor([&] { return block.At(32768).load() == 1; });
    // Written again on every look: another TAVO starting meanwhile would zero the block.
    answered = WaitFor([&] {
      block.At(4 * 1).store(1);             // CB01
      block.At(1024 + 4 * 2).store(41);     // CN02
      block.At(16384 + 4 * 0x10).store(1);  // L010
      // The program copies L010 into L011 and adds 1 to CN02 into G003, so 41 written to CN02
      // comes back as 42 at 32768 + 4 × 3.
      return block.At(16384 + 4 * 0x11).load() == 1 && block.At(32768 + 4 * 3).load() == 42;
    });
  }
  // The child is stopped and reaped before any ASSERT, so a failed check never leaves the run
  // behind.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(opened) << ReadAll(err);
  EXPECT_TRUE(answered) << "L011 and G003 answer the block's inputs";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(err);
  EXPECT_TRUE(block.AllZero()) << "run end publishes zeros";

  std::string stats = ReadAll(out);
  // The stats are prefixed with a newline, so a key on the very first line is found as well.
  for (const char* key : {"scans: ", "period_mean_ms: ", "lateness_p50_us: ", "lateness_p99_us: ", "lateness_max_us: ",
                          "scan_time_mean_us: ", "scan_time_max_us: ", "overruns: "})
    EXPECT_NE(("\n" + stats).find(std::string("\n") + key), std::string::npos) << key << " in\n" << stats;
  // The run must have scanned at least once.
  EXPECT_EQ(stats.find("scans: 0\n"), std::string::npos) << stats;

  std::string dum = ReadAll(io.File("p.dum"));
  ASSERT_EQ(dum.size(), 32768u);
  EXPECT_EQ(dum[4 * 5], 1) << "R005";
  // M007 is read from offset 16384 + 4 × 7 as a little-endian 16-bit value: the low byte OR'd with
  // the high byte shifted left by 8 gives 1234.
  EXPECT_EQ(static_cast<unsigned char>(dum[16384 + 4 * 7]) | static_cast<unsigned char>(dum[16384 + 4 * 7 + 1]) << 8, 1234)
      << "M007";
}

TEST_F(CliSimulateRun, RunReportsAFailedRetainedSaveAndStillStopsCleanly) {
  std::string project = Project({1, 0x1400, 11, 0x5005});
  // A directory standing where p.dum belongs makes the retained save fail. The run exits with
  // status 1, stderr names the path, the statistics are still printed first and the directory is
  // left in place.
  fs::create_directory(io.File("p.dum"));  // the retained memory file cannot be replaced
  CliResult r = RunCli(io, "run " + project + Home() + " --seconds 0.2");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(io.File("p.dum")), std::string::npos) << r.err;
  EXPECT_EQ(r.out.rfind("scans: ", 0), 0u) << r.out;
  EXPECT_TRUE(fs::is_directory(io.File("p.dum")));
}

TEST_F(CliSimulateRun, RunPrintsAStatisticsLineEveryInterval) {
  std::string project = Project({1, 0x1400, 11, 0x5005});
  CliResult r = RunCli(io, "run " + project + Home() + " --seconds 1.2 --stats-every 0.5");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> progress;  // the lines while running: every key on one line
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("scans: ", 0) == 0 && line.find(" overruns: ") != std::string::npos) progress.push_back(line);
  // 1.2 s at one line every 0.5 s leaves room for lines at 0.5 s and 1.0 s.
  ASSERT_GE(progress.size(), 2u) << r.out;
  long previousScans = -1;
  for (const auto& line : progress) {
    std::istringstream fields(line);
    std::string key;
    std::string value;
    std::vector<std::string> keys;
    while (fields >> key >> value) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"scans:", "period_mean_ms:", "lateness_p50_us:", "lateness_p99_us:",
                                              "lateness_max_us:", "scan_time_mean_us:", "scan_time_max_us:",
                                              "overruns:"}))
        << line;
    // substr(7) skips "scans: " and stol reads the leading count; counts must never fall from one
    // line to the next.
    long scans = std::stol(line.substr(7));
    EXPECT_GE(scans, previousScans) << r.out;
    previousScans = scans;
  }
  EXPECT_NE(r.out.find("\noverruns: "), std::string::npos) << "the final statistics follow\n" << r.out;
}

TEST_F(CliSimulateRun, RunRefusesAStatisticsIntervalThatIsNotAPositiveNumber) {
  std::string project = Project({1, 0x1400, 11, 0x5005});
  // "1e999" overflows to infinity. Each of these values must be refused with status 2 before any
  // scan.
  for (const char* every : {"0", "-1", "inf", "nan", "-inf", "x", "1e999"}) {
    CliResult r = RunCli(io, "run " + project + Home() + " --seconds 0.1 --stats-every " + every);
    EXPECT_EQ(r.status, 2) << every << ": " << r.out << r.err;
    EXPECT_EQ(r.out.find("scans:"), std::string::npos) << every << ": nothing ran";
  }
  // The run time likewise: "nan" would run for ever.
  for (const char* seconds : {"0", "nan", "inf", "-1"}) {
    CliResult r = RunCli(io, "run " + project + Home() + " --seconds " + seconds);
    EXPECT_EQ(r.status, 2) << seconds << ": " << r.out << r.err;
    EXPECT_EQ(r.out.find("scans:"), std::string::npos) << seconds << ": nothing ran";
  }
}

}  // namespace
}  // namespace tavo
