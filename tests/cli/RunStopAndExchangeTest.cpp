// tavo-cli run against what happens to a controller in the field: signals, a second
// controller, closed output, a block others could write, a crash mid-run.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "CliRun.h"
#include "app/RetainedAutosave.h"
#include "model/CRivo5Doc.h"
#include "runtime/CSharedRegisters.h"
#include "support/TestSupport.h"
#include "text/TextFile.h"

// Handed to posix_spawn so that the spawned CLI inherits the test's environment.
extern char** environ;

namespace tavo {
namespace {

using namespace std::chrono_literals;
using test::CliResult;
using test::ReadAll;
using test::RunCli;
using test::WaitFor;

// Tells whether a shared memory object under the block's name still exists; opening it read-only
// is enough, and the descriptor is closed at once.
bool BlockNameExists() {
  int fd = shm_open(SharedBlockName().c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

class CliRunField : public test::CliFolders {
 protected:
  // Writes a compiled project holding hand-built code; a false result from WriteFileAtomic is
  // taken as success.
  CliRunField() {
    // LD PS00 OUT R005: R005 is on from the first scan; L000 (block offset 16384)
    // shows the scan runs: LD PS00 OUT L000.
    CRivo5Doc doc;
    doc.compiledProgram.code = {1, 0x1400, 11, 0x5005, 1, 0x1400, 11, 0x3000};
    doc.compiledState = CompiledState::Compiled;
    project = io.File("p.tav");
    EXPECT_FALSE(WriteFileAtomic(project, doc.StoreToBytes()));
  }
  // The block is unlinked after each test, so one left behind by a killed or failed run cannot
  // reach the next test.
  ~CliRunField() override { shm_unlink(SharedBlockName().c_str()); }

  // Starts `run` in the background; stdout and stderr to files, or closed.
  pid_t Start(const std::vector<std::string>& extra, bool closeOutput = false) {
    // The strings stay in args, and argv points into them, so the pointers stay valid until
    // posix_spawn has returned.
    std::vector<std::string> args{TAVO_CLI, "run", project, "--home", home.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // With descriptors 1 and 2 closed, the next file the child opens may take one of those
    // numbers, so writes meant for stdout could land there; ClosedOutputNeverReachesTheBlock
    // relies on this.
    if (closeOutput) {
      posix_spawn_file_actions_addclose(&files, 1);
      posix_spawn_file_actions_addclose(&files, 2);
    } else {
      posix_spawn_file_actions_addopen(&files, 1, io.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_addopen(&files, 2, io.File("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, TAVO_CLI, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }
  // Waits until the run's program is seen scanning through the block.
  bool Scanning(test::BlockView& block) {
    // First the block must exist, then L000 at offset 16384 must read 1, which only the running
    // program writes.
    return WaitFor([&] { return block.Open(); }) && WaitFor([&] { return block.At(16384).load() == 1; });
  }
  static int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is reported as 128 plus the signal number, as a shell would report it:
    // SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int RetainedR005() {
    const std::string dum = ReadAll(io.File("p.dum"));
    // The retained file must be exactly 32768 bytes. R005 is the byte at 4 × 5 = 20, four bytes
    // per register, and -1 stands for a file that is absent or of the wrong size.
    return dum.size() == 32768 ? dum[4 * 5] : -1;
  }

  std::string project;
};

TEST_F(CliRunField, EveryStopSignalEndsTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM}) {
    // Removing p.dum first makes the R005 checked below come from the run stopped by this signal.
    std::filesystem::remove(io.File("p.dum"));
    test::BlockView block;
    const pid_t pid = Start({"--seconds", "60"});
    ASSERT_TRUE(Scanning(block)) << strsignal(sig) << ReadAll(io.File("err.txt"));
    kill(pid, sig);
    EXPECT_EQ(ExitStatus(pid), 0) << strsignal(sig) << ": " << ReadAll(io.File("err.txt"));
    EXPECT_EQ(RetainedR005(), 1) << strsignal(sig) << ": retained memory saved";
    EXPECT_TRUE(block.AllZero()) << strsignal(sig) << ": zeros published";
    EXPECT_FALSE(BlockNameExists()) << strsignal(sig) << ": the block is not left behind";
  }
}

TEST_F(CliRunField, RetainedMemoryIsWrittenWhileTheProgramRuns) {
  test::BlockView block;
  const pid_t pid = Start({"--seconds", "60"});
  ASSERT_TRUE(Scanning(block));
  // The wait allows one autosave interval plus 5 s. The run is then killed without a clean stop,
  // so a 1 in the file can only come from the periodic save.
  const bool saved = WaitFor([&] { return RetainedR005() == 1; }, std::chrono::duration_cast<std::chrono::milliseconds>(kRetainedAutosaveInterval) + 5s);
  kill(pid, SIGKILL);  // a crash: no clean stop, no save at the end
  ExitStatus(pid);
  EXPECT_TRUE(saved) << "R005 reached the file before the crash";
}

TEST_F(CliRunField, ASecondControllerIsRefusedAndChangesNothing) {
  test::BlockView block;
  const pid_t first = Start({"--seconds", "60"});
  ASSERT_TRUE(Scanning(block));
  // CB01 lies at offset 4. If the refused second start zeroed the block, this 1 would be lost.
  block.At(4).store(1);  // CB01, set by another program
  const CliResult second = RunCli(io, "run " + project + Home() + " --seconds 5");
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("another controller"), std::string::npos) << second.err;
  EXPECT_TRUE(second.out.empty()) << second.out;
  EXPECT_EQ(block.At(4).load(), 1) << "the first controller's block was not zeroed";
  EXPECT_EQ(block.At(16384).load(), 1) << "and it still runs";
  kill(first, SIGTERM);
  EXPECT_EQ(ExitStatus(first), 0);
}

TEST_F(CliRunField, ClosedOutputNeverReachesTheBlock) {
  test::BlockView block;
  // Both output descriptors are closed for the whole half-second run.
  const pid_t pid = Start({"--seconds", "0.5"}, true);
  ASSERT_TRUE(Scanning(block));
  EXPECT_EQ(ExitStatus(pid), 0);
  EXPECT_TRUE(block.AllZero()) << "the statistics were written into the block";
}

TEST_F(CliRunField, ABlockOthersCouldWriteIsRefusedUnlessTheRunGoesWithoutExchange) {
  // The block is created beforehand with mode 0666, writable by every user, before any run starts.
  int fd = shm_open(SharedBlockName().c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fchmod(fd, 0666), 0);
  close(fd);
  const CliResult refused = RunCli(io, "run " + project + Home() + " --seconds 0.1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("other users"), std::string::npos) << refused.err;
  // No p.dum exists, so RetainedR005 gives -1: the refused run never scanned.
  EXPECT_EQ(RetainedR005(), -1) << "nothing ran";
  const CliResult without = RunCli(io, "run " + project + Home() + " --seconds 0.1 --no-exchange");
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_NE(without.out.find("\nexchange: none\n"), std::string::npos) << without.out;
}

TEST_F(CliRunField, RunningWithoutAnExchangeNobodyAskedForIsAFailure) {
  // A name the system cannot create: the block is unavailable.
  ::setenv(kTestSharedBlockVariable, "/tavo_mmf_test/unavailable", 1);
  const CliResult r = RunCli(io, "run " + project + Home() + " --seconds 0.1");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("not available"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\nexchange: none\n"), std::string::npos) << r.out;
  EXPECT_EQ(RetainedR005(), 1) << "the program ran";
}

}  // namespace
}  // namespace tavo
