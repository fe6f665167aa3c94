// tavo-cli: the controller and the compiler without a screen.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <new>

#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "modbus/ModbusServer.h"

using namespace tavo::cli;

namespace {

// A descriptor 0 to 2 left closed by the caller would be the next file opened, and the
// program's own output would go into it (into the shared block, say).
void KeepStandardDescriptorsOpen() {
  // fcntl with F_GETFD fails only for a descriptor that is not open; open returns the lowest free
  // descriptor, which is then that one.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // A descriptor other than fd means fd was not the lowest free one; it is closed again rather
    // than leaked.
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

// Output that could not be written is a failure, not a success with nothing to show.
int CheckedOutput(int status) {
  // The C++ stream and stdio are flushed and checked in turn: a failed write, a full disk say,
  // turns a success into 2, while 1 and 2 stay as they are.
  std::cout.flush();
  if (std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::cerr << "tavo-cli: the output could not be written\n";
  return status == 0 ? kExitUnusable : status;
}

// A number of seconds above 0; "inf" and "nan" are refused too.
CLI::Validator PositiveFiniteNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        // Text that is not a number, "0", "-3", "inf" and "nan" are all refused.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0)
          return "a finite number above 0 is needed, not " + text;
        return {};
      },
      "POSITIVE");
}

// An IPv4 address (optional) and a port: 127.0.0.1:1502, 0.0.0.0:502, 1502.
CLI::Validator ModbusEndpoint() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // ParseEndpoint is used here only to check the text; the options it fills are discarded
        // and the endpoint is parsed again when the server starts.
        tavo::modbus::ServerOptions options;
        if (!tavo::modbus::ParseEndpoint(text, options)) return "[ADDR:]PORT is needed (IPv4, port 0-65535), not " + text;
        return {};
      },
      "[ADDR:]PORT");
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardDescriptorsOpen();
  CLI::App app{"TAVO headless front end: create, compile, rebuild, simulate, run and dump projects"};
  // Exactly one command word: none, or two, is a parse error.
  app.require_subcommand(1);
  CommonArgs common;
  // --home is accepted before or after the command word.
  app.add_option("--home", common.home, "application folder (default: $TAVO_HOME or the program's folder)");
  // The command's --home writes to the same field as the top-level one.
  auto addHome = [&](CLI::App* sub) {
    sub->add_option("--home", common.home, "application folder");
  };

  NewArgs newArgs;
  auto* cmdNew = app.add_subcommand("new", "create a project and save NAME.tav");
  cmdNew->add_option("NAME", newArgs.name, "project name")->required();
  cmdNew->add_option("--columns", newArgs.columns, "ladder columns")->check(CLI::IsMember({8, 12, 16}));
  cmdNew->add_option("--width", newArgs.width, "mnemonic line width")->check(CLI::IsMember({20, 100, 256}));
  cmdNew->add_option("--comments", newArgs.comments, "comment file to start from");
  addHome(cmdNew);

  CompileArgs compileArgs;
  auto* cmdCompile = app.add_subcommand("compile", "compile a project: listing, .seq file, stored program");
  cmdCompile->add_option("PROJECT", compileArgs.project, "project file (.tav)")->required();
  addHome(cmdCompile);

  RebuildArgs rebuildArgs;
  auto* cmdRebuild = app.add_subcommand("rebuild", "rebuild a project's ladder from a mnemonic file");
  cmdRebuild->add_option("SEQ", rebuildArgs.seqFile, "mnemonic file (.seq)")->required();
  cmdRebuild->add_option("PROJECT", rebuildArgs.project, "project file (.tav)")->required();
  addHome(cmdRebuild);

  SimulateArgs simArgs;
  auto* cmdSim = app.add_subcommand("simulate", "run the stored program scan by scan, synchronously");
  cmdSim->add_option("PROJECT", simArgs.project, "project file (.tav)")->required();
  // --scans 0 is allowed and runs no scan, printing nothing.
  cmdSim->add_option("--scans", simArgs.scans, "number of scans")->check(CLI::NonNegativeNumber);
  cmdSim->add_option("--elapsed", simArgs.elapsedMs, "milliseconds per scan")->check(CLI::NonNegativeNumber);
  cmdSim->add_option("--input", simArgs.inputFile, "input lines 'K NAME=VALUE'");
  cmdSim->add_option("--trace", simArgs.trace, "comma-separated register names to print after each scan");
  addHome(cmdSim);

  RunArgs runArgs;
  auto* cmdRun = app.add_subcommand("run", "run the soft controller until the time passes or a signal");
  cmdRun->add_option("PROJECT", runArgs.project, "project file (.tav)")->required();
  cmdRun->add_option("--seconds", runArgs.seconds, "run time in seconds")->check(PositiveFiniteNumber());
  cmdRun->add_option("--stats-every", runArgs.statsEvery, "print a statistics line every S seconds while running")
      ->check(PositiveFiniteNumber());
  cmdRun->add_flag("--no-exchange", runArgs.noExchange, "run without the shared block");
  cmdRun->add_option("--modbus", runArgs.modbus, "serve the shared registers over Modbus TCP on [ADDR:]PORT (address 127.0.0.1 unless given)")
      ->check(ModbusEndpoint());
  cmdRun->add_flag("--modbus-read-only", runArgs.modbusReadOnly, "the Modbus server refuses every write");
  cmdRun->add_option("--shared-group", runArgs.sharedGroup, "the group whose programs may read and write the shared block");
  addHome(cmdRun);

  DumpArgs dumpArgs;
  auto* cmdDump = app.add_subcommand("dump", "print a project file's content");
  cmdDump->add_option("PROJECT", dumpArgs.project, "project file (.tav)")->required();
  cmdDump->add_flag("--json", dumpArgs.json, "one JSON object");
  addHome(cmdDump);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error; --help returns 0, and every other parse error becomes
    // 2.
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  try {
    // With exactly one subcommand required, only one of these tests is true.
    if (*cmdNew) return CheckedOutput(RunNew(common, newArgs));
    if (*cmdCompile) return CheckedOutput(RunCompile(common, compileArgs));
    if (*cmdRebuild) return CheckedOutput(RunRebuild(common, rebuildArgs));
    if (*cmdSim) return CheckedOutput(RunSimulate(common, simArgs));
    if (*cmdRun) return CheckedOutput(RunRun(common, runArgs));
    if (*cmdDump) return CheckedOutput(RunDump(common, dumpArgs));
  } catch (const std::bad_alloc&) {
    std::cerr << "tavo-cli: not enough memory\n";
  }
  // Reached only after the bad_alloc message.
  return 2;
}
